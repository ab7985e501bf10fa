#include "tuvo.h"

#include "db_failure.h"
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

// Needs the same lock, file and room as any save, yet leaves the file as it was: under the
// write lock a table is begun and its page written out to the log, and then all of it is
// rolled back. Nothing is committed, so no byte of the file changes, and the log goes with the
// connection. A file that cannot be written fails here, before the user types anything.
QString write_refusal(Transaction &t)
{
    UnitOfWork work(t);
    const bool ok = work.started() && t.exec(QStringLiteral("CREATE TABLE tuvo_write_test (x)")) && t.write_out();
    work.fail();
    work.finish();
    return ok ? QString() : t.SQLErrText;
}

// Another program holds the file: the user may close it and try again, or stop here. True
// for 重试.
bool retry_when_in_use(const QString &why)
{
    return message_box(QStringLiteral("数据库正被使用"),
                       db_failure_sentence(DbFailure::InUse)
                           + QStringLiteral("\n关闭正在使用它的程序后点“重试”，点“取消”退出本程序。\n")
                           + why,
                       MsgIcon::Exclamation, MsgButtons::RetryCancel)
           == 1;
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
    QString refusal;
    FileCheck check;
    for (;;) {
        // Nothing is written to a file before it is known for this program's own, whole and
        // of a version the program knows; the look leaves it as it was.
        check = check_database_file(file);
        if (check.verdict == FileVerdict::Refused) {
            message_box(QStringLiteral("无法连接到数据库"), check.why);
            return false;
        }
        if (check.verdict == FileVerdict::InUse) {
            if (!retry_when_in_use(check.why))
                return false;
            continue;
        }
        sqlca.connect(file);
        if (sqlca.SQLCode == -1) {
            const QString why = sqlca.SQLErrText;
            if (db_failure_kind(why, file) != DbFailure::InUse) {
                message_box(QStringLiteral("无法连接到数据库"), explain_db_error(why, file));
                return false;
            }
            if (!retry_when_in_use(why))
                return false;
            continue;
        }
        // Said once, plainly: otherwise every save would fail later as if the input were wrong.
        refusal = write_refusal(sqlca);
        if (db_failure_kind(refusal, file) != DbFailure::InUse)
            break;
        sqlca.disconnect();
        if (!retry_when_in_use(refusal))
            return false;
    }
    if (!refusal.isEmpty()) {
        message_box(QStringLiteral("警告"),
                    QStringLiteral("数据库文件现在不能写入，所做的修改将无法保存。\n")
                        + explain_db_error(refusal, file),
                    MsgIcon::Exclamation);
    } else if (check.verdict == FileVerdict::Older) {
        // The look has read the schema already: a current file has nothing to bring forward.
        QString why;
        QStringList held_back;
        if (!upgrade_schema(sqlca, &why, &held_back))
            message_box(QStringLiteral("警告"),
                        QStringLiteral("数据库结构没有更新：") + explain_db_error(why, file),
                        MsgIcon::Exclamation);
        else if (!held_back.isEmpty())
            message_box(QStringLiteral("警告"), held_back.join(QLatin1Char('\n')), MsgIcon::Exclamation);
    }
    open_window(QStringLiteral("w_zc"));
    return true;
}
