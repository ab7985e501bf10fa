/*
 * Tests the change-password dialog w_gkl: the inputs it accepts, its refusals and their boxes,
 * what it writes to xt_zymd, the focus moves of its keys, and that a change outlasts a new
 * session. make_accounts gives each test a fresh file where u1 holds "Abc" and u2 a NULL password.
 * stored reads a password straight from the file, and fill sets the four fields: user number, old
 * password, new password and its repeat. Some tests click cb_1 on a shown dialog and settle, while
 * others call cb_1_clicked directly. BoxRecorder catches the boxes, and cleanup ends the session.
 */
#include "app_testkit.h"
#include "globals.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "w_gkl.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TestPassword : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the current database, kept so that stored can read the file itself.
    QString m_file;
    // Numbers the files so that each test's database is new.
    int m_count = 0;

    // Returns false if the file, the session or either insert fails. Both accounts get rights
    // level 1 from the statement itself.
    bool make_accounts()
    {
        m_file = testkit::make_database(m_dir.filePath(QString::number(++m_count)));
        if (m_file.isEmpty() || !testkit::start_session(m_file))
            return false;
        const QString insert = QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES (?, ?, 1, ?)");
        return sqlca.exec(insert, {QStringLiteral("u1"), QStringLiteral("李四"), QStringLiteral("Abc")})
               && sqlca.exec(insert, {QStringLiteral("u2"), QStringLiteral("王五"), QVariant()});
    }
    // Returns a QVariant so that NULL stays apart from an empty string. An unmatched user number
    // gives an empty row, and value(0) of that row is an invalid QVariant.
    QVariant stored(const QString &zybh)
    {
        return testkit::read_row(m_file, QStringLiteral("SELECT pass FROM xt_zymd WHERE zybh = ?"), {zybh}).value(0);
    }
    // Sets the texts directly, with no key events, in the order user, old, new, repeat.
    static void fill(w_gkl &w, const QString &user, const QString &old, const QString &new1, const QString &new2)
    {
        w.sle_1->setText(user);
        w.sle_2->setText(old);
        w.sle_3->setText(new1);
        w.sle_4->setText(new2);
    }

private slots:
    void cleanup() { testkit::end_session(); }

    void change_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("refusal");   // empty: the change is made
        QTest::addColumn<QVariant>("after");     // the stored password afterwards
        const QString wrong = QStringLiteral("用户口令错误!");
        const QString differ = QStringLiteral("两次数入的口令不一致");
        // An empty new password, repeated empty, is accepted and stored as "".
        QTest::newRow("changed") << "u1" << "Abc" << "neu1" << "neu1" << "" << QVariant("neu1");
        QTest::newRow("empty new password") << "u1" << "Abc" << "" << "" << "" << QVariant("");
        // Each wrong-old case gets the same message and leaves u1 at "Abc": another case, a
        // trailing blank, an unknown user, or an account whose stored password is NULL given empty
        // input.
        QTest::newRow("old password in other case") << "u1" << "abc" << "x" << "x" << wrong << QVariant("Abc");
        QTest::newRow("old password with trailing blank") << "u1" << "Abc " << "x" << "x" << wrong << QVariant("Abc");
        QTest::newRow("unknown user") << "zz" << "" << "x" << "x" << wrong << QVariant("Abc");
        QTest::newRow("account without password") << "u2" << "" << "x" << "x" << wrong << QVariant("Abc");
        // The repeat differs only in case, which is enough to be refused, since the two must match
        // exactly.
        QTest::newRow("new passwords differ") << "u1" << "Abc" << "Neu" << "neu" << differ << QVariant("Abc");
        // The fields are one line: a line end or tab that came in with a paste is dropped, so
        // the password stored is one that can be typed and is read the same at log-in.
        QTest::newRow("new password with a line end") << "u1" << "Abc" << "neu1\r\n" << "neu1" << "" << QVariant("neu1");
        QTest::newRow("new password with a tab") << "u1" << "Abc" << "n\teu" << "neu" << "" << QVariant("neu");
        QTest::newRow("new password of two lines") << "u1" << "Abc" << "neu\r\n1" << "neu\r\n1" << "" << QVariant("neu 1");
        // The old password's trailing line end is dropped before the compare, so "Abc\n" matches
        // "Abc".
        QTest::newRow("old password with a line end") << "u1" << "Abc\n" << "x" << "x" << "" << QVariant("x");
    }
    // A success must show no box, accept and hide the dialog, store after, and return unit_depth
    // to 0. A refusal must show one box and keep the dialog shown.
    void change()
    {
        QFETCH(QString, user);
        QFETCH(QString, old);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, refusal);
        QFETCH(QVariant, after);
        QVERIFY(make_accounts());
        testkit::BoxRecorder boxes;
        w_gkl w;
        w.show();
        QApplication::setActiveWindow(&w);
        fill(w, user, old, new1, new2);
        QTest::mouseClick(w.cb_1, Qt::LeftButton);
        testkit::settle();
        if (refusal.isEmpty()) {
            QVERIFY(boxes.calls.isEmpty());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QVERIFY(!w.isVisible());
            QCOMPARE(stored(user), after);
            QCOMPARE(sqlca.unit_depth(), 0);
            return;
        }
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("更改口令失败!"));
        QCOMPARE(boxes.calls.first().text, refusal);
        QVERIFY(w.isVisible());
        // For every refusal row u1 must still hold after and u2 stay NULL, whichever user was
        // named, so a refusal leaves both rows as they were.
        QCOMPARE(stored(QStringLiteral("u1")), after);
        QVERIFY(stored(QStringLiteral("u2")).isNull());
        // A wrong old password clears that field and puts focus on it, while a mismatch keeps both
        // new fields as they were typed.
        if (refusal == QLatin1String("用户口令错误!")) {
            QCOMPARE(w.sle_2->text(), QString());
            QCOMPARE(w.focusWidget(), w.sle_2);
        } else {
            QCOMPARE(w.sle_3->text(), new1);
            QCOMPARE(w.sle_4->text(), new2);
        }
    }

    // After a wrong old password, g_username holds that account's name. The dialog is never shown
    // here; cb_1_clicked is called directly.
    void wrong_old_password_names_the_user()
    {
        QVERIFY(make_accounts());
        testkit::BoxRecorder boxes;
        w_gkl w;
        fill(w, QStringLiteral("u1"), QStringLiteral("bad"), {}, {});
        w.cb_1_clicked();
        QCOMPARE(g_username, QStringLiteral("李四"));
    }

    // The trigger makes the update fail. The refusal box carries the database's message, the
    // dialog stays open, the stored password is unchanged, and unit_depth returns to 0.
    void failed_update_keeps_the_dialog_open()
    {
        QVERIFY(make_accounts());
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TRIGGER no_change BEFORE UPDATE ON xt_zymd "
                                          "BEGIN SELECT RAISE(ABORT, '账户被锁定'); END")));
        testkit::BoxRecorder boxes;
        w_gkl w;
        w.show();
        fill(w, QStringLiteral("u1"), QStringLiteral("Abc"), QStringLiteral("neu"), QStringLiteral("neu"));
        w.cb_1_clicked();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("更改口令失败!"));
        QVERIFY(boxes.calls.first().text.contains(QStringLiteral("账户被锁定")));
        QVERIFY(w.isVisible());
        QCOMPARE(stored(QStringLiteral("u1")), QVariant("Abc"));
        QCOMPARE(sqlca.unit_depth(), 0);
    }

    void new_password_holds_after_a_restart()
    {
        // The inner block destroys the dialog and its recorder before the second session starts.
        QVERIFY(make_accounts());
        {
            testkit::BoxRecorder boxes;
            w_gkl w;
            fill(w, QStringLiteral("u1"), QStringLiteral("Abc"), QStringLiteral("neu"), QStringLiteral("neu"));
            w.cb_1_clicked();
            QVERIFY(boxes.calls.isEmpty());
        }
        // Starting a session again on the same file stands for a new run, so the check below reads
        // the password from the file.
        QVERIFY(testkit::start_session(m_file));   // a new run of the program
        testkit::BoxRecorder boxes;
        // log_in returns null on failure. The old password now gives one box, and the new one
        // succeeds.
        QVERIFY(!testkit::log_in(QStringLiteral("u1"), QStringLiteral("Abc")));
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(testkit::log_in(QStringLiteral("u1"), QStringLiteral("neu")));
    }

    // Return or Enter moves from each field to the next. Up and Down cycle sle_1, sle_2 and cb_1,
    // while the new-password fields keep focus under arrows.
    void keys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("enter: user number to old password") << "sle_1" << int(Qt::Key_Return) << "sle_2";
        QTest::newRow("enter: old to new password") << "sle_2" << int(Qt::Key_Return) << "sle_3";
        QTest::newRow("enter: new to repeated password") << "sle_3" << int(Qt::Key_Enter) << "sle_4";
        QTest::newRow("up from user number") << "sle_1" << int(Qt::Key_Up) << "cb_1";
        QTest::newRow("up from old password") << "sle_2" << int(Qt::Key_Up) << "sle_1";
        QTest::newRow("up from OK") << "cb_1" << int(Qt::Key_Up) << "sle_2";
        QTest::newRow("down from user number") << "sle_1" << int(Qt::Key_Down) << "sle_2";
        QTest::newRow("down from old password") << "sle_2" << int(Qt::Key_Down) << "cb_1";
        QTest::newRow("down from OK") << "cb_1" << int(Qt::Key_Down) << "sle_1";
        QTest::newRow("up in new password") << "sle_3" << int(Qt::Key_Up) << "sle_3";
        QTest::newRow("down in repeated password") << "sle_4" << int(Qt::Key_Down) << "sle_4";
    }
    void keys()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QVERIFY(make_accounts());
        w_gkl w;
        w.show();
        QApplication::setActiveWindow(&w);
        const QHash<QString, QWidget *> controls{{"sle_1", w.sle_1}, {"sle_2", w.sle_2}, {"sle_3", w.sle_3},
                                                 {"sle_4", w.sle_4}, {"cb_1", w.cb_1},   {"cb_2", w.cb_2}};
        controls.value(from)->setFocus();
        QTest::keyClick(controls.value(from), Qt::Key(key));
        QCOMPARE(w.focusWidget(), controls.value(to));
        // No key in these rows closes the dialog.
        QVERIFY(w.isVisible());
    }

    // Typed as a user would, with Return after each field. Return in the repeat submits the
    // dialog, which accepts it and stores "neu".
    void enter_in_repeated_password_changes_it()
    {
        QVERIFY(make_accounts());
        testkit::BoxRecorder boxes;
        w_gkl w;
        w.show();
        QApplication::setActiveWindow(&w);
        w.sle_1->setFocus();
        QTest::keyClicks(w.sle_1, QStringLiteral("u1"));
        QTest::keyClick(w.sle_1, Qt::Key_Return);
        QTest::keyClicks(w.sle_2, QStringLiteral("Abc"));
        QTest::keyClick(w.sle_2, Qt::Key_Return);
        QTest::keyClicks(w.sle_3, QStringLiteral("neu"));
        QTest::keyClick(w.sle_3, Qt::Key_Return);
        QTest::keyClicks(w.sle_4, QStringLiteral("neu"));
        QTest::keyClick(w.sle_4, Qt::Key_Return);
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(stored(QStringLiteral("u1")), QVariant("neu"));
    }

    void escape_and_cancel_write_nothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("cancel button") << false;
    }
    // Esc in the repeat field and the cancel button both reject and hide the dialog, and u1 keeps
    // "Abc".
    void escape_and_cancel_write_nothing()
    {
        QFETCH(bool, escape);
        QVERIFY(make_accounts());
        w_gkl w;
        w.show();
        QApplication::setActiveWindow(&w);
        fill(w, QStringLiteral("u1"), QStringLiteral("Abc"), QStringLiteral("neu"), QStringLiteral("neu"));
        if (escape)
            QTest::keyClick(w.sle_4, Qt::Key_Escape);
        else
            QTest::mouseClick(w.cb_2, Qt::LeftButton);
        testkit::settle();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(stored(QStringLiteral("u1")), QVariant("Abc"));
    }
};

TUVO_TEST(TestPassword);
#include "tst_password.moc"
