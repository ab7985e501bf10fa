/*
 * Reports the -wal and -shm files beside a database and holds SQLite's shared lock through a
 * read-only connection's own file handle. The constructor opens that connection, take() retries
 * the lock every 2 ms until the wait runs out, release() drops it, and the destructor releases
 * before closing.
 */
#include "sqlite_file.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

LogFiles log_files(const QString &real_path)
{
    const QFileInfo wal(real_path + QStringLiteral("-wal"));
    LogFiles f;
    f.wal = wal.exists();
    f.wal_bytes = f.wal ? wal.size() : 0;
    f.shm = QFileInfo::exists(real_path + QStringLiteral("-shm"));
    return f;
}

SharedReadLock::SharedReadLock(const QString &real_path)
{
    // A connection that is opened and never reads: SQLite opens the file and nothing else.
    const QString uri = QUrl::fromLocalFile(real_path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    // Any failure (opening, fetching the file pointer, or a handle without methods) leaves m_file
    // null, so take() then returns false with busy() false.
    if (sqlite3_open_v2(uri.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
            != SQLITE_OK
        || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK || !m_file
        || !m_file->pMethods)
        m_file = nullptr;
}

SharedReadLock::~SharedReadLock()
{
    release();
    if (m_db)
        sqlite3_close_v2(m_db);
}

bool SharedReadLock::take(int wait_ms)
{
    m_busy = false;
    if (m_held || !m_file)
        return m_held;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int rc = m_file->pMethods->xLock(m_file, SQLITE_LOCK_SHARED);
        if (rc == SQLITE_OK)
            return m_held = true;
        // A writer is copying into the file: its write takes a moment.
        if ((rc & 0xff) != SQLITE_BUSY)
            return false;
        // The masked check above counts extended busy codes as busy; only running out of time sets
        // m_busy.
        if (waited.elapsed() >= wait_ms) {
            m_busy = true;
            return false;
        }
        QThread::msleep(2);
    }
}

void SharedReadLock::release()
{
    if (m_held)
        m_file->pMethods->xUnlock(m_file, SQLITE_LOCK_NONE);
    m_held = false;
}
