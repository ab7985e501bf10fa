#include "schema_check.h"

#include "db_failure.h"
#include "schema_forms.h"
#include "sqlite_file.h"
#include "tables.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <sqlite3.h>

namespace {

// As long as the connection's busy timeout: a writer's commit takes less.
constexpr int busy_wait_ms = 5000;
// A look that a writer changed is made again; the second one reads through the writer's log.
constexpr int look_attempts = 10;

// SQLite's answer to one statement: its rows as texts, or its result code and words.
struct Answer {
    int rc = SQLITE_OK;
    QString error;
    QVector<QStringList> rows;
    bool ok() const { return rc == SQLITE_OK; }
};

// A read-only connection of the check's own, straight on the SQLite library: it must choose
// how the file is opened (URI, file layer, no checkpoint when it closes) before it is read.
class Reader {
public:
    Reader() = default;
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
    ~Reader()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
    }

    Answer open(const QString &uri, const char *vfs)
    {
        Answer a;
        a.rc = sqlite3_open_v2(uri.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
        if (m_db) {
            sqlite3_extended_result_codes(m_db, 1);
            // Never copy the log into the file on the way out, whatever the connection could.
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int *>(nullptr));
            sqlite3_busy_timeout(m_db, busy_wait_ms);
        }
        if (a.rc != SQLITE_OK)
            a.error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(a.rc));
        return a;
    }

    Answer run(const QString &sql)
    {
        Answer a;
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        a.rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr);
        if (a.rc == SQLITE_OK) {
            int step;
            while ((step = sqlite3_step(st)) == SQLITE_ROW) {
                QStringList row;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
                a.rows << row;
            }
            a.rc = step == SQLITE_DONE ? SQLITE_OK : step;
        }
        if (a.rc != SQLITE_OK) {
            a.rc = sqlite3_extended_errcode(m_db);
            a.error = QString::fromUtf8(sqlite3_errmsg(m_db));
        }
        sqlite3_finalize(st);
        return a;
    }

private:
    sqlite3 *m_db = nullptr;
};

FileCheck refused(Refusal kind, const QString &why) { return {FileVerdict::Refused, kind, why}; }

// The sentence for a damaged file, then the first line SQLite gives.
QString damaged_text(const QString &file, const QString &sqlite_line)
{
    return QStringLiteral("%1 已损坏，为免损坏扩大，本程序不打开它。请用备份恢复。\n%2").arg(file, sqlite_line);
}

// A statement that failed: what its result code says about the file.
FileCheck from_failure(const Answer &a, const QString &file)
{
    switch (a.rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {FileVerdict::InUse, Refusal::None, a.error};
    case SQLITE_NOTADB:
        return refused(Refusal::NotADatabase,
                       QStringLiteral("%1 不是数据库文件（或者文件头已损坏）。\n%2").arg(file, a.error));
    case SQLITE_CORRUPT:
        return refused(Refusal::Damaged, damaged_text(file, a.error));
    case SQLITE_READONLY:
        // Only a journal left by a cut-off write needs writing before the file can be read.
        return refused(Refusal::Unfinished,
                       QStringLiteral("%1 有一次没有完成的写入（%2-journal），本程序不改动它。"
                                      "请先用写入它的程序打开它一次。\n%3")
                           .arg(file, QFileInfo(file).fileName(), a.error));
    case SQLITE_CANTOPEN:
        return {};
    default:
        return refused(Refusal::DiskError, QStringLiteral("%1 不能读取。\n").arg(file) + explain_db_error(a.error, file));
    }
}

// A column as a table definition declares it: its name and type, in lower case.
QHash<QString, QString> declared_columns(const TableDef &def)
{
    QHash<QString, QString> out;
    for (const QString &c : def.columns) {
        const QStringList words = c.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        out.insert(words.value(0).toLower(), words.value(1).toLower());
    }
    return out;
}

// The file's schema against the program's.
struct Reading {
    QStringList present;   // the program's tables the file holds, by lower-case name
    QStringList unknown;   // what no build of the program made
    QString foreign;       // why the file is not the program's; empty when it may be
    bool current = true;   // nothing differs from the present schema
};

Reading read_schema(Reader &reader, const QVector<QStringList> &rows, Answer *failure)
{
    QHash<QString, TableDef> tables;
    QHash<QString, QString> indexes;
    for (const TableDef &def : all_tables()) {
        tables.insert(def.name.toLower(), def);
        for (const QString &sql : def.indexes)
            indexes.insert(parse_index(sql).name.toLower(), sql);
    }
    Reading r;
    QSet<QString> index_seen;
    for (const QStringList &row : rows) {
        const QString type = row.value(0);
        const QString name = row.value(1);
        const QString key = name.toLower();
        const QString sql = row.value(2);
        const QString table = row.value(3);
        if (key.startsWith(QLatin1String("sqlite_")))
            continue;   // SQLite's own: counters, statistics, the indexes of keys
        if (type == QLatin1String("table")) {
            if (!tables.contains(key)) {
                r.unknown << QStringLiteral("表 %1").arg(name);
                continue;
            }
            r.present << key;
            const TableDef def = tables.value(key);
            if (comparable_sql(sql) == comparable_sql(def.create_sql()))
                continue;
            r.current = false;
            const Answer info = reader.run(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name));
            if (!info.ok()) {
                *failure = info;
                return r;
            }
            QHash<QString, QString> theirs;
            for (const QStringList &c : info.rows)
                theirs.insert(c.value(1).toLower(), c.value(2).toLower());
            const QHash<QString, QString> ours = declared_columns(def);
            QStringList lacking, extra;
            for (auto it = ours.cbegin(); it != ours.cend(); ++it)
                if (theirs.value(it.key(), QStringLiteral("-")) != it.value())
                    lacking << it.key();
            for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
                if (!ours.contains(it.key()))
                    extra << it.key();
            lacking.sort();
            extra.sort();
            if (!lacking.isEmpty() && r.foreign.isEmpty())
                r.foreign = QStringLiteral("其中的表 %1 不是本系统的结构（没有字段 %2）")
                                .arg(name, lacking.join(QStringLiteral("、")));
            else if (!extra.isEmpty())
                r.unknown << QStringLiteral("表 %1 的字段 %2").arg(name, extra.join(QStringLiteral("、")));
            else
                r.unknown << QStringLiteral("表 %1 的定义").arg(name);
        } else if (type == QLatin1String("index")) {
            if (!indexes.contains(key)) {
                r.unknown << QStringLiteral("表 %1 的索引 %2").arg(table, name);
                continue;
            }
            index_seen << key;
            const QString wanted = comparable_sql(indexes.value(key));
            if (comparable_sql(sql) == wanted)
                continue;
            r.current = false;
            if (!is_older_index_form(key, sql))
                r.unknown << QStringLiteral("表 %1 的索引 %2 的定义").arg(table, name);
        } else if (type == QLatin1String("view")) {
            r.unknown << QStringLiteral("视图 %1").arg(name);
        } else {
            r.unknown << QStringLiteral("表 %1 的触发器 %2").arg(table, name);
        }
    }
    for (const TableDef &def : all_tables()) {
        if (!r.present.contains(def.name.toLower())) {
            r.current = false;
            continue;
        }
        for (const QString &sql : def.indexes)
            if (!index_seen.contains(parse_index(sql).name.toLower()))
                r.current = false;
    }
    return r;
}

// True when the file holds the tables of one step of the builds, all those before it and
// nothing more of the program's.
bool known_table_set(const QStringList &present)
{
    const QSet<QString> have(present.cbegin(), present.cend());
    QSet<QString> step_set;
    for (const QStringList &step : table_steps()) {
        for (const QString &t : step)
            step_set << t;
        if (step_set == have)
            return true;
    }
    return false;
}

// The first few of a list, for a sentence.
QString some_of(const QStringList &items)
{
    QStringList shown = items.mid(0, 3);
    QString text = shown.join(QStringLiteral("、"));
    if (items.size() > shown.size())
        text += QStringLiteral("等");
    return text;
}

QString newer_version_text(const QString &file, long long version)
{
    return QStringLiteral("%1 由更新版本的本程序建立（数据库版本 %2，本程序只认识到版本 %3），"
                          "本程序不改动它。请使用新版本的程序。")
        .arg(file)
        .arg(version)
        .arg(tuvo_schema_version);
}

// The first line of the integrity check's report; SQLite heads it with the database's name.
QString first_fault(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("***")))
            return line.trimmed();
    return report.trimmed();
}

// Whose file it is and how old, from its header and its schema; Refused, Current or Older.
FileCheck judge(const QString &file, long long app, long long version, const Reading &r)
{
    if (app != 0 && app != tuvo_application_id)
        return refused(Refusal::Foreign, QStringLiteral("%1 是另一个程序的数据库文件（文件头的程序标识是 0x%2），"
                                                        "不是本系统的数据库文件。")
                                             .arg(file)
                                             .arg(quint32(app), 8, 16, QLatin1Char('0')));
    if (app == tuvo_application_id && version > tuvo_schema_version)
        return refused(Refusal::Newer, newer_version_text(file, version));

    const auto foreign = [&file](const QString &why) {
        return refused(Refusal::Foreign, QStringLiteral("%1 不是本系统的数据库文件：%2。").arg(file, why));
    };
    if (r.present.isEmpty())
        return foreign(QStringLiteral("其中没有本系统的表"));
    if (!r.foreign.isEmpty())
        return foreign(r.foreign);

    // With the program's mark the file is the program's own: a table it lacks is made again.
    const bool marked = app == tuvo_application_id && version == tuvo_schema_version;
    if (!marked) {
        // Without the mark the schema alone says whose the file is and how old.
        for (const QString &t : table_steps().first())
            if (!r.present.contains(t))
                return foreign(QStringLiteral("其中没有表 %1").arg(t));
        if (version > tuvo_schema_version)
            return refused(Refusal::Newer, newer_version_text(file, version));
        // What no build made says only that some other program, or a later version of this
        // one, made the file.
        if (!r.unknown.isEmpty())
            return refused(Refusal::Unrecognised,
                           QStringLiteral("%1 无法认定为本系统的数据库文件：其中有本程序不认识的%2。"
                                          "它可能属于另一个程序，也可能由更新版本的本程序建立。本程序不改动它。")
                               .arg(file, some_of(r.unknown)));
        if (!known_table_set(r.present)) {
            QStringList lacking;
            for (const TableDef &def : all_tables())
                if (!r.present.contains(def.name.toLower()))
                    lacking << def.name;
            return foreign(QStringLiteral("它的表不是本系统任何版本建立的样子（缺少表 %1）").arg(some_of(lacking)));
        }
    }
    return {marked && r.current ? FileVerdict::Current : FileVerdict::Older, Refusal::None, {}};
}

// True when a journal may hold a cut-off write that SQLite would roll back: one whose first
// byte is zero is spent (SQLite zeroes a journal's header when it keeps the file), and a
// usual read would open the log and its index beside a file in WAL mode for nothing.
bool may_be_hot(const QString &journal)
{
    QFile f(journal);
    if (f.size() <= 0)
        return false;
    char first = 1;   // one that cannot be read is left to SQLite to judge
    if (f.open(QIODevice::ReadOnly))
        f.read(&first, 1);
    return first != 0;
}

// The look proper, through `reader` opened on `uri`: the header, the schema and the check,
// in one read transaction.
FileCheck read_file(Reader &reader, const QString &uri, bool index_in_memory, const QString &file, const QString &real)
{
    Answer a = reader.open(uri, index_in_memory ? "unix-none" : nullptr);
    if (!a.ok())
        return from_failure(a, file);
    if (index_in_memory && !(a = reader.run(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))).ok())
        return from_failure(a, file);
    // One read transaction: the header, the schema and the check see the same moment.
    if (!(a = reader.run(QStringLiteral("BEGIN"))).ok())
        return from_failure(a, file);
    const Answer id = reader.run(QStringLiteral("PRAGMA application_id"));
    if (!id.ok())
        return from_failure(id, file);
    const Answer version_row = reader.run(QStringLiteral("PRAGMA user_version"));
    if (!version_row.ok())
        return from_failure(version_row, file);
    const Answer schema = reader.run(QStringLiteral("SELECT type, name, sql, tbl_name FROM sqlite_master"));
    if (!schema.ok())
        return from_failure(schema, file);
    const long long app = id.rows.value(0).value(0).toLongLong();
    const long long version = version_row.rows.value(0).value(0).toLongLong();

    Answer failure;
    const Reading r = read_schema(reader, schema.rows, &failure);
    if (!failure.ok())
        return from_failure(failure, file);
    const FileCheck owner = judge(file, app, version, r);
    if (owner.verdict == FileVerdict::Refused)
        return owner;

    // Whole files only: the check reads every page of every table and index.
    const Answer check = reader.run(QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.ok())
        return from_failure(check, file);
    const QString report = check.rows.value(0).value(0);
    if (report != QLatin1String("ok"))
        return refused(Refusal::Damaged, damaged_text(file, first_fault(report)));
    // SQLite writes whole pages only, and reads a last page cut short as if its missing bytes
    // were zeros: the check above passes while the rows on that page read wrong.
    const Answer page = reader.run(QStringLiteral("PRAGMA page_size"));
    if (!page.ok())
        return from_failure(page, file);
    const qint64 page_bytes = page.rows.value(0).value(0).toLongLong();
    const qint64 file_bytes = QFileInfo(real).size();
    if (page_bytes > 0 && file_bytes % page_bytes != 0)
        return refused(Refusal::Damaged,
                       damaged_text(file, QStringLiteral("文件的末尾缺了一段：它长 %1 字节，不是整页（每页 %2 字节）。")
                                              .arg(file_bytes)
                                              .arg(page_bytes)));
    reader.run(QStringLiteral("COMMIT"));
    return owner;
}

// One look at the file as it lies now, under `lock`; `steady` false when a writer may have
// changed the file underneath the read, which then says nothing about it.
FileCheck look_once(const QString &file, const QString &real, SharedReadLock &lock, bool *steady)
{
    const LogFiles logs = log_files(real);
    const bool journal = may_be_hot(real + QStringLiteral("-journal"));
    const bool wal_content = logs.wal && logs.wal_bytes > 0;
    if (QFileInfo(real).size() == 0 && !wal_content)
        return refused(Refusal::Empty, QStringLiteral("%1 是空文件（0 字节），不是本系统的数据库文件。").arg(file));

    // How to read it without writing beside it. With its log and the log's index present the
    // file is read as any reader does, under the usual locks. A log without its index is read
    // with the index in memory (SQLite would otherwise make the index file). Without a log
    // everything committed is in the file itself: read as it stands, with no lock and no log
    // made, unless a journal of a cut-off write lies beside it, which the usual read notices.
    const bool log_with_index = logs.wal && logs.shm;
    const bool index_in_memory = !log_with_index && wal_content;
    const bool as_it_stands = !log_with_index && !index_in_memory && (logs.wal || !journal);
    QString uri = QUrl::fromLocalFile(real).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    if (as_it_stands)
        uri += QStringLiteral("&immutable=1");

    FileCheck verdict;
    {
        Reader reader;
        verdict = read_file(reader, uri, index_in_memory, file, real);
        // Without SQLite's own locks a read counts only when no program began a log meanwhile:
        // the shared lock kept every other writer out of the file itself, and a log, once
        // begun, stays beside the file while that lock is held.
        if (as_it_stands || index_in_memory)
            *steady = log_files(real) == logs;
    }
    // The file layer without locks lets go of every lock the process holds on the file when it
    // closes it (the system's rule); the lock is taken anew.
    if (index_in_memory) {
        lock.release();
        lock.take(busy_wait_ms);
    }
    return verdict;
}

} // namespace

FileCheck check_database_file(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString file = info.absoluteFilePath();
    // SQLite keeps the log and the journal beside the file a link leads to.
    const QString real = info.canonicalFilePath();
    // Held through every read below (see SharedReadLock). A file that cannot be locked at all
    // is still read, and judged by what lies beside it alone.
    SharedReadLock lock(real);
    if (!lock.take(busy_wait_ms) && lock.busy())
        return {FileVerdict::InUse, Refusal::None, QStringLiteral("database is locked")};
    // A read that a writer may have changed underneath says nothing, damaged least of all: it
    // is made again, and the log that writer began is then read as any reader reads it.
    for (int attempt = 1;; ++attempt) {
        bool steady = true;
        const FileCheck check = look_once(file, real, lock, &steady);
        if (steady)
            return check;
        if (attempt == look_attempts)
            return {FileVerdict::InUse, Refusal::None, QStringLiteral("读取时文件一直在被其他程序改写。")};
    }
}
