/*
 * Puts a test where a user stands. make_database builds the file, start_session resets
 * process-wide state and connects the shared sqlca, log_in drives the real log-in window, and
 * end_session takes windows and the connection down again. log_in relies on the windows that
 * start_session registers. read_row and exec_on each open a Transaction of their own, so they read
 * and write through a second connection beside sqlca. read_workbook reads a spreadsheet through
 * python3 with openpyxl. BoxRecorder puts answering callbacks in place of message boxes and
 * document opening for as long as it lives.
 */
#include "app_testkit.h"

#include "app_windows.h"
#include "fonts.h"
#include "globals.h"
#include "new_database.h"
#include "qt_texts.h"
#include "window_registry.h"
#include "w_zc.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace testkit {

QString make_database(const QString &workdir)
{
    const QString file = QDir(workdir).filePath(QStringLiteral("db/tuvo.db"));
    // The file sits in a db subdirectory of workdir; failure comes back as an empty string, so
    // callers test isEmpty() instead of a flag.
    return create_database(file) ? file : QString();
}

QString built_in_account_row()
{
    return QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, pass) VALUES ('sys', '系统管理员', 'qoruv')");
}

QStringList older_build_statements()
{
    return {QStringLiteral("DROP TABLE xt_dysz"), QStringLiteral("DROP INDEX xmxx_xmbh"),
            QStringLiteral("CREATE INDEX xmxx_xmbh ON xmxx (xmbh)"), QStringLiteral("PRAGMA application_id = 0"),
            QStringLiteral("PRAGMA user_version = 0")};
}

bool start_session(const QString &file)
{
    // Ending first lets a test call start_session twice in a row without windows or the connection
    // of the earlier session carrying over.
    end_session();
    reset_globals();
    g_username = QStringLiteral("登陆人");
    install_font_substitutions();
    install_qt_texts();
    register_all_windows();
    // The connection is made last, once globals, fonts, Qt texts and window registrations are in
    // place; its result is the function's result.
    return sqlca.connect(file);
}

void end_session()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    // Windows that delete themselves on close are removed by this settle, so the loop below sees
    // only those still alive.
    settle();
    // The system's windows that refused to close (or were never shown) go as well.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget() && w->objectName().startsWith(QLatin1String("w_")))
            delete w;
    settle();
    sqlca.disconnect();
}

void settle()
{
    // Three rounds, because handling one event may post another. sendPostedEvents with
    // DeferredDelete runs deleteLater requests, which processEvents alone leaves queued at this
    // loop level.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QMainWindow *log_in(const QString &zybh, const QString &pass)
{
    // An already open log-in window is reused, otherwise one is opened through the registry; null
    // from both means there is nothing to drive.
    auto *zc = window_ref_as<w_zc>(QStringLiteral("w_zc"));
    if (!zc)
        zc = qobject_cast<w_zc *>(open_window(QStringLiteral("w_zc")));
    if (!zc)
        return nullptr;
    zc->sle_1->setText(zybh);
    zc->sle_2->setText(pass);
    // The button's handler is called directly, and settle runs what it queued; success is judged
    // only by a "w_main" entry in the registry.
    zc->cb_1_clicked();
    settle();
    return qobject_cast<QMainWindow *>(window_ref(QStringLiteral("w_main")));
}

QVariantList read_row(const QString &file, const QString &sql, const QVariantList &binds)
{
    // A connection of its own, so the row is read as another program would see it, not through
    // sqlca.
    Transaction other;
    QVariantList row;
    if (other.connect(file))
        other.select_into(sql, binds, row);
    other.disconnect();
    return row;
}

bool exec_on(const QString &file, const QStringList &statements)
{
    Transaction other;
    bool ok = other.connect(file);
    // After the first refusal ok stays false and the remaining statements are skipped, though the
    // loop still walks them; only that first refusal is logged.
    for (const QString &sql : statements)
        if (ok && !other.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(other.SQLErrText));
            ok = false;
        }
    other.disconnect();
    return ok;
}

QJsonArray read_workbook(const QString &path, bool formats)
{
    // With argv[2] equal to '1' each cell becomes [value, number_format]; datetimes become
    // yyyy-mm-dd, and ensure_ascii=False keeps Chinese text unescaped.
    const QString script = QStringLiteral(
        "import json, sys, datetime\n"
        "import openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "def value(v):\n"
        "    return v.strftime('%Y-%m-%d') if isinstance(v, datetime.datetime) else v\n"
        "rows = []\n"
        "for row in ws.iter_rows():\n"
        "    rows.append([[value(c.value), c.number_format] if sys.argv[2] == '1' else value(c.value)\n"
        "                 for c in row])\n"
        "print(json.dumps(rows, ensure_ascii=False))\n");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), script, path, formats ? QStringLiteral("1") : QStringLiteral("0")});
    // waitForFinished(-1) has no time limit; a failed start or non-zero exit logs python's
    // standard error and yields an empty array.
    if (!py.waitForFinished(-1) || py.exitCode() != 0) {
        qWarning("%s", py.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(py.readAllStandardOutput()).array();
}

BoxRecorder::BoxRecorder()
{
    // Each box is recorded and answered by taking the front of answers; with the list empty the
    // answer is 1.
    set_message_box_responder([this](const MessageBoxCall &call) {
        calls << call;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    });
    // Each open request is recorded and answered with can_open; nothing is opened.
    set_open_document_responder([this](const QString &path) {
        opened << path;
        return can_open;
    });
}

BoxRecorder::~BoxRecorder()
{
    // Responders are cleared on destruction because the installed lambdas capture this.
    set_message_box_responder(nullptr);
    set_open_document_responder(nullptr);
}

} // namespace testkit
