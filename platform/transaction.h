#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include "sqlite_file.h"

#include <memory>

// The one database connection (`sqlca`) with the host's status vocabulary.
//
// Durability: every user action is a unit of work (see UnitOfWork below). The
// outermost unit holds an SQLite transaction (BEGIN IMMEDIATE); nested units are
// savepoints, so a failed save inside a larger action rolls back only its own
// statements. commit() inside the outermost unit makes its work durable at once;
// inside a nested unit it releases the savepoint into the enclosing unit.
// Outside any unit a statement runs on its own and is durable when it returns.
class Transaction {
public:
    // Status of the last statement: 0 ok, 100 not found, -1 error.
    long SQLCode = 0;
    QString SQLErrText;
    long SQLNRows = 0;

    QString DBMS;
    QString DBParm;

    Transaction() = default;
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Opens an existing SQLite file; never creates one. Sets SQLCode/SQLErrText.
    bool connect(const QString &path);
    void disconnect();
    bool connected() const { return m_open; }
    QSqlDatabase db() const;
    QString path() const { return m_path; }

    // Embedded statement with bound values. For a SELECT, `rows` (when given)
    // receives every row; SQLCode is 100 when it returned none.
    bool exec(const QString &sql, const QVariantList &binds = {},
              QVector<QVariantList> *rows = nullptr);
    // SELECT … INTO: the first row's columns into `out`; 100 when none.
    bool select_into(const QString &sql, const QVariantList &binds, QVariantList &out);

    void commit();
    void rollback();
    // Writes what the open unit changed to the log now, not at its end, so that a disk that
    // refuses the write says so here. Nothing becomes durable by it: the unit still commits or
    // rolls back as a whole. False, with the reason, when the write failed.
    bool write_out();

    // Units of work; prefer the RAII UnitOfWork.
    bool begin_unit();
    bool end_unit();   // commits (or rolls back a unit whose statement failed)
    int unit_depth() const { return int(m_units.size()); }
    // True when a statement failed in the innermost unit and no rollback followed.
    bool unit_failed() const { return !m_units.isEmpty() && m_units.last().failed; }

    // Records the status of a statement run elsewhere on this connection (the list engine).
    void set_status(long code, const QString &text = {}, long nrows = 0);
    void mark_failed();

    QString connection_name() const { return m_name; }

    // Reads; prefer the RAII FileRead.
    bool begin_read();
    void end_read();
    bool read_again();

private:
    struct Unit { bool failed = false; bool broken = false; };
    bool raw(const QString &sql);
    bool run(const QString &sql, const QVariantList &binds, QVector<QVariantList> *rows);
    bool fresh_view();
    QString savepoint_name(int depth) const;

    QString m_name;
    QString m_path;
    bool m_open = false;
    QVector<Unit> m_units;
    // A file read as it stands (one this user may not write, or in a folder that takes no new
    // file): its shared lock, held through each read, and how the reads go: through another
    // program's log, or without one.
    std::unique_ptr<SharedReadLock> m_lock;
    int m_reads = 0;
    bool m_through_log = false;
    LogFiles m_read_logs;
};

// One read of the file, a statement's or a list's. Where the connection reads the file as it
// stands (no log can be made beside it for this user, or none taken away) another program may
// write the file meanwhile: then the read holds the file's shared lock and sees the file
// as it is now, not as the connection read it before, and again() says that the read must
// be made again because another program began writing the file while it ran (it will then
// go through that program's log). Elsewhere SQLite keeps reads whole and it does nothing.
class FileRead {
public:
    explicit FileRead(Transaction &t) : m_t(t) { m_ok = m_t.begin_read(); }
    ~FileRead() { finish(); }
    FileRead(const FileRead &) = delete;
    FileRead &operator=(const FileRead &) = delete;

    // False when the file could not be read (the status says why).
    bool started() const { return m_ok; }
    bool again() { return m_t.read_again(); }
    // Ends the read before the object goes.
    void finish()
    {
        if (!m_done)
            m_t.end_read();
        m_done = true;
    }

private:
    Transaction &m_t;
    bool m_ok = false;
    bool m_done = false;
};

// One user action: its writes commit together when it ends; if it failed, they
// are rolled back. Call fail() to discard the work explicitly.
class UnitOfWork {
public:
    explicit UnitOfWork(Transaction &t) : m_t(t) { m_ok = m_t.begin_unit(); }
    ~UnitOfWork() { if (!m_done) finish(); }
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    bool started() const { return m_ok; }
    void fail() { m_t.mark_failed(); }
    // Ends the unit; true when its work is durable (or merged into the enclosing unit).
    bool finish() { m_done = true; return m_t.end_unit(); }

private:
    Transaction &m_t;
    bool m_ok = false;
    bool m_done = false;
};
