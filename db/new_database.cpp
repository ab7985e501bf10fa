/*
 * Creates a new SQLite file with every table of all_tables. create_database refuses an existing
 * path and makes the directory; build runs each table, its indexes and the file's mark inside one
 * transaction on a uniquely named Qt connection, stopping at the first failure. When a build
 * fails, the file and its journal and log files are deleted.
 */
#include "new_database.h"

#include "schema_forms.h"
#include "tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// Runs one statement; on failure error gets the driver's message followed by the SQL, so the
// failing statement is named.
bool run(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text() + QStringLiteral("\n") + sql;
    return false;
}

bool build(const QString &path, QString *error)
{
    const QString name = QStringLiteral("newdb-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            ok = run(db, QStringLiteral("PRAGMA journal_mode=WAL"), error)
                 && run(db, QStringLiteral("BEGIN"), error);
            for (const TableDef &t : all_tables()) {
                if (!ok)
                    break;
                ok = run(db, t.create_sql(), error);
                // With ok && first, a failed CREATE or index skips the later indexes, so error
                // keeps the first failure's text.
                for (const QString &index : t.indexes)
                    ok = ok && run(db, index, error);
            }
            // The program's mark: whose file it is and which schema it holds.
            ok = ok && run(db, QStringLiteral("PRAGMA application_id = %1").arg(tuvo_application_id), error)
                 && run(db, QStringLiteral("PRAGMA user_version = %1").arg(tuvo_schema_version), error)
                 && run(db, QStringLiteral("COMMIT"), error);
            db.close();
        }
    }
    // The inner block has ended, so db is destroyed before its connection is removed, as
    // QSqlDatabase::removeDatabase requires.
    QSqlDatabase::removeDatabase(name);
    return ok;
}
}

bool create_database(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (error)
            *error = QStringLiteral("文件已存在: ") + path;
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("无法建立目录: ") + info.absolutePath();
        return false;
    }
    if (build(info.absoluteFilePath(), error))
        return true;
    // The empty suffix deletes the database file itself; the others cover the WAL, shared-memory
    // and rollback journal files SQLite may leave.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                  QStringLiteral("-journal")})
        QFile::remove(info.absoluteFilePath() + suffix);
    return false;
}
