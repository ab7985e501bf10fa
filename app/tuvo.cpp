#include "tuvo.h"

#include "dbparm.h"
#include "dialog_service.h"
#include "globals.h"
#include "schema_check.h"
#include "schema_upgrade.h"
#include "window_registry.h"

#include <QDir>
#include <QSettings>

tuvo::tuvo() : AppName(QStringLiteral("tuvo")) {}

tuvo::~tuvo() { sqlca.disconnect(); }

namespace {

// Writes nothing that changes, yet needs the same lock, file and room as any save: a file
// that cannot be written fails here, before the user types anything.
QString write_refusal(Transaction &t)
{
    QVariantList version;
    if (!t.select_into(QStringLiteral("PRAGMA user_version"), {}, version))
        return t.SQLErrText;
    UnitOfWork work(t);
    const bool ok = work.started()
                    && t.exec(QStringLiteral("PRAGMA user_version = %1").arg(version.value(0).toLongLong()));
    if (!ok)
        work.fail();
    return work.finish() && ok ? QString() : t.SQLErrText;
}

} // namespace

QString settings_file(const QString &dir) { return QDir(dir).filePath(QStringLiteral("tuvo.ini")); }

void read_settings(const QString &dir)
{
    const QSettings ini(settings_file(dir), QSettings::IniFormat);
    gs_xjmc = ini.value(QStringLiteral("organisation/name")).toString();
    g_szds = ini.value(QStringLiteral("organisation/city")).toString();
}

bool tuvo::open()
{
    g_username = QStringLiteral("登陆人");
    sqlca.DBMS = QStringLiteral("ODBC");
    const QString dir = QDir::currentPath();
    sqlca.DBParm = make_dbparm(dir);
    read_settings(dir);

    const QString file = dbparm_database_file(sqlca.DBParm);
    QString foreign;
    // Another program's database is refused before anything is written to it.
    if (is_foreign_database(file, &foreign)) {
        message_box(QStringLiteral("无法连接到数据库"), foreign);
        return false;
    }
    sqlca.connect(file);
    if (sqlca.SQLCode == -1) {
        message_box(QStringLiteral("无法连接到数据库"), sqlca.SQLErrText);
        return false;
    }
    // Said once, plainly: otherwise every save would fail later as if the input were wrong.
    const QString refusal = write_refusal(sqlca);
    if (!refusal.isEmpty()) {
        message_box(QStringLiteral("警告"),
                    QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。\n") + refusal,
                    MsgIcon::Exclamation);
    } else {
        QString why;
        if (!upgrade_schema(sqlca, &why))
            message_box(QStringLiteral("警告"), QStringLiteral("数据库结构没有更新：") + why,
                        MsgIcon::Exclamation);
    }
    open_window(QStringLiteral("w_zc"));
    return true;
}
