#include "transaction.h"

#include "db_failure.h"
#include "text_order.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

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

// Opens the connection `name` on the file with the URI parameters `mode`: the empty string
// when it stands, else the reason it does not (and no connection is left under the name).
QString open_file(const QString &name, const QString &path, const QString &mode)
{
    QString why;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Percent-encoded, so a folder name with '#', '?' or '%' still names the file.
        const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                            + QLatin1Char('?') + mode;
        d.setDatabaseName(uri);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!d.open()) {
            why = error_text(d.lastError());
        } else {
            // Reading the schema first proves the file is an SQLite database before
            // anything could be written to it.
            QSqlQuery probe(d);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                why = error_text(probe.lastError());
                probe = QSqlQuery();
                d.close();
            } else {
                probe.finish();
                probe.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                probe.finish();
                probe.exec(QStringLiteral("PRAGMA synchronous=FULL"));
                probe.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
                // ORDER BY … COLLATE pinyin: Chinese names in the order the list engine sorts them.
                install_text_collation(d);
            }
        }
    }
    if (!why.isEmpty())
        QSqlDatabase::removeDatabase(name);
    return why;
}

// True when SQLite cannot make its log files beside the file (a read-only folder or disk)
// and no log lies there: everything committed is in the file itself.
bool only_readable_as_it_stands(const QString &path, const QString &why)
{
    const DbFailure kind = db_failure_kind(why);
    if (kind != DbFailure::ReadOnly && kind != DbFailure::CannotOpen)
        return false;
    // SQLite keeps the log beside the file a link leads to.
    const QFileInfo real(QFileInfo(path).canonicalFilePath());
    return real.isFile() && real.isReadable() && !QFileInfo(real.absolutePath()).isWritable()
           && !QFileInfo::exists(real.filePath() + QStringLiteral("-wal"));
}

} // namespace

bool Transaction::connect(const QString &path)
{
    disconnect();
    m_path = path;
    m_name = QStringLiteral("sqlca-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // mode=rw: a missing file is an error, never a new empty database.
    QString why = open_file(m_name, path, QStringLiteral("mode=rw"));
    // Such a file is still read, as it stands and never written, so that the start can say
    // that it cannot be written instead of refusing it.
    if (!why.isEmpty() && only_readable_as_it_stands(path, why))
        why = open_file(m_name, path, QStringLiteral("mode=ro&immutable=1"));
    if (!why.isEmpty()) {
        set_status(-1, why);
        return false;
    }
    m_open = true;
    set_status(0);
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
