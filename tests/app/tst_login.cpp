/*
 * Drives the log-in window w_zc against a fresh database per test: credentials matched against
 * xt_zymd, the globals a log-in sets, the main frame it opens, the sys account it inserts, and its
 * keyboard and focus handling. open_login builds the file, starts a session, adds accounts with
 * rights level 9, level 1, a NULL password, a NULL level with an empty password, and a password
 * containing a blank, then opens and activates the window. testkit::BoxRecorder captures message
 * boxes so that refusals are checked by title and text. cleanup ends the session after each test.
 */
#include "app_testkit.h"
#include "globals.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "uo_edit.h"
#include "w_gkl.h"
#include "w_main.h"
#include "w_zc.h"
#include "window_registry.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestLogin : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the current test's database, kept so that read_row can check what reached the file
    // itself.
    QString m_file;

    // A fresh database with a few accounts, and the log-in window open on it.
    w_zc *open_login()
    {
        // Each call takes the next number, so files never collide inside m_dir.
        m_file = testkit::make_database(m_dir.filePath(QString::number(++m_count)));
        if (m_file.isEmpty() || !testkit::start_session(m_file))
            return nullptr;
        const QString insert = QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES (?, ?, ?, ?)");
        // A default QVariant binds as SQL NULL: u2 gets a NULL password and u3 a NULL rights
        // level, while u3's password is an empty string. The log-in rows tell these two cases
        // apart.
        const QVariant null;
        sqlca.exec(insert, {QStringLiteral("02"), QStringLiteral("张三"), 9, QStringLiteral("418962")});
        sqlca.exec(insert, {QStringLiteral("u1"), QStringLiteral("李四"), 1, QStringLiteral("Abc")});
        sqlca.exec(insert, {QStringLiteral("u2"), QStringLiteral("王五"), 1, null});
        sqlca.exec(insert, {QStringLiteral("u3"), QStringLiteral("赵六"), null, QString(QLatin1String(""))});
        sqlca.exec(insert, {QStringLiteral("u4"), QStringLiteral("孙七"), 1, QStringLiteral("Ab cd")});
        auto *w = qobject_cast<w_zc *>(open_window(QStringLiteral("w_zc")));
        // The window is made active so that key clicks and focus checks reach it.
        if (w) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
        }
        return w;
    }
    // Numbers the database files; a member may be declared after the method that uses it.
    int m_count = 0;

private slots:
    void cleanup() { testkit::end_session(); }

    void log_in_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");     // g_username afterwards
        QTest::addColumn<QString>("qxbh");
        QTest::newRow("built-in account") << "sys" << "qoruv" << true << "系统管理员" << "sys";
        // Rights level 9 gives g_qxbh "9999999999", while level 1 gives the user number itself, as
        // in the row below.
        QTest::newRow("rights level 9") << "02" << "418962" << true << "张三" << "9999999999";
        QTest::newRow("rights level 1") << "u1" << "Abc" << true << "李四" << "u1";
        QTest::newRow("empty stored password") << "u3" << "" << true << "赵六" << "u3";
        // Matching is exact. A change of case, or a trailing blank in either field, fails.
        QTest::newRow("letter case differs") << "u1" << "abc" << false << "李四" << "";
        QTest::newRow("trailing blank in password") << "u1" << "Abc " << false << "李四" << "";
        // A known user number that fails still sets g_username to that account's name, as the two
        // rows above show. An unmatched number leaves it at 登陆人.
        QTest::newRow("trailing blank in user number") << "u1 " << "Abc" << false << "登陆人" << "";
        // A NULL stored password refuses even empty input, unlike the empty stored password above.
        QTest::newRow("NULL stored password") << "u2" << "" << false << "王五" << "";
        QTest::newRow("unknown user") << "zz" << "x" << false << "登陆人" << "";
        QTest::newRow("empty user number") << "" << "" << false << "登陆人" << "";
        // The password field reads a paste as the password change stored it: the line end of
        // a copied password dropped, two lines one blank apart.
        QTest::newRow("password with its line end") << "u1" << "Abc\r\n" << true << "李四" << "u1";
        QTest::newRow("password of two lines") << "u4" << "Ab\r\ncd" << true << "孙七" << "u4";
        // A tab that starts the second line is dropped too, so this still matches the stored "Ab
        // cd".
        QTest::newRow("password of two lines glued") << "u4" << "Ab\r\n\tcd" << true << "孙七" << "u4";
    }
    // A failure must show exactly one box, open no frame, keep the window and the user number,
    // clear the password and put focus on it. A success shows no box, deletes w_zc, shows the
    // frame with the title and operator text, sets g_zybh and g_qxbh, and points gw_mdi at the
    // frame.
    void log_in()
    {
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(bool, ok);
        QFETCH(QString, name);
        QFETCH(QString, qxbh);
        // QPointer lets a success, which deletes the window, be checked as null.
        QPointer<w_zc> w = open_login();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        w->sle_1->setText(user);
        w->sle_2->setText(pass);
        QTest::mouseClick(w->cb_1, Qt::LeftButton);
        testkit::settle();
        QCOMPARE(g_username, name);
        auto *frame = window_ref_as<w_main>(QStringLiteral("w_main"));
        if (!ok) {
            QCOMPARE(boxes.calls.size(), 1);
            QCOMPARE(boxes.calls.first().title, QStringLiteral("登录失败!"));
            QCOMPARE(boxes.calls.first().text, QStringLiteral("用户登录口令错误!"));
            QVERIFY(!frame);
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->sle_1->text(), user);
            QCOMPARE(w->sle_2->text(), QString());
            QCOMPARE(w->focusWidget(), w->sle_2);
            return;
        }
        QVERIFY(boxes.calls.isEmpty());
        QVERIFY(!w);
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(g_zybh, user);
        QCOMPARE(g_qxbh, qxbh);
        QCOMPARE(frame->windowTitle(), QStringLiteral("工程项目管理系统 ----  · "));
        QVERIFY(frame->iuo_czy);
        QCOMPARE(frame->iuo_czy->text(), QStringLiteral("当前操作员:") + name);
        QCOMPARE(frame->iuo_czy->parentWidget(), frame->statusBar());
        // Both sides are cast to QWidget pointers so that QCOMPARE compares values of one type.
        QCOMPARE(static_cast<QWidget *>(gw_mdi.data()), static_cast<QWidget *>(frame));
    }

    // Opening the window inserts the sys row with a name, NULL in the four columns in between, and
    // a password. unit_depth 0 together with reading the file directly backs the claim that the
    // row was committed. Opening the window again still leaves one such row.
    void built_in_account_is_added_once_and_committed()
    {
        QVERIFY(open_login());
        const QVariantList row = testkit::read_row(
            m_file, QStringLiteral("SELECT zyxm, gzzbh, csrq, zyxb, czqx, pass FROM xt_zymd WHERE zybh = 'sys'"));
        QCOMPARE(row.size(), 6);
        QCOMPARE(row.at(0).toString(), QStringLiteral("系统管理员"));
        for (int i = 1; i < 5; ++i)
            QVERIFY(row.at(i).isNull());
        QCOMPARE(row.at(5).toString(), QStringLiteral("qoruv"));
        QCOMPARE(sqlca.unit_depth(), 0);
        close_window(QStringLiteral("w_zc"));
        testkit::settle();
        QVERIFY(open_window(QStringLiteral("w_zc")));
        QCOMPARE(testkit::read_row(m_file, QStringLiteral("SELECT count(*) FROM xt_zymd WHERE zybh = 'sys'"))
                     .value(0).toInt(), 1);
    }

    // No open_login here, so the table starts empty. The trigger makes the sys insert fail; one
    // box reports it, with the database's message appended, and the table stays empty with
    // unit_depth back to 0.
    void a_refused_built_in_account_is_reported()
    {
        m_file = testkit::make_database(m_dir.filePath(QString::number(++m_count)));
        QVERIFY(!m_file.isEmpty() && testkit::start_session(m_file));
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TRIGGER refuse_sys BEFORE INSERT ON xt_zymd "
                                          "BEGIN SELECT RAISE(ABORT, 'no new accounts'); END")));
        testkit::BoxRecorder boxes;
        QVERIFY(open_window(QStringLiteral("w_zc")));
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("错误"));
        QVERIFY(boxes.calls.first().text.startsWith(QStringLiteral("系统管理员账户没有保存: ")));
        QVERIFY(boxes.calls.first().text.contains(QStringLiteral("no new accounts")));
        QCOMPARE(sqlca.unit_depth(), 0);
        QCOMPARE(testkit::read_row(m_file, QStringLiteral("SELECT count(*) FROM xt_zymd")).value(0).toInt(), 0);
    }

    // Both fields arrive filled, since one click alone logs in as 02, and focus starts on the user
    // number.
    void prefilled_fields_log_in_with_a_click()
    {
        w_zc *w = open_login();
        QVERIFY(w);
        QCOMPARE(w->sle_1->text(), QStringLiteral("02"));
        QCOMPARE(w->focusWidget(), w->sle_1);
        QTest::mouseClick(w->cb_1, Qt::LeftButton);
        testkit::settle();
        QCOMPARE(g_zybh, QStringLiteral("02"));
        QVERIFY(window_ref(QStringLiteral("w_main")));
    }

    // Return in the user number moves on to the password and clears it. The keypad Enter in the
    // password logs in, so both keys are checked.
    void enter_moves_on_and_logs_in()
    {
        w_zc *w = open_login();
        QVERIFY(w);
        w->sle_1->setFocus();
        w->sle_1->selectAll();
        QTest::keyClicks(w->sle_1, QStringLiteral("sys"));
        QTest::keyClick(w->sle_1, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->sle_2);
        QCOMPARE(w->sle_2->text(), QString());   // the pre-filled text is gone
        QTest::keyClicks(w->sle_2, QStringLiteral("qoruv"));
        QTest::keyClick(w->sle_2, Qt::Key_Enter);
        testkit::settle();
        QCOMPARE(g_username, QStringLiteral("系统管理员"));
        auto *frame = window_ref_as<w_main>(QStringLiteral("w_main"));
        QVERIFY(frame);
        QCOMPARE(frame->iuo_czy->text(), QStringLiteral("当前操作员:系统管理员"));
    }

    // Exactly one failure box means that Return on the focused button runs the log-in only once.
    void enter_on_the_log_in_button_runs_it_once()
    {
        w_zc *w = open_login();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        w->sle_2->setFocus();
        QTest::keyClicks(w->sle_2, QStringLiteral("wrong"));
        w->cb_1->setFocus();
        QTest::keyClick(w->cb_1, Qt::Key_Return);
        testkit::settle();
        QCOMPARE(boxes.calls.size(), 1);
    }

    // Up and Down cycle through sle_1, sle_2 and cb_1 and wrap at both ends. cb_2 and cb_3 are
    // outside that cycle and keep focus.
    void arrow_keys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("down from user number") << "sle_1" << int(Qt::Key_Down) << "sle_2";
        QTest::newRow("down from password") << "sle_2" << int(Qt::Key_Down) << "cb_1";
        QTest::newRow("down from log-in button") << "cb_1" << int(Qt::Key_Down) << "sle_1";
        QTest::newRow("up from user number") << "sle_1" << int(Qt::Key_Up) << "cb_1";
        QTest::newRow("up from password") << "sle_2" << int(Qt::Key_Up) << "sle_1";
        QTest::newRow("up from log-in button") << "cb_1" << int(Qt::Key_Up) << "sle_2";
        QTest::newRow("up on back button") << "cb_2" << int(Qt::Key_Up) << "cb_2";
        QTest::newRow("down on change-password button") << "cb_3" << int(Qt::Key_Down) << "cb_3";
    }
    void arrow_keys()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        w_zc *w = open_login();
        QVERIFY(w);
        const QHash<QString, QWidget *> controls{{"sle_1", w->sle_1}, {"sle_2", w->sle_2},
                                                 {"cb_1", w->cb_1},   {"cb_2", w->cb_2},
                                                 {"cb_3", w->cb_3}};
        // The map lets data rows name controls as strings.
        controls.value(from)->setFocus();
        QTest::keyClick(controls.value(from), Qt::Key(key));
        QCOMPARE(w->focusWidget(), controls.value(to));
    }

    // Tab goes sle_1, sle_2, cb_1, cb_2, cb_3. The password is cleared each time it gets focus,
    // both by Tab and by the final click, which clears the typed "abc".
    void tab_order_and_focus_clears_the_password()
    {
        w_zc *w = open_login();
        QVERIFY(w);
        w->sle_1->setFocus();
        QTest::keyClick(w->sle_1, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->sle_2);
        QCOMPARE(w->sle_2->text(), QString());
        QTest::keyClicks(w->sle_2, QStringLiteral("abc"));
        QTest::keyClick(w->sle_2, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->cb_1);
        QTest::keyClick(w->cb_1, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->cb_2);
        QTest::keyClick(w->cb_2, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->cb_3);
        QTest::mouseClick(w->sle_2, Qt::LeftButton);
        QCOMPARE(w->sle_2->text(), QString());
    }

    void escape_and_back_close_without_logging_in_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("back button") << false;
    }
    // Both ways delete w_zc, open no frame and leave g_username at its value before log-in.
    void escape_and_back_close_without_logging_in()
    {
        QFETCH(bool, escape);
        QPointer<w_zc> w = open_login();
        QVERIFY(w);
        if (escape)
            QTest::keyClick(w->sle_2, Qt::Key_Escape);
        else
            QTest::mouseClick(w->cb_2, Qt::LeftButton);
        testkit::settle();
        QVERIFY(!w);
        QVERIFY(!window_ref(QStringLiteral("w_main")));
        QCOMPARE(g_username, QStringLiteral("登陆人"));
    }

    // Clicking cb_3 opens w_gkl modally. On return, the log-in window must still be shown, with
    // the user number it had.
    void change_password_returns_to_the_fields_as_they_were()
    {
        QPointer<w_zc> w = open_login();
        QVERIFY(w);
        w->sle_1->setText(QStringLiteral("u1"));
        bool seen = false;
        bool closed = false;
        QTest::mouseClick(w->cb_3, Qt::LeftButton);
        // The click is posted; this looks until the modal dialog is up.
        QTimer poll;
        // The timer keeps firing while the modal dialog runs, so this lambda can find the dialog
        // and act on it.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = window_ref_as<w_gkl>(QStringLiteral("w_gkl"));
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            seen = dialog->isModal();
            QTest::keyClick(dialog->sle_1, Qt::Key_Escape);
            // Esc alone must hide the dialog; the reject after it is only a backstop.
            closed = !dialog->isVisible();
            dialog->reject();   // never leave the test waiting on the dialog
        });
        // An interval of 0 fires on every pass of the event loop until the dialog appears.
        poll.start(0);
        testkit::settle();
        QVERIFY(seen);
        QVERIFY(closed);
        QVERIFY(w && w->isVisible());
        QVERIFY(!window_ref(QStringLiteral("w_gkl")));
        QCOMPARE(w->sle_1->text(), QStringLiteral("u1"));
    }
};

TUVO_TEST(TestLogin);
#include "tst_login.moc"
