/*
 * Tests the account sheet w_xt_czrygl by logging in, opening it under 权限管理 and driving it through
 * the frame's toolbar buttons and the list's cells, each test seeding xt_zymd and user_menu
 * directly through a fresh UsersSession made in init(). A BoxRecorder captures the message boxes
 * each step raises and, where answers are set, replies to them, so a test checks both what was
 * shown and what reached the database. The cases cover listing, saved defaults, refused user
 * numbers, the guard on the last manager, rights rows that follow their account, saves that fail
 * as a whole, the close question and the step links to the rights sheet.
 */
#include "menu_item.h"
#include "test_registry.h"
#include "users_fixture.h"
#include "w_xt_czrygl.h"

// The account sheet, driven through the frame's toolbar and the list's cells.
class TestAccountSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<UsersSession> m_s;
    // Set by open_accounts(); add_row, delete_row and every toolbar click use it, so
    // open_accounts() must be called before them.
    w_main *m_frame = nullptr;

    // Logs in, by default as the built-in sys account, and picks 账户管理 under 权限管理; returns null
    // when the login fails or the picked window is not a w_xt_czrygl.
    w_xt_czrygl *open_accounts(const QString &zybh = u"sys"_qs, const QString &pass = u"qoruv"_qs)
    {
        m_frame = users_ui::log_in(zybh, pass);
        if (!m_frame)
            return nullptr;
        return qobject_cast<w_xt_czrygl *>(
            users_ui::choose(m_frame, {u"权限管理"_qs, u"账户管理"_qs}, u"w_xt_czrygl"_qs));
    }
    bool add_account(const char *zybh, const QVariant &czqx = 9)
    {
        // The other columns are fixed: name 某人, zyxb 1, password 'p'; a null czqx is stored as
        // NULL.
        return m_s->run(u"INSERT INTO xt_zymd (zybh, zyxm, zyxb, czqx, pass) VALUES (?, '某人', 1, ?, 'p')"_qs,
                        {QString::fromLatin1(zybh), czqx});
    }
    bool add_right(const QString &user, const QString &cls)
    {
        // Empty menu and item names, useable 'yes'.
        return m_s->run(u"INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable)"
                        " VALUES (?, '', ?, '', 'yes')"_qs, {user, cls});
    }
    // sys is left out of the count because the sheet never lists it.
    int accounts() { return m_s->count(u"SELECT count(*) FROM xt_zymd WHERE zybh <> 'sys'"_qs); }
    int rights_of(const QString &user)
    {
        return m_s->count(u"SELECT count(*) FROM user_menu WHERE userid = ?"_qs, {user});
    }
    // Returns the 1-based list row whose zybh matches, or 0 when no row does.
    static int row_of(ListControl *dw, const QString &zybh)
    {
        for (int r = 1; r <= dw->row_count(); ++r)
            if (dw->get_item_string(r, u"zybh"_qs) == zybh)
                return r;
        return 0;
    }
    // A new row typed in: user number, then name; the rest stays as the row starts.
    void add_row(w_xt_czrygl *w, const QString &zybh, const QString &zyxm)
    {
        // 添加 appends a row and puts the cursor on its zybh cell; the two checks below hold that
        // before anything is typed.
        QVERIFY(users_ui::click_button(m_frame, u"添加"_qs));
        const int row = w->dw_1->row_count();
        QCOMPARE(w->dw_1->get_row(), row);
        QCOMPARE(w->dw_1->get_column_name(), u"zybh"_qs);
        // An empty zybh is left untyped, which is how the empty-number refusal is reached.
        if (!zybh.isEmpty())
            QVERIFY(users_ui::type_into(w->dw_1, row, u"zybh"_qs, zybh));
        QVERIFY(users_ui::type_into(w->dw_1, row, u"zyxm"_qs, zyxm));
        // accept_text() commits the last typed cell into the row before the caller saves.
        w->dw_1->accept_text();
    }
    // Makes the row current so the toolbar's 删除 acts on it; the delete question it raises counts
    // as one recorded box.
    bool delete_row(w_xt_czrygl *w, int row)
    {
        w->dw_1->scroll_to_row(row);
        return users_ui::click_button(m_frame, u"删除"_qs);
    }

private slots:
    void init()
    {
        // A fresh session for each test function and data row, so no seeded or saved rows carry
        // over.
        m_s = std::make_unique<UsersSession>();
        QVERIFY(m_s->begin());
    }
    void cleanup() { m_s.reset(); }

    void opens_editable_with_its_buttons()
    {
        QVERIFY(add_account("01"));
        QVERIFY(add_account("02"));
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u"账户管理"_qs);
        QCOMPARE(w->dw_1->row_count(), 2);   // sys is not listed
        // With two accounts listed, compute_1 reads 2 on row 2.
        QCOMPARE(w->dw_1->get_item(2, u"compute_1"_qs).toInt(), 2);
        // The password is shown as five asterisks whatever its length; the stored one here, 'p',
        // has a single character.
        QCOMPARE(w->dw_1->store()->display_text(1, u"pass"_qs), u"*****"_qs);
        QVERIFY(!w->dw_1->is_read_only());
        QCOMPARE(g_datawindow.data(), w->dw_1);
        QStringList shown = users_ui::shown_buttons(m_frame);
        // Empty entries are dropped so only named buttons and their order are compared.
        shown.removeAll(QString());
        QCOMPARE(shown, QStringList({u"<<<<<"_qs, u"添加"_qs, u"删除"_qs, u"存储"_qs,
                              u"刷新"_qs, u"更改"_qs, u">>>>>"_qs, u"帮助"_qs, u"关闭窗口"_qs}));
    }

    void added_account_is_saved_with_its_defaults()
    {
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        // Made before add_row so that any box raised while adding counts too.
        testkit::BoxRecorder boxes;
        add_row(w, u"01"_qs, u"张三"_qs);
        QLineEdit *pass = users_ui::type_into(w->dw_1, 1, u"pass"_qs, u"abc"_qs);
        QVERIFY(pass);
        QCOMPARE(pass->echoMode(), QLineEdit::Password);
        // Only the password column hides what is typed.
        QLineEdit *name = users_ui::type_into(w->dw_1, 1, u"zyxm"_qs, u"张三"_qs);
        QVERIFY(name);
        QCOMPARE(name->echoMode(), QLineEdit::Normal);
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        // No box at all: the save raised neither a warning nor a question.
        QCOMPARE(boxes.calls.size(), 0);
        // Columns left untouched get their defaults: zyxb 1, czqx 9, gzzbh and csrq NULL.
        const QVariantList row = testkit::read_row(
            m_s->file, u"SELECT zyxm, zyxb, czqx, gzzbh, pass, csrq FROM xt_zymd WHERE zybh = '01'"_qs);
        QCOMPARE(row.size(), 6);
        QCOMPARE(row[0].toString(), u"张三"_qs);
        QCOMPARE(row[1].toInt(), 1);
        QCOMPARE(row[2].toInt(), 9);
        QVERIFY(row[3].isNull());
        QCOMPARE(row[4].toString(), u"abc"_qs);
        QVERIFY(row[5].isNull());
        // A successful save turns the list read-only with no changes pending.
        QVERIFY(w->dw_1->is_read_only());
        QCOMPARE(w->dw_1->modified_count(), 0);
    }

    void bad_user_numbers_are_refused_data()
    {
        QTest::addColumn<QString>("zybh");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "人员编号不得为空！";
        QTest::newRow("duplicate") << "01" << "人员编号“01”已经存在，不得重复！";
        // The trailing blank is not part of the comparison: '01 ' is refused as a duplicate of 01,
        // and the message names it as “01”.
        QTest::newRow("duplicate with a blank after it") << "01 " << "人员编号“01”已经存在，不得重复！";
        QTest::newRow("built-in account") << "sys" << "人员编号“sys”是系统管理员的编号，不得使用！";
    }
    void bad_user_numbers_are_refused()
    {
        QFETCH(QString, zybh);
        QFETCH(QString, message);
        QVERIFY(add_account("01"));
        QVERIFY(add_right(u"01"_qs, u"m_1"_qs));
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        // The new row goes in as row 2, below the seeded 01.
        add_row(w, zybh, u"王五"_qs);
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QVERIFY(!boxes.calls.isEmpty());
        QCOMPARE(boxes.calls.first().text, message);
        // The refusal stops the whole save: the seeded account and its one rights row stay as they
        // were.
        QCOMPARE(accounts(), 1);
        QCOMPARE(rights_of(u"01"_qs), 1);
        // The row stays for the user to correct.
        QCOMPARE(w->dw_1->row_count(), 2);
        QVERIFY(!w->dw_1->is_read_only());
    }

    void leading_blank_is_refused_while_typing()
    {
        QVERIFY(add_account("01"));
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        QVERIFY(users_ui::type_into(w->dw_1, 1, u"zybh"_qs, u" 9"_qs));
        // accept_text() gives -1 when the check refuses the value and 1 when it takes it; a
        // refused value leaves the cell at its old 01.
        QCOMPARE(w->dw_1->accept_text(), -1);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, u"提示信"_qs);
        QCOMPARE(boxes.calls.first().text, u"人员编号不得以空格开头！"_qs);
        QCOMPARE(w->dw_1->get_item_string(1, u"zybh"_qs), u"01"_qs);
        // A blank inside or at the end is taken.
        QVERIFY(users_ui::type_into(w->dw_1, 1, u"zybh"_qs, u"0 1"_qs));
        QCOMPARE(w->dw_1->accept_text(), 1);
        QCOMPARE(w->dw_1->get_item_string(1, u"zybh"_qs), u"0 1"_qs);
    }

    void last_manager_cannot_be_deleted()
    {
        QVERIFY(add_account("01"));
        QVERIFY(add_account("02"));
        // 01 and 02 carry level 9 and 03 none, so deleting 03 and 01 passes and leaves 02 as the
        // last account with a level.
        QVERIFY(add_account("03", QVariant()));   // no level: no guard
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        QVERIFY(delete_row(w, row_of(w->dw_1, u"03"_qs)));
        QVERIFY(delete_row(w, row_of(w->dw_1, u"01"_qs)));
        QCOMPARE(boxes.calls.size(), 2);   // the toolbar's question each time, answered yes
        QCOMPARE(boxes.calls[0].text, u"您确实要清除指定信息吗"_qs);
        QCOMPARE(w->dw_1->row_count(), 1);
        // Deleting 02 first asks the toolbar's question (box 3), then is refused (box 4), and the
        // row stays listed.
        QVERIFY(delete_row(w, 1));
        QCOMPARE(boxes.calls.size(), 4);
        QCOMPARE(boxes.calls[3].text, u"系统建议至少应保留一位系统管理员"_qs);
        QCOMPARE(w->dw_1->row_count(), 1);
        // The save writes only the two allowed deletions, leaving 02 alone.
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(accounts(), 1);
        QCOMPARE(m_s->count(u"SELECT count(*) FROM xt_zymd WHERE zybh = '02'"_qs), 1);
    }

    // Rights belong to their account: deleted with it, moved with its number, and never
    // inherited by a new account that takes an old number.
    void rights_rows_follow_their_account()
    {
        // Before the save: 01 is deleted, 02 is renumbered 01, 03 is renumbered 02, and a new 05
        // is added. After it, 01 holds old 02's m_2 and m_3, 02 holds old 03's m_4, old 01's m_1
        // is gone, and the stray 05 row is removed rather than passed to the new 05: three rows in
        // all.
        QVERIFY(add_account("01"));
        QVERIFY(add_account("02"));
        QVERIFY(add_account("03"));
        QVERIFY(add_right(u"01"_qs, u"m_1"_qs));
        QVERIFY(add_right(u"02"_qs, u"m_2"_qs));
        QVERIFY(add_right(u"02"_qs, u"m_3"_qs));
        QVERIFY(add_right(u"03"_qs, u"m_4"_qs));
        QVERIFY(add_right(u"05"_qs, u"m_5"_qs));   // left behind by an account long gone
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        QVERIFY(delete_row(w, row_of(w->dw_1, u"01"_qs)));
        // 02 takes number 01, and 03 takes 02: the rows move along the chain.
        QVERIFY(users_ui::type_into(w->dw_1, row_of(w->dw_1, u"02"_qs), u"zybh"_qs, u"01"_qs));
        w->dw_1->accept_text();
        QVERIFY(users_ui::type_into(w->dw_1, row_of(w->dw_1, u"03"_qs), u"zybh"_qs, u"02"_qs));
        w->dw_1->accept_text();
        add_row(w, u"05"_qs, u"新人"_qs);
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(boxes.calls.size(), 1);   // the delete question only
        QCOMPARE(m_s->count(u"SELECT count(*) FROM user_menu WHERE userid = '01' AND item_class IN ('m_2', 'm_3')"_qs), 2);
        QCOMPARE(rights_of(u"01"_qs), 2);
        QCOMPARE(m_s->count(u"SELECT count(*) FROM user_menu WHERE userid = '02' AND item_class = 'm_4'"_qs), 1);
        QCOMPARE(rights_of(u"02"_qs), 1);
        QCOMPARE(rights_of(u"03"_qs), 0);
        QCOMPARE(rights_of(u"05"_qs), 0);
        QCOMPARE(m_s->count(u"SELECT count(*) FROM user_menu"_qs), 3);
    }

    // The account and its rights rows are one save: when one part is refused, neither changes.
    void failing_save_keeps_accounts_and_rights()
    {
        QVERIFY(add_account("01"));
        QVERIFY(add_account("02"));
        QVERIFY(add_right(u"01"_qs, u"m_1"_qs));
        // Every delete from user_menu aborts, so the rights part of the save fails and the account
        // deletion saved with it must roll back too.
        QVERIFY(m_s->run(u"CREATE TRIGGER refuse BEFORE DELETE ON user_menu"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END"_qs));
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        QVERIFY(delete_row(w, row_of(w->dw_1, u"01"_qs)));
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(boxes.calls.size(), 2);
        QCOMPARE(boxes.calls[1].title, u"警告"_qs);
        // The warning ends with the database's own message, 'refused', after a newline.
        QCOMPARE(boxes.calls[1].text, u"存储失败! ,请检查输入的关键数据是否正确\nrefused"_qs);
        QCOMPARE(accounts(), 2);
        QCOMPARE(rights_of(u"01"_qs), 1);
        QCOMPARE(w->dw_1->deleted_count(), 1);   // kept for another try
        QVERIFY(m_s->run(u"DROP TRIGGER refuse"_qs));
        // The same pending deletion, saved once the trigger is gone: the account and its rights
        // row go, and nothing is left pending.
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(accounts(), 1);
        QCOMPARE(rights_of(u"01"_qs), 0);
        QCOMPARE(w->dw_1->deleted_count(), 0);
    }

    void discard_and_modify()
    {
        QVERIFY(add_account("01"));
        QVERIFY(add_account("02"));
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        QVERIFY(delete_row(w, 1));
        QCOMPARE(w->dw_1->row_count(), 1);
        // 刷新 reloads from the database, bringing back the deleted row and leaving the list
        // read-only.
        QVERIFY(users_ui::click_button(m_frame, u"刷新"_qs));
        QCOMPARE(w->dw_1->row_count(), 2);
        QVERIFY(w->dw_1->is_read_only());
        QVERIFY(users_ui::click_button(m_frame, u"更改"_qs));
        QVERIFY(!w->dw_1->is_read_only());
        // 更改 made the list editable; a save with nothing changed raises no box and makes it
        // read-only again, so the one box recorded is the delete question.
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));   // nothing changed
        QVERIFY(w->dw_1->is_read_only());
        QCOMPARE(boxes.calls.size(), 1);
    }

    void close_question_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");       // 1 yes, 2 no, 3 cancel
        QTest::addColumn<bool>("save_fails");
        // How many boxes the close raises: none when nothing changed, the question alone, or the
        // question then the save's warning.
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("stays_open");
        QTest::addColumn<int>("stored");       // accounts in the database afterwards
        QTest::newRow("no change") << false << 1 << false << 0 << false << 1;
        QTest::newRow("yes") << true << 1 << false << 1 << false << 2;
        QTest::newRow("no") << true << 2 << false << 1 << false << 1;
        QTest::newRow("cancel") << true << 3 << false << 1 << true << 1;
        // Yes with a failing save keeps the sheet open and stores nothing.
        QTest::newRow("yes, save fails") << true << 1 << true << 2 << true << 1;
    }
    void close_question()
    {
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(bool, save_fails);
        QFETCH(int, boxes);
        QFETCH(bool, stays_open);
        QFETCH(int, stored);
        QVERIFY(add_account("01"));
        if (save_fails)
            QVERIFY(m_s->run(u"CREATE TRIGGER refuse BEFORE INSERT ON xt_zymd"
                             " WHEN NEW.zybh <> 'sys' BEGIN SELECT RAISE(ABORT, 'refused'); END"_qs));
        w_xt_czrygl *w = open_accounts();
        QVERIFY(w);
        if (change)
            add_row(w, u"02"_qs, u"赵六"_qs);
        testkit::BoxRecorder recorder;
        recorder.answers = {answer};
        QVERIFY(users_ui::click_button(m_frame, u"关闭窗口"_qs));
        QCOMPARE(recorder.calls.size(), boxes);
        if (boxes > 0) {
            const MessageBoxCall &q = recorder.calls.first();
            QCOMPARE(q.title, u"提示信息"_qs);
            QCOMPARE(q.text, u"当前窗口中数据已经改变，是否存储?"_qs);
            QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
            QCOMPARE(q.icon, MsgIcon::Question);
        }
        if (save_fails)
            QCOMPARE(recorder.calls.last().text, u"存储失败! ,请检查输入的关键数据是否正确\nrefused"_qs);
        // window_ref finds an open sheet by its name, null once it has closed.
        QCOMPARE(window_ref(u"w_xt_czrygl"_qs) != nullptr, stays_open);
        QCOMPARE(accounts(), stored);
        if (!stays_open)   // closing hid the sheet's buttons
            QVERIFY(!users_ui::shown_buttons(m_frame).contains(u"添加"_qs));
    }

    void step_links_need_the_right_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::newRow("sys holds no rows") << false;
        QTest::newRow("user granted 权限管理") << true;
    }
    // Going back from the account sheet always says there is no step before it; going on opens the
    // rights sheet only for a user allowed it, so sys, who holds no rights rows, is refused and
    // stays where it was.
    void step_links_need_the_right()
    {
        QFETCH(bool, granted);
        QString user = u"sys"_qs, pass = u"qoruv"_qs;
        if (granted) {
            QVERIFY(add_account("01"));
            // 01 gets rights rows for m_xtwh, m_zhgl and m_qxgl, enough to open the account sheet
            // and go on from it.
            for (const char *cls : {"m_xtwh", "m_zhgl", "m_qxgl"})
                QVERIFY(add_right(u"01"_qs, QString::fromLatin1(cls)));
            user = u"01"_qs;
            pass = u"p"_qs;
        }
        w_xt_czrygl *w = open_accounts(user, pass);
        QVERIFY(w);
        testkit::BoxRecorder boxes;
        m_main->find(u"m_com10"_qs)->clicked();   // previous step
        testkit::settle();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].text, u"没有上一步工作"_qs);
        m_main->find(u"m_com11"_qs)->clicked();   // next step
        testkit::settle();
        if (!granted) {
            QCOMPARE(boxes.calls.size(), 2);
            QCOMPARE(boxes.calls[1].title, u"提示"_qs);
            QCOMPARE(boxes.calls[1].text, u"对不起，您没有相应的操作权限\r\n下一步工作是<权限管理>"_qs);
            QVERIFY(window_ref(u"w_xt_czrygl"_qs));
            QVERIFY(!window_ref(u"w_szqx"_qs));
            return;
        }
        QCOMPARE(boxes.calls.size(), 1);
        // Going on closes the account sheet and opens the rights sheet in its place.
        QVERIFY(!window_ref(u"w_xt_czrygl"_qs));
        QVERIFY(window_ref(u"w_szqx"_qs));
        // And back again from the rights sheet.
        m_main->find(u"m_com10"_qs)->clicked();
        testkit::settle();
        QVERIFY(window_ref(u"w_xt_czrygl"_qs));
        QVERIFY(!window_ref(u"w_szqx"_qs));
    }
};

TUVO_TEST(TestAccountSheet);
#include "tst_account_sheet.moc"
