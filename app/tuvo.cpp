#include "tuvo.h"

#include "dbparm.h"
#include "dialog_service.h"
#include "globals.h"
#include "schema_check.h"
#include "window_registry.h"

#include <QDir>
#include <QSettings>

tuvo::tuvo() : AppName(QStringLiteral("tuvo")) {}

tuvo::~tuvo() { sqlca.disconnect(); }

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
    open_window(QStringLiteral("w_zc"));
    return true;
}
