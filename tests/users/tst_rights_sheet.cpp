#include "test_registry.h"
#include "u_tv.h"
#include "users_fixture.h"
#include "w_szqx.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

// The rights sheet: the tree built from the template menu, an account's rights shown in it,
// clicks on the state pictures, and the save.
class TestRightsSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<UsersSession> m_s;
    w_main *m_frame = nullptr;

    w_szqx *open_sheet_as_sys()
    {
        m_frame = users_ui::log_in(u"sys"_qs, u"qoruv"_qs);
        if (!m_frame)
            return nullptr;
        return qobject_cast<w_szqx *>(
            users_ui::choose(m_frame, {u"权限管理"_qs, u"权限管理"_qs}, u"w_szqx"_qs));
    }
    bool add_accounts()
    {
        return m_s->run(u"INSERT INTO xt_zymd (zybh, zyxm, zyxb, czqx, pass) VALUES"
                        " ('01', '张三', 1, 9, 'a'), ('02', '李四', 0, 9, 'b')"_qs);
    }
    bool add_right(const QString &user, const QString &cls, const QVariant &useable)
    {
        return m_s->run(u"INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable)"
                        " VALUES (?, '', ?, '', ?)"_qs, {user, cls, useable});
    }
    static long node(w_szqx *w, const char *cls) { return w_szqx::get_tv_handle(w->tv_1, QString::fromLatin1(cls)); }
    static int state(w_szqx *w, const char *cls) { return w->tv_1->state_of(node(w, cls)); }
    static QStringList node_data(u_tv *tv)
    {
        QStringList out;
        u_tv::TreeItem item;
        for (long h = 1; tv->get_item(h, item) == 1; ++h)
            out << item.data.toString();
        return out;
    }
    static void click_state_picture(u_tv *tv, long handle)
    {
        tv->scrollToItem(tv->tree_item(handle));
        const QRect r = tv->state_icon_rect(handle);
        QVERIFY(r.isValid());
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void click_label(u_tv *tv, long handle)
    {
        const QRect r = tv->visualItemRect(tv->tree_item(handle));
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
    }
    int rows_of(const QString &user, const QString &useable = {})
    {
        return useable.isEmpty()
                   ? m_s->count(u"SELECT count(*) FROM user_menu WHERE userid = ?"_qs, {user})
                   : m_s->count(u"SELECT count(*) FROM user_menu WHERE userid = ? AND useable = ?"_qs,
                                {user, useable});
    }

private slots:
    void init()
    {
        m_s = std::make_unique<UsersSession>();
        QVERIFY(m_s->begin());
    }
    void cleanup() { m_s.reset(); }

    void tree_follows_the_template_and_the_profile_data()
    {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<QString>("third");      // data of node 3
        QTest::addColumn<QString>("current");    // data of the selected node
        QTest::newRow("no profile file") << false << "" << 29 << "m_1" << "m_qxgl";
        QTest::newRow("empty value") << true << "" << 29 << "m_1" << "m_qxgl";
        QTest::newRow("materials left out") << true << "#m_1#" << 15 << "m_qyls" << "m_qxgl";
        QTest::newRow("two left out") << true << "#m_1#m_xtwh#" << 12 << "m_qyls" << "m_xmhs";
        QTest::newRow("name without marks") << true << "m_1" << 29 << "m_1" << "m_qxgl";
        QTest::newRow("whole menu left out") << true << "#m_menu#" << 0 << "" << "";
    }
    void tree_follows_the_template_and_the_profile()
    {
        QFETCH(bool, profile);
        QFETCH(QString, value);
        QFETCH(int, nodes);
        QFETCH(QString, third);
        QFETCH(QString, current);
        if (profile)
            m_s->write_profile(value);
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        const QStringList data = node_data(w->tv_1);
        QCOMPARE(data.size(), nodes);
        QCOMPARE(data.value(2), third);
        u_tv::TreeItem item;
        QCOMPARE(w->tv_1->get_item(w->tv_1->current_handle(), item) == 1 ? item.data.toString() : QString(),
                 current);
        if (nodes == 29) {
            QCOMPARE(data, QStringList({u"m_menu"_qs, u"m_ywbl"_qs, u"m_1"_qs, u"m_2"_qs, u"m_3"_qs,
                                        u"m_4"_qs, u"m_5"_qs, u"m_wlfk"_qs, u"m_wldb"_qs, u"m_6"_qs,
                                        u"m_cgrk"_qs, u"m_xsck"_qs, u"m_yfgl"_qs, u"m_ysgl"_qs,
                                        u"m_7"_qs, u"m_8"_qs, u"m_qyls"_qs, u"m_cx"_qs, u"m_htcx"_qs,
                                        u"m_yscx"_qs, u"m_yfcx"_qs, u"m_xmlscx"_qs, u"m_qyyscx"_qs,
                                        u"m_qyyfcx"_qs, u"m_tj"_qs, u"m_xmhs"_qs, u"m_xtwh"_qs,
                                        u"m_zhgl"_qs, u"m_qxgl"_qs}));
            QVERIFY(w->tv_1->get_item(1, item) == 1);
            QCOMPARE(item.label, u"主菜单"_qs);
            QCOMPARE(item.state_picture_index, 0);
            QVERIFY(w->tv_1->get_item(29, item) == 1);
            QCOMPARE(item.label, u"权限管理"_qs);
            QCOMPARE(w->tv_1->find_item(u_tv::ParentTreeItem, 29), node(w, "m_xtwh"));
        }
    }

    // The title bar has the title, the system menu, a minimise and a close box and no
    // maximise box, and the sheet keeps its size; the account sheet beside it may be
    // maximised.
    void title_bar_has_no_maximise_box()
    {
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        auto *sheet = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sheet && sheet->isVisible());
        const Qt::WindowFlags boxes = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                      | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                      | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint
                                      | Qt::WindowShadeButtonHint | Qt::WindowStaysOnTopHint;
        QCOMPARE(sheet->windowFlags() & boxes, Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        QCOMPARE(sheet->windowTitle(), u"权限管理"_qs);
        const auto menu_of = [](QMdiSubWindow *s) {
            QStringList menu;
            for (QAction *a : s->systemMenu()->actions())
                if (a->isVisible() && !a->isSeparator())
                    menu << a->text().remove(QLatin1Char('&'));
            return menu;
        };
        // As the sheet's menu words them (Chinese where Qt's catalogue is installed).
        const auto item = [](const char *text) {
            return QCoreApplication::translate("QMdiSubWindow", text).remove(QLatin1Char('&'));
        };
        QStringList menu = menu_of(sheet);
        // Nor does its menu offer to resize it.
        QVERIFY2(!menu.contains(item("Ma&ximize")) && menu.contains(item("Mi&nimize")) && !menu.contains(item("&Size")),
                 qPrintable(menu.join(u'|')));

        // A double click on the title bar does not maximise it; the border does not resize it.
        const QSize size = sheet->size();
        QCOMPARE(sheet->minimumSize(), size);
        QCOMPARE(sheet->maximumSize(), size);
        const int title = sheet->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sheet);
        QTest::mouseDClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, title / 2));
        testkit::settle();
        QVERIFY(!sheet->isMaximized());
        QCOMPARE(sheet->size(), size);
        sheet->showMinimized();
        testkit::settle();
        QVERIFY(sheet->isMinimized());
        sheet->showNormal();
        testkit::settle();
        QCOMPARE(sheet->size(), size);
        menu = menu_of(sheet);
        QVERIFY2(!menu.contains(item("&Size")), qPrintable(menu.join(u'|')));

        // Opened again from the menu: the same title bar.
        users_ui::choose(m_frame, {u"权限管理"_qs, u"权限管理"_qs}, u"w_szqx"_qs);
        QCOMPARE(sheet->windowFlags() & boxes, Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

        QWidget *accounts = users_ui::choose(m_frame, {u"权限管理"_qs, u"账户管理"_qs}, u"w_xt_czrygl"_qs);
        QVERIFY(accounts);
        auto *other = qobject_cast<QMdiSubWindow *>(accounts->parentWidget());
        QVERIFY(other);
        QVERIFY(other->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(other->windowFlags() & Qt::WindowMinimizeButtonHint);
        menu = menu_of(other);
        QVERIFY2(menu.contains(item("Ma&ximize")) && menu.contains(item("&Size")), qPrintable(menu.join(u'|')));
    }

    // The entries a sheet's system menu offers, as the user sees them: a greyed one in brackets.
    static QStringList system_menu(QMdiSubWindow *sheet)
    {
        QStringList menu;
        for (QAction *a : sheet->systemMenu()->actions())
            if (a->isVisible() && !a->isSeparator()) {
                const QString text = a->text().remove(QLatin1Char('&'));
                menu << (a->isEnabled() ? text : QLatin1Char('(') + text + QLatin1Char(')'));
            }
        return menu;
    }

    // Opened, or made active again, while another sheet is maximised, a sheet without a
    // maximise box keeps its title bar, its size and the system menu it has when opened
    // alone: the area does not maximise it (it would stand title-less in the area's corner
    // under a restore box).
    void no_maximise_box_is_never_maximised_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("window");
        QTest::newRow("权限管理") << QStringList{u"权限管理"_qs, u"权限管理"_qs} << u"w_szqx"_qs;
        QTest::newRow("关于") << QStringList{u"帮助"_qs, u"关于"_qs} << u"w_about"_qs;
    }
    void no_maximise_box_is_never_maximised()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, window);
        m_frame = users_ui::log_in(u"sys"_qs, u"qoruv"_qs);
        QVERIFY(m_frame);
        // Its size when it opens alone.
        QWidget *w = users_ui::choose(m_frame, path, window);
        QVERIFY(w);
        auto *sheet = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sheet && !sheet->isMaximized());
        const QSize size = sheet->size();
        QVERIFY(size.height() > w->height());
        // Its menu then: it may be moved, not restored (it is as it is), nor resized.
        const QStringList menu = system_menu(sheet);
        const auto item = [](const char *text) {
            return QCoreApplication::translate("QMdiSubWindow", text).remove(QLatin1Char('&'));
        };
        QVERIFY2(menu.contains(item("&Move")) && !menu.contains(item("&Restore")) && !menu.contains(item("&Size")),
                 qPrintable(menu.join(u'|')));
        sheet->close();
        testkit::settle();

        QWidget *accounts = users_ui::choose(m_frame, {u"权限管理"_qs, u"账户管理"_qs}, u"w_xt_czrygl"_qs);
        QVERIFY(accounts);
        auto *other = qobject_cast<QMdiSubWindow *>(accounts->parentWidget());
        other->showMaximized();
        testkit::settle();
        QVERIFY(other->isMaximized());

        w = users_ui::choose(m_frame, path, window);
        QVERIFY(w);
        sheet = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QCOMPARE(m_frame->mdi_1->activeSubWindow(), sheet);
        QVERIFY(!sheet->isMaximized());
        QCOMPARE(sheet->size(), size);
        QVERIFY(!(sheet->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(system_menu(sheet).join(u'|'), menu.join(u'|'));

        // The other sheet maximised again, then this one made active.
        m_frame->mdi_1->setActiveSubWindow(other);
        other->showMaximized();
        testkit::settle();
        m_frame->mdi_1->setActiveSubWindow(sheet);
        testkit::settle();
        QVERIFY(!sheet->isMaximized());
        QCOMPARE(sheet->size(), size);
        QCOMPARE(system_menu(sheet).join(u'|'), menu.join(u'|'));
        // The other one stays a sheet the user may maximise.
        other->showMaximized();
        testkit::settle();
        QVERIFY(other->isMaximized());
    }

    void accounts_show_their_stored_rights()
    {
        QVERIFY(add_accounts());
        const QVariant null_text{QMetaType(QMetaType::QString)};
        QVERIFY(add_right(u"01"_qs, u"m_ywbl"_qs, u"yes"_qs));
        QVERIFY(add_right(u"01"_qs, u"m_1"_qs, u"YES"_qs));
        QVERIFY(add_right(u"01"_qs, u"m_2"_qs, null_text));
        QVERIFY(add_right(u"01"_qs, u"m_3"_qs, u"yes "_qs));
        QVERIFY(add_right(u"01"_qs, u"m_4"_qs, u"no"_qs));
        QVERIFY(add_right(u"01"_qs, u"m_gone"_qs, u"yes"_qs));   // no such item
        QVERIFY(add_right(u"02"_qs, u"m_qyls"_qs, u"yes"_qs));
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        // sys is never listed; the first account is current.
        QCOMPARE(w->dw_1->row_count(), 2);
        QCOMPARE(w->dw_1->get_item_string(1, u"zybh"_qs), u"01"_qs);
        QVERIFY(w->dw_1->is_selected(1) && !w->dw_1->is_selected(2));
        QCOMPARE(state(w, "m_ywbl"), 2);
        for (const char *cls : {"m_1", "m_2", "m_3", "m_4", "m_qyls", "m_qxgl"})
            QCOMPARE(state(w, cls), 1);
        QCOMPARE(w->tv_1->state_of(1), 0);

        // Another account current: its own rights replace the shown ones.
        QVERIFY(users_ui::click_cell(w->dw_1, 2, u"zybh"_qs));
        QCOMPARE(w->dw_1->get_row(), 2);
        QVERIFY(w->dw_1->is_selected(2) && !w->dw_1->is_selected(1));
        QCOMPARE(state(w, "m_ywbl"), 1);
        QCOMPARE(state(w, "m_qyls"), 2);
    }

    void clicking_a_state_picture_switches_it_in_place()
    {
        QVERIFY(add_accounts());
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        u_tv *tv = w->tv_1;
        const long current = tv->current_handle();
        const long rk = node(w, "m_4");   // 入库 under 物料管理

        click_state_picture(tv, rk);
        QCOMPARE(tv->state_of(rk), 2);
        QCOMPARE(state(w, "m_1"), 2);     // its menu is granted with it
        QCOMPARE(state(w, "m_2"), 1);     // siblings keep theirs
        QCOMPARE(tv->current_handle(), current);

        click_state_picture(tv, rk);
        QCOMPARE(tv->state_of(rk), 1);
        QCOMPARE(state(w, "m_1"), 2);     // taking it back leaves the menu granted
        QCOMPARE(tv->current_handle(), current);

        // Granting a top item marks the root too.
        click_state_picture(tv, node(w, "m_ywbl"));
        QCOMPARE(tv->state_of(1), 2);

        // A click on the label moves the current item and switches nothing.
        click_label(tv, rk);
        QCOMPARE(tv->current_handle(), rk);
        QCOMPARE(tv->state_of(rk), 1);
        // The space key switches the current item, for keyboard users.
        QTest::keyClick(tv, Qt::Key_Space);
        QCOMPARE(tv->state_of(rk), 2);
    }

    void saving_writes_one_row_per_item_and_replaces_them()
    {
        QVERIFY(add_accounts());
        QVERIFY(add_right(u"02"_qs, u"m_qyls"_qs, u"yes"_qs));
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        QVERIFY(users_ui::shown_buttons(m_frame).contains(u"存储"_qs));
        click_state_picture(w->tv_1, node(w, "m_4"));
        click_state_picture(w->tv_1, node(w, "m_qyls"));
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(rows_of(u"01"_qs), 28);
        QCOMPARE(rows_of(u"01"_qs, u"yes"_qs), 3);   // 入库, 物料管理, 企业流水
        QCOMPARE(m_s->count(u"SELECT count(*) FROM user_menu WHERE userid = '01' AND item_class = 'm_1'"
                            " AND useable = 'yes' AND item_name = '物料管理' AND menu_name = ''"_qs), 1);
        // Saved again: the same rows, no more.
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(rows_of(u"01"_qs), 28);
        QCOMPARE(rows_of(u"01"_qs, u"yes"_qs), 3);
        // Another account's rows stay as they were.
        QCOMPARE(rows_of(u"02"_qs), 1);
    }

    void items_left_out_keep_their_rows()
    {
        QVERIFY(add_accounts());
        QVERIFY(add_right(u"01"_qs, u"m_4"_qs, u"yes"_qs));
        m_s->write_profile(u"#m_1#"_qs);
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(rows_of(u"01"_qs), 15);   // 14 items shown, plus the one left out
        QCOMPARE(m_s->count(u"SELECT count(*) FROM user_menu WHERE userid = '01' AND item_class = 'm_4'"
                            " AND useable = 'yes'"_qs), 1);
    }

    // One refused row undoes the whole save: no account is left half granted.
    void a_failing_save_changes_nothing()
    {
        QVERIFY(add_accounts());
        QVERIFY(add_right(u"01"_qs, u"m_ywbl"_qs, u"yes"_qs));
        QVERIFY(m_s->run(u"CREATE TRIGGER refuse BEFORE INSERT ON user_menu"
                         " WHEN NEW.item_class = 'm_qxgl' BEGIN SELECT RAISE(ABORT, 'refused'); END"_qs));
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        click_state_picture(w->tv_1, node(w, "m_4"));
        testkit::BoxRecorder boxes;
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, u"警告"_qs);
        QCOMPARE(rows_of(u"01"_qs), 1);
        QCOMPARE(rows_of(u"01"_qs, u"yes"_qs), 1);
        // The connection is usable afterwards: with the trigger gone the same save goes through.
        QVERIFY(m_s->run(u"DROP TRIGGER refuse"_qs));
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(rows_of(u"01"_qs), 28);
        QCOMPARE(boxes.calls.size(), 1);
    }

    void saving_without_accounts_writes_nothing()
    {
        w_szqx *w = open_sheet_as_sys();
        QVERIFY(w);
        QCOMPARE(w->dw_1->row_count(), 0);
        QVERIFY(users_ui::click_button(m_frame, u"存储"_qs));
        QCOMPARE(m_s->count(u"SELECT count(*) FROM user_menu"_qs), 0);
    }
};

TUVO_TEST(TestRightsSheet);
#include "tst_rights_sheet.moc"
