#include "schema_check.h"

#include "tables.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

bool is_foreign_database(const QString &path, QString *why)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool foreign = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // immutable: no lock, journal or shared-memory file is made beside it.
        db.setDatabaseName(QStringLiteral("file:") + info.absoluteFilePath()
                           + QStringLiteral("?mode=ro&immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // The accounts table is the one every start needs.
            q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
            q.addBindValue(table_xt_zymd().name);
            if (q.exec() && q.next() && q.value(0).toInt() == 0) {
                foreign = true;
                if (why)
                    *why = QStringLiteral("%1 不是本系统的数据库文件(没有表 %2)")
                               .arg(info.absoluteFilePath(), table_xt_zymd().name);
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return foreign;
}
