#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_file;

// What reading a database file without SQLite's usual connection needs: a file read as it
// stands (the start-up's look, a folder that takes no new file) is read with no lock of its
// own, and another program could write it meanwhile.

// The files SQLite keeps beside a database (given by its real path, links resolved): the log
// (-wal) and the log's index (-shm). A program that works through the log has both open.
struct LogFiles {
    bool wal = false;
    qint64 wal_bytes = 0;
    bool shm = false;

    bool operator==(const LogFiles &o) const { return wal == o.wal && wal_bytes == o.wal_bytes && shm == o.shm; }
    bool operator!=(const LogFiles &o) const { return !(*this == o); }
};
LogFiles log_files(const QString &real_path);

// SQLite's shared lock on a database file, as a reader of a file without a log takes it.
// While it is held no program writes the file itself: a writer without a log waits for it,
// and one that works through the log cannot copy the log into the file when it closes, so
// the log and its index stay beside the file. A writer may still begin a log meanwhile and
// copy it in while it works; what lies beside the file shows that (log_files).
// Taken through SQLite's own file layer, so that the process's other connections on the file
// keep their locks; it writes nothing and makes no file.
class SharedReadLock {
public:
    explicit SharedReadLock(const QString &real_path);
    ~SharedReadLock();
    SharedReadLock(const SharedReadLock &) = delete;
    SharedReadLock &operator=(const SharedReadLock &) = delete;

    // Waits up to `wait_ms` while a writer holds the file. False when it is not held: busy()
    // says whether a writer kept it; otherwise the file cannot be locked at all.
    bool take(int wait_ms);
    void release();
    bool held() const { return m_held; }
    bool busy() const { return m_busy; }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_file *m_file = nullptr;
    bool m_held = false;
    bool m_busy = false;
};
