#include "transaction.h"

#include "db_failure.h"
#include "sqlite_file.h"
#include "text_order.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

#include <sqlite3.h>

namespace {
QString error_text(const QSqlError &e)
{
    const QString db = e.databaseText();
    return db.isEmpty() ? e.text() : db;
}
}

Transaction::~Transaction() { disconnect(); }

QSqlDatabase Transaction::db() const { return QSqlDatabase::database(m_name, false); }

namespace {

// Opens `d` on the file with the URI parameters `mode`: the empty string when it stands, else
// the reason it does not (and `d` is closed).
QString open_on(QSqlDatabase &d, const QString &path, const QString &mode)
{
    // Percent-encoded, so a folder name with '#', '?' or '%' still names the file.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QLatin1Char('?') + mode;
    d.setDatabaseName(uri);
    d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open())
        return error_text(d.lastError());
    // Reading the schema first proves the file is an SQLite database before anything could be
    // written to it.
    QSqlQuery probe(d);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString why = error_text(probe.lastError());
        probe = QSqlQuery();
        d.close();
        return why;
    }
    probe.finish();
    probe.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    probe.finish();
    probe.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    probe.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // ORDER BY … COLLATE pinyin: Chinese names in the order the list engine sorts them.
    install_text_collation(d);
    return {};
}

// Opens the connection `name` on the file with the URI parameters `mode`: the empty string
// when it stands, else the reason it does not (and no connection is left under the name).
QString open_file(const QString &name, const QString &path, const QString &mode)
{
    QString why;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        why = open_on(d, path, mode);
    }
    if (!why.isEmpty())
        QSqlDatabase::removeDatabase(name);
    return why;
}

// The file a link leads to, beside which SQLite keeps its log.
QFileInfo real_file(const QString &path) { return QFileInfo(QFileInfo(path).canonicalFilePath()); }

// A file that can be read and has no log beside it: everything committed is in the file itself.
bool readable_without_log(const QFileInfo &real)
{
    return real.isFile() && real.isReadable() && !QFileInfo::exists(real.filePath() + QStringLiteral("-wal"));
}

// True when SQLite cannot make its log files beside the file (a read-only folder or disk)
// and no log lies there.
bool only_readable_as_it_stands(const QString &path, const QString &why)
{
    const DbFailure kind = db_failure_kind(why);
    if (kind != DbFailure::ReadOnly && kind != DbFailure::CannotOpen)
        return false;
    const QFileInfo real = real_file(path);
    return readable_without_log(real) && !QFileInfo(real.absolutePath()).isWritable();
}

// True when the file itself cannot be written and no log lies beside it: a connection could
// only read it, and would leave behind it a log and an index that it cannot take away.
bool read_only_file(const QString &path)
{
    const QFileInfo real = real_file(path);
    return readable_without_log(real) && !real.isWritable();
}

} // namespace

bool Transaction::connect(const QString &path)
{
    disconnect();
    m_path = path;
    m_name = QStringLiteral("sqlca-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // mode=rw: a missing file is an error, never a new empty database.
    const bool read_only = read_only_file(path);
    QString why = read_only ? QString() : open_file(m_name, path, QStringLiteral("mode=rw"));
    // Such a file is still read, as it stands and never written, so that the start can say
    // that it cannot be written instead of refusing it.
    if (read_only || (!why.isEmpty() && only_readable_as_it_stands(path, why))) {
        why = open_file(m_name, path, QStringLiteral("mode=ro&immutable=1"));
        if (why.isEmpty())
            m_lock = std::make_unique<SharedReadLock>(QFileInfo(path).canonicalFilePath());
    }
    if (!why.isEmpty()) {
        set_status(-1, why);
        return false;
    }
    m_open = true;
    set_status(0);
    return true;
}

bool Transaction::begin_read()
{
    if (!m_lock || m_reads++ > 0)
        return true;
    if (!m_lock->take(5000) && m_lock->busy()) {
        set_status(-1, QStringLiteral("database is locked"));
        return false;
    }
    return fresh_view();
}

void Transaction::end_read()
{
    if (m_lock && --m_reads == 0)
        m_lock->release();
}

bool Transaction::fresh_view()
{
    m_read_logs = log_files(QFileInfo(m_path).canonicalFilePath());
    const bool through_log = m_read_logs.wal;
    QSqlDatabase d = db();
    // Through a log, SQLite's own locks keep every read whole and up to date.
    if (through_log && m_through_log && d.isOpen())
        return true;
    // Without a log the file holds everything committed: it is opened afresh, so that nothing
    // read before is taken from memory. A log another program keeps is read as it reads it.
    d.close();
    const QString why = open_on(d, m_path, through_log ? QStringLiteral("mode=ro") : QStringLiteral("mode=ro&immutable=1"));
    m_through_log = through_log && why.isEmpty();
    if (!why.isEmpty()) {
        set_status(-1, why);
        return false;
    }
    return true;
}

bool Transaction::read_again()
{
    // Only the outermost read may open the file afresh: an inner one may run inside a query.
    if (!m_lock || m_reads != 1 || m_through_log)
        return false;
    if (log_files(QFileInfo(m_path).canonicalFilePath()) == m_read_logs)
        return false;
    // Another program began a log while the file was read as it stands, and may have copied it
    // into the file underneath the read: it is read again, through that log.
    fresh_view();
    return true;
}

void Transaction::disconnect()
{
    if (m_name.isEmpty())
        return;
    while (!m_units.isEmpty()) {
        // A unit left open at exit was never finished: nothing of it is kept.
        m_units.clear();
        raw(QStringLiteral("ROLLBACK"));
    }
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isValid())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_open = false;
    m_lock.reset();
    m_reads = 0;
    m_through_log = false;
}

void Transaction::set_status(long code, const QString &text, long nrows)
{
    SQLCode = code;
    SQLErrText = text;
    SQLNRows = nrows;
    if (code == -1)
        mark_failed();
}

void Transaction::mark_failed()
{
    if (!m_units.isEmpty())
        m_units.last().failed = true;
}

bool Transaction::raw(const QString &sql)
{
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        SQLCode = -1;
        SQLErrText = error_text(q.lastError());
        return false;
    }
    return true;
}

QString Transaction::savepoint_name(int depth) const
{
    return QStringLiteral("unit%1").arg(depth);
}

bool Transaction::exec(const QString &sql, const QVariantList &binds, QVector<QVariantList> *rows)
{
    if (!m_open) {
        set_status(-1, QStringLiteral("数据库未连接"));
        return false;
    }
    if (!m_units.isEmpty() && m_units.first().broken) {
        set_status(-1, SQLErrText.isEmpty() ? QStringLiteral("数据库正忙") : SQLErrText);
        return false;
    }
    FileRead read(*this);
    if (!read.started())
        return false;
    const int had = rows ? int(rows->size()) : 0;
    for (;;) {
        if (!run(sql, binds, rows))
            return false;
        if (!read.again())
            return true;
        if (!db().isOpen())
            return false;   // the file could not be opened afresh; the status says why
        if (rows)
            rows->resize(had);
    }
}

bool Transaction::run(const QString &sql, const QVariantList &binds, QVector<QVariantList> *rows)
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        set_status(-1, error_text(q.lastError()));
        return false;
    }
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec()) {
        set_status(-1, error_text(q.lastError()));
        return false;
    }
    if (q.isSelect()) {
        long n = 0;
        const int cols = q.record().count();
        while (q.next()) {
            ++n;
            if (rows) {
                QVariantList r;
                r.reserve(cols);
                for (int c = 0; c < cols; ++c)
                    r << q.value(c);
                rows->append(r);
            }
        }
        if (q.lastError().isValid()) {
            set_status(-1, error_text(q.lastError()));
            return false;
        }
        q.finish();
        set_status(n == 0 ? 100 : 0, {}, n);
        return true;
    }
    const long n = q.numRowsAffected();
    set_status(0, {}, n < 0 ? 0 : n);
    return true;
}

bool Transaction::select_into(const QString &sql, const QVariantList &binds, QVariantList &out)
{
    QVector<QVariantList> rows;
    if (!exec(sql, binds, &rows))
        return false;
    if (rows.isEmpty())
        return true;   // SQLCode 100
    out = rows.first();
    return true;
}

bool Transaction::begin_unit()
{
    Unit u;
    if (!m_open) {
        u.broken = true;
        m_units.append(u);
        set_status(-1, QStringLiteral("数据库未连接"));
        return false;
    }
    const bool outer = m_units.isEmpty();
    if (!outer && m_units.first().broken) {
        m_units.append(u);
        return false;
    }
    const bool ok = outer ? raw(QStringLiteral("BEGIN IMMEDIATE"))
                          : raw(QStringLiteral("SAVEPOINT ") + savepoint_name(m_units.size() + 1));
    u.broken = !ok;
    m_units.append(u);
    if (!ok) {
        m_units.last().failed = true;
        return false;
    }
    SQLCode = 0;
    return true;
}

bool Transaction::end_unit()
{
    if (m_units.isEmpty())
        return true;
    const int depth = m_units.size();
    const Unit u = m_units.takeLast();
    if (u.broken)
        return false;
    if (depth == 1) {
        if (u.failed) {
            const long code = SQLCode;
            const QString text = SQLErrText;
            raw(QStringLiteral("ROLLBACK"));
            SQLCode = code == 0 ? -1 : code;
            SQLErrText = text;
            return false;
        }
        if (!raw(QStringLiteral("COMMIT"))) {
            const QString text = SQLErrText;
            raw(QStringLiteral("ROLLBACK"));
            SQLCode = -1;
            SQLErrText = text;
            return false;
        }
        SQLCode = 0;
        return true;
    }
    const QString sp = savepoint_name(depth);
    if (u.failed) {
        const QString text = SQLErrText;
        raw(QStringLiteral("ROLLBACK TO ") + sp);
        raw(QStringLiteral("RELEASE ") + sp);
        SQLCode = -1;
        SQLErrText = text;
        m_units.last().failed = true;
        return false;
    }
    if (!raw(QStringLiteral("RELEASE ") + sp)) {
        m_units.last().failed = true;
        return false;
    }
    SQLCode = 0;
    return true;
}

void Transaction::commit()
{
    if (!m_open) {
        set_status(-1, QStringLiteral("数据库未连接"));
        return;
    }
    const int depth = m_units.size();
    if (depth == 0) {
        set_status(0);   // every statement outside a unit is already durable
        return;
    }
    if (m_units.first().broken) {
        set_status(-1, SQLErrText);
        return;
    }
    bool ok;
    if (depth == 1) {
        ok = raw(QStringLiteral("COMMIT"));
        if (!ok) {
            const QString text = SQLErrText;
            raw(QStringLiteral("ROLLBACK"));
            SQLErrText = text;
        }
        if (!raw(QStringLiteral("BEGIN IMMEDIATE")))
            m_units.first().broken = true;
    } else {
        const QString sp = savepoint_name(depth);
        ok = raw(QStringLiteral("RELEASE ") + sp) && raw(QStringLiteral("SAVEPOINT ") + sp);
    }
    if (ok) {
        m_units.last().failed = false;
        SQLCode = 0;
        SQLErrText.clear();
    } else {
        SQLCode = -1;
        m_units.last().failed = true;
    }
}

bool Transaction::write_out()
{
    const QSqlDatabase d = db();
    const QVariant handle = d.isOpen() && d.driver() ? d.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        set_status(-1, QStringLiteral("数据库未连接"));
        return false;
    }
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    const int rc = sqlite3_db_cacheflush(h);
    if (rc != SQLITE_OK) {
        set_status(-1, QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    set_status(0);
    return true;
}

void Transaction::rollback()
{
    if (!m_open) {
        set_status(-1, QStringLiteral("数据库未连接"));
        return;
    }
    const int depth = m_units.size();
    if (depth == 0) {
        set_status(0);
        return;
    }
    if (m_units.first().broken)
        return;
    bool ok;
    if (depth == 1) {
        ok = raw(QStringLiteral("ROLLBACK"));
        if (!raw(QStringLiteral("BEGIN IMMEDIATE")))
            m_units.first().broken = true;
    } else {
        ok = raw(QStringLiteral("ROLLBACK TO ") + savepoint_name(depth));
    }
    m_units.last().failed = false;
    SQLCode = ok ? 0 : -1;
    if (ok)
        SQLErrText.clear();
}
