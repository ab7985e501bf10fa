/*
 * Runs one path through the real windows: the manager logs in, adds account 01 on the account
 * sheet, sets two items on the rights sheet's tree and saves. The session is then restarted twice
 * on the same database file, once to log in as the new user and once as the manager. UsersSession
 * keeps the temporary database and working directory across restarts, and users_ui drives menus,
 * toolbar buttons and cells as a user would.
 */
#include "test_registry.h"
#include "u_tv.h"
#include "users_fixture.h"
#include "w_szqx.h"
#include "w_xt_czrygl.h"

// A manager's road: "sys" makes an account and grants it two menu items; after a restart
// the new user logs in to exactly those items and the help menu.
class TestUsersRoad : public QObject {
    Q_OBJECT

private slots:
    void manager_grants_and_user_sees_exactly_that()
    {
        UsersSession s;
        QVERIFY(s.begin());
        w_main *frame = users_ui::log_in(u"sys"_qs, u"qoruv"_qs);
        QVERIFY(frame);
        QVERIFY(users_ui::visible_menu(frame).contains(u"权限管理/账户管理"_qs));
        QVERIFY(users_ui::visible_menu(frame).contains(u"权限管理/权限管理"_qs));
        // Records every message box from here on; the save further down must raise none.
        testkit::BoxRecorder boxes;

        // The account.
        auto *accounts = qobject_cast<w_xt_czrygl *>(
            users_ui::choose(frame, {u"权限管理"_qs, u"账户管理"_qs}, u"w_xt_czrygl"_qs));
        QVERIFY(accounts);
        QVERIFY(users_ui::click_button(frame, u"添加"_qs));
        // Row 1 of the new account gets its number, name and password, each typed into the cell's
        // editor.
        QVERIFY(users_ui::type_into(accounts->dw_1, 1, u"zybh"_qs, u"01"_qs));
        QVERIFY(users_ui::type_into(accounts->dw_1, 1, u"zyxm"_qs, u"张三"_qs));
        QVERIFY(users_ui::type_into(accounts->dw_1, 1, u"pass"_qs, u"pw01"_qs));
        QVERIFY(users_ui::click_button(frame, u"存储"_qs));
        QVERIFY(users_ui::click_button(frame, u"关闭窗口"_qs));
        // Closing the sheet removes it from the window registry.
        QVERIFY(!window_ref(u"w_xt_czrygl"_qs));

        // Its rights: 项目管理 and 企业流水.
        auto *rights = qobject_cast<w_szqx *>(
            users_ui::choose(frame, {u"权限管理"_qs, u"权限管理"_qs}, u"w_szqx"_qs));
        QVERIFY(rights);
        // The rights sheet opens on the account just made.
        QCOMPARE(rights->dw_1->get_item_string(rights->dw_1->get_row(), u"zybh"_qs), u"01"_qs);
        for (const char *cls : {"m_ywbl", "m_qyls"}) {
            const long h = w_szqx::get_tv_handle(rights->tv_1, QString::fromLatin1(cls));
            const QRect r = rights->tv_1->state_icon_rect(h);
            QVERIFY(r.isValid());
            // Clicking the centre of an item's state icon sets it to state 2.
            QTest::mouseClick(rights->tv_1->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(rights->tv_1->state_of(h), 2);
        }
        QVERIFY(users_ui::click_button(frame, u"存储"_qs));
        QCOMPARE(boxes.calls.size(), 0);
        // Read on a separate connection, so it shows what was stored: one usable row for each
        // granted item.
        QCOMPARE(s.count(u"SELECT count(*) FROM user_menu WHERE userid = '01' AND useable = 'yes'"_qs), 2);

        // The program again, and the new user.
        QVERIFY(s.restart());
        frame = users_ui::log_in(u"01"_qs, u"pw01"_qs);
        QVERIFY(frame);
        QCOMPARE(g_username, u"张三"_qs);
        // The exact list, in order: the two granted items and the help menu, and nothing else.
        QCOMPARE(users_ui::visible_menu(frame),
                 QStringList({u"项目管理"_qs, u"企业流水"_qs, u"帮助"_qs, u"帮助/帮助"_qs, u"帮助/关于"_qs}));
        QVERIFY(!users_ui::menu_action(frame, {u"权限管理"_qs}));

        // The manager still sees the rights menu.
        QVERIFY(s.restart());
        frame = users_ui::log_in(u"sys"_qs, u"qoruv"_qs);
        QVERIFY(frame);
        QVERIFY(users_ui::menu_action(frame, {u"权限管理"_qs, u"账户管理"_qs}));
        QVERIFY(users_ui::menu_action(frame, {u"权限管理"_qs, u"权限管理"_qs}));
    }
};

TUVO_TEST(TestUsersRoad);
#include "tst_users_road.moc"
