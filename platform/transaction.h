#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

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

private:
    struct Unit { bool failed = false; bool broken = false; };
    bool raw(const QString &sql);
    QString savepoint_name(int depth) const;

    QString m_name;
    QString m_path;
    bool m_open = false;
    QVector<Unit> m_units;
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
