#include "app_testkit.h"

#include "app_windows.h"
#include "fonts.h"
#include "globals.h"
#include "new_database.h"
#include "window_registry.h"
#include "w_zc.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QWidget>

namespace testkit {

QString make_database(const QString &workdir)
{
    const QString file = QDir(workdir).filePath(QStringLiteral("db/tuvo.db"));
    return create_database(file) ? file : QString();
}

bool start_session(const QString &file)
{
    end_session();
    reset_globals();
    g_username = QStringLiteral("登陆人");
    install_font_substitutions();
    register_all_windows();
    return sqlca.connect(file);
}

void end_session()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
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
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QMainWindow *log_in(const QString &zybh, const QString &pass)
{
    auto *zc = window_ref_as<w_zc>(QStringLiteral("w_zc"));
    if (!zc)
        zc = qobject_cast<w_zc *>(open_window(QStringLiteral("w_zc")));
    if (!zc)
        return nullptr;
    zc->sle_1->setText(zybh);
    zc->sle_2->setText(pass);
    zc->cb_1_clicked();
    settle();
    return qobject_cast<QMainWindow *>(window_ref(QStringLiteral("w_main")));
}

QVariantList read_row(const QString &file, const QString &sql, const QVariantList &binds)
{
    Transaction other;
    QVariantList row;
    if (other.connect(file))
        other.select_into(sql, binds, row);
    other.disconnect();
    return row;
}

BoxRecorder::BoxRecorder()
{
    set_message_box_responder([this](const MessageBoxCall &call) {
        calls << call;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    });
}

BoxRecorder::~BoxRecorder() { set_message_box_responder(nullptr); }

} // namespace testkit
