#include "app_testkit.h"
#include "globals.h"
#include "menu_item.h"
#include "session_fixture.h"
#include "test_registry.h"
#include "w_gkl.h"
#include "w_main.h"
#include "w_public_print.h"
#include "window_registry.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

// Static texts take no mouse input: on every window a click on a label reaches the control
// beneath it, never the label.
class TestStaticTexts : public QObject {
    Q_OBJECT

    // The labels of `window` that a click would find under the pointer, as
    // "window.label"; pictures are left out. A label hidden by itself is shown for the look
    // (one on a page not shown is found where it stands on its page).
    static QStringList labels_taking_clicks(QWidget *window)
    {
        QStringList out;
        for (QLabel *l : window->findChildren<QLabel *>()) {
            QWidget *parent = l->parentWidget();
            if (!parent || !l->pixmap().isNull())
                continue;
            const bool hidden = l->isHidden();
            l->setHidden(false);
            if (parent->childAt(l->geometry().center()) == l)
                out << window->metaObject()->className() + QStringLiteral(".") + l->objectName();
            l->setHidden(hidden);
        }
        return out;
    }

private slots:
    void cleanup() { testkit::end_session(); }

    void no_label_takes_a_click()
    {
        QTemporaryDir dir;
        const QString file = testkit::make_database(dir.path());
        QVERIFY(testkit::start_session(file));
        testkit::BoxRecorder boxes;
        // Every item of the business menus, with the menus that hold them.
        const QStringList sheets{
            QStringLiteral("m_ywbl"), QStringLiteral("m_2"),      QStringLiteral("m_3"),     QStringLiteral("m_4"),
            QStringLiteral("m_5"),    QStringLiteral("m_wlfk"),   QStringLiteral("m_wldb"),  QStringLiteral("m_6"),
            QStringLiteral("m_cgrk"), QStringLiteral("m_xsck"),   QStringLiteral("m_yfgl"),  QStringLiteral("m_ysgl"),
            QStringLiteral("m_7"),    QStringLiteral("m_8"),      QStringLiteral("m_qyls"),  QStringLiteral("m_htcx"),
            QStringLiteral("m_yscx"), QStringLiteral("m_yfcx"),   QStringLiteral("m_xmlscx"), QStringLiteral("m_qyyscx"),
            QStringLiteral("m_qyyfcx"), QStringLiteral("m_xmhs"), QStringLiteral("m_zhgl"),  QStringLiteral("m_qxgl")};
        QStringList rights = testkit::operator_with_items(QStringLiteral("张工"), {"m_1", "m_cx", "m_tj", "m_xtwh"});
        for (const QString &item : sheets)
            rights << QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) "
                                     "VALUES ('0001', 'm_main', '%1', '', 'yes')")
                          .arg(item);
        QVERIFY(testkit::exec_on(file, rights));

        QStringList taking;
        // The log-in window, before the log-in.
        QWidget *login = open_window(QStringLiteral("w_zc"));
        QVERIFY(login);
        taking += labels_taking_clicks(login);
        auto *frame = qobject_cast<w_main *>(testkit::log_in(QStringLiteral("0001"), QStringLiteral("1")));
        QVERIFY(frame);

        // Every sheet of the menus, and the about box.
        for (const QString &item : sheets + QStringList{QStringLiteral("m_about1")}) {
            MenuItem *m = m_main->find(item);
            QVERIFY2(m && m->visible(), qPrintable(item));
            m->clicked();
            testkit::settle();
            QMdiSubWindow *sheet = frame->mdi_1->activeSubWindow();
            QVERIFY2(sheet && sheet->widget(), qPrintable(item));
            taking += labels_taking_clicks(sheet->widget());
            sheet->close();
            testkit::settle();
        }

        // The dialogs: change password and the print set-up.
        w_gkl password;
        password.show();
        taking += labels_taking_clicks(&password);
        w_public_print print;
        print.show();
        taking += labels_taking_clicks(&print);
        QVERIFY2(taking.isEmpty(), qPrintable(taking.join(QStringLiteral(", "))));
    }
};

TUVO_TEST(TestStaticTexts);
#include "tst_static_texts.moc"
