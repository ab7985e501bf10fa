// The start-up's look at the database file (whose it is, its version, and the integrity check)
// on a file of 100 MB against a bare "PRAGMA quick_check" through the SQLite library on the
// same file, in one run. Prints "name: value"; the ratio is check time / bare time.

#include "bench_turns.h"
#include "new_database.h"
#include "schema_check.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <sqlite3.h>

namespace {

constexpr qint64 file_bytes = 100LL * 1024 * 1024;
constexpr int repeats = 5;

bool exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    return false;
}

// Journal rows of many contracts until the file holds 100 MB.
bool fill(const QString &path)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK;
    while (ok && QFileInfo(path).size() < file_bytes)
        ok = exec(db, "BEGIN")
             && exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                         "INSERT INTO lsz (zy, rq, sr, zc, bz, xmbh, xybh, lx) "
                         "SELECT printf('第%d笔 工程款收支 材料费 人工费 机械费 管理费 税金', i + (SELECT count(*) FROM lsz)), "
                         "'2026-12-12', i * 1.25, i * 0.5, printf('备注%d 按合同约定分期支付', i), "
                         "printf('202612%04d', i % 500), printf('XY%05d', i % 3000), '现金' FROM n")
             && exec(db, "COMMIT") && exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
    return ok;
}

void bare_quick_check(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db/tuvo.db"));
    QString error;
    if (!create_database(path, &error) || !fill(path)) {
        std::fprintf(stderr, "cannot set up the benchmark database: %s\n", qPrintable(error));
        return 1;
    }
    const FileCheck first = check_database_file(path);
    if (first.verdict != FileVerdict::Current) {
        std::fprintf(stderr, "the start-up check refuses the benchmark file: %s\n", qPrintable(first.why));
        return 1;
    }
    print_figure("startup_check_100mb_vs_bare_quick_check",
                 ratio_in_turns(repeats, [&] { bare_quick_check(path); }, [&] { check_database_file(path); }));
    return 0;
}
