#include "m_menu.h"
#include "menu_fixture.h"
#include "test_registry.h"

#include <QMenu>
#include <QTest>

// The frame menu as the user sees it: menu bar, drop-downs and the toolbar.
class TestFrameMenu : public QObject {
    Q_OBJECT

    // The business items in menu order: parent, class name, caption, sheet and arrange
    // value ("" for a drop-down menu).
    struct Expected {
        const char *parent, *name;
        QString text;
        const char *sheet;
        int arrange;
    };
    static QVector<Expected> business_items()
    {
        return {
            {"", "m_ywbl", u"项目管理"_qs, "w_gcgl", 1},
            {"", "m_1", u"物料管理"_qs, "", 0},
            {"m_1", "m_2", u"物料基本信息维护"_qs, "w_sbss_wljbxx", 2},
            {"m_1", "m_3", u"物料仓库维护"_qs, "w_sj_ckwh", 2},
            {"m_1", "m_4", u"入库"_qs, "w_sbss_rk", 2},
            {"m_1", "m_5", u"出库"_qs, "w_sbss_ck", 2},
            {"m_1", "m_wlfk", u"返库"_qs, "w_sbss_wlfk", 2},
            {"m_1", "m_wldb", u"调拨"_qs, "w_sbss_wldb", 2},
            {"m_1", "m_6", u"库存盘点"_qs, "w_sj_bjkc", 2},
            {"m_1", "m_cgrk", u"采购入库"_qs, "w_wl_cgrk", 2},
            {"m_1", "m_xsck", u"销售出库"_qs, "w_wl_xsck", 2},
            {"m_1", "m_yfgl", u"应付"_qs, "w_wl_cgyf", 2},
            {"m_1", "m_ysgl", u"应收"_qs, "w_wl_xsys", 2},
            {"m_1", "m_7", u"业务处理查询"_qs, "w_sbss_ywczcx", 2},
            {"m_1", "m_8", u"库存查询"_qs, "w_sbss_kctj", 2},
            {"", "m_qyls", u"企业流水"_qs, "w_qyls", 1},
            {"", "m_cx", u"查询"_qs, "", 0},
            {"m_cx", "m_htcx", u"协议查询"_qs, "w_cx_ht", 1},
            {"m_cx", "m_yscx", u"项目应收查询"_qs, "w_cx_ys", 1},
            {"m_cx", "m_yfcx", u"项目应付查询"_qs, "w_cx_yf", 1},
            {"m_cx", "m_xmlscx", u"项目流水查询"_qs, "w_cx_lsz", 1},
            {"m_cx", "m_qyyscx", u"企业应收查询"_qs, "w_cx_ys_qy", 1},
            {"m_cx", "m_qyyfcx", u"企业应付查询"_qs, "w_cx_yf_qy", 1},
            {"", "m_tj", u"统计"_qs, "", 0},
            {"m_tj", "m_xmhs", u"项目核算"_qs, "w_tj_xm", 1},
            {"", "m_xtwh", u"权限管理"_qs, "", 0},
            {"m_xtwh", "m_zhgl", u"账户管理"_qs, "w_xt_czrygl", 2},
            {"m_xtwh", "m_qxgl", u"权限管理"_qs, "w_szqx", 1},
        };
    }

    // Checks that `menu` holds the business items at their places, and that choosing each
    // opens its sheet with its arrange value.
    static void check_business_items(MenuItem *menu, QStringList *opened)
    {
        const auto expected = business_items();
        QCOMPARE(expected.size(), 28);
        for (const Expected &e : expected) {
            MenuItem *item = menu->find(QString::fromLatin1(e.name));
            QVERIFY2(item, e.name);
            MenuItem *parent = *e.parent ? menu->find(QString::fromLatin1(e.parent)) : menu;
            QCOMPARE(item->parent_menu(), parent);
            QCOMPARE(item->text(), e.text);
            // Place: the order within the parent follows the table.
            int place = 0;
            for (const Expected &o : expected)
                if (qstrcmp(o.parent, e.parent) == 0) {
                    if (qstrcmp(o.name, e.name) == 0)
                        break;
                    ++place;
                }
            QCOMPARE(parent->items().indexOf(item), place);
            QVERIFY(item->visible());
            opened->clear();
            item->clicked();
            const QStringList want = *e.sheet ? QStringList{QString::fromLatin1(e.sheet)
                                                            + QLatin1Char('/')
                                                            + QString::number(e.arrange)}
                                              : QStringList{};
            QCOMPARE(*opened, want);
        }
    }

private slots:
    void toolbar_at_start_holds_project_help_and_close()
    {
        MenuFrame f;
        f.window.show();
        QCOMPARE(f.button_labels(),
                 QStringList({u"项目管理"_qs, u"帮助"_qs, u"关闭窗口"_qs}));
        // The toolbar stays put: not movable, not floatable, no context menu to hide it.
        QVERIFY(!f.toolbar->isMovable());
        QVERIFY(!f.toolbar->isFloatable());
        QCOMPARE(f.toolbar->contextMenuPolicy(), Qt::PreventContextMenu);
        QVERIFY(!f.toolbar->toggleViewAction()->isEnabled());
        // Each button has its own picture.
        for (const char *name : {"m_ywbl", "m_com99", "m_com0"})
            QVERIFY2(!f.button_of(name)->icon().isNull(), name);
    }

    void menu_bar_shows_the_business_and_help_menus()
    {
        MenuFrame f;
        QCOMPARE(f.bar_entries(),
                 QStringList({u"项目管理"_qs, u"物料管理"_qs, u"企业流水"_qs, u"查询"_qs,
                              u"统计"_qs, u"权限管理"_qs, u"帮助"_qs}));
        // 项目管理 and 企业流水 are chosen on the bar itself; the others drop down.
        QAction *ywbl = f.view->menu_action(f.item("m_ywbl"));
        QVERIFY(!ywbl->menu());
        QVERIFY(f.view->menu_action(f.item("m_1"))->menu());
        ywbl->trigger();
        QCOMPARE(f.opened, QStringList{u"w_gcgl/1"_qs});

        QMenu *help = f.view->menu_action(f.item("m_about"))->menu();
        QStringList entries;
        for (QAction *a : help->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries, QStringList({u"帮助"_qs, u"-"_qs, u"关于"_qs, u"-"_qs}));
    }

    void project_button_and_help_button_open_their_windows()
    {
        MenuFrame f;
        f.window.show();
        QTest::mouseClick(f.button_of("m_ywbl"), Qt::LeftButton);
        QCOMPARE(f.opened, QStringList{u"w_gcgl/1"_qs});
        f.opened.clear();
        // 帮助 and 关于 of the help menu do what the help button does: the about box.
        f.item("m_bz")->clicked();
        f.item("m_about1")->clicked();
        QCOMPARE(f.opened, QStringList({u"w_about/2"_qs, u"w_about/2"_qs}));
    }

    void frame_menu_carries_the_business_items()
    {
        MenuFrame f;
        check_business_items(f.menu.get(), &f.opened);
        QCOMPARE(f.menu->items().size(), 8);
        QCOMPARE(f.menu->items().at(6)->class_name(), u"m_command"_qs);
        QCOMPARE(f.menu->items().at(7)->class_name(), u"m_about"_qs);
    }

    void template_menu_matches_the_frame_menu()
    {
        QStringList opened;
        auto record = [&opened](const QString &sheet, int arrange) {
            opened << sheet + QLatin1Char('/') + QString::number(arrange);
        };
        auto tmpl = create_m_menu(record);
        QCOMPARE(tmpl->class_name(), u"m_menu"_qs);
        QCOMPARE(tmpl->text(), u"m_menu"_qs);
        check_business_items(tmpl.get(), &opened);

        // Same class names, captions and places as the frame menu, and nothing more.
        auto frame = create_m_main(record);
        QList<MenuItem *> template_items = tmpl->walk();
        template_items.removeFirst();
        QCOMPARE(template_items.size(), 28);
        QList<MenuItem *> frame_items;
        for (int i = 0; i < 6; ++i)
            frame_items += frame->items().at(i)->walk();
        QCOMPARE(frame_items.size(), 28);
        for (int i = 0; i < 28; ++i) {
            QCOMPARE(template_items.at(i)->class_name(), frame_items.at(i)->class_name());
            QCOMPARE(template_items.at(i)->text(), frame_items.at(i)->text());
            QCOMPARE(template_items.at(i)->parent_menu()->items().indexOf(template_items.at(i)),
                     frame_items.at(i)->parent_menu()->items().indexOf(frame_items.at(i)));
            QCOMPARE(template_items.at(i)->has_toolbar_button(),
                     frame_items.at(i)->has_toolbar_button());
        }
        // All class names differ: the rights tree hangs nodes under them.
        QSet<QString> names;
        for (MenuItem *item : tmpl->walk())
            names.insert(item->class_name());
        QCOMPARE(names.size(), 29);
    }

    void toolbar_follows_order_and_visibility_of_the_items()
    {
        MenuFrame f;
        f.window.show();
        // What a sheet does when it becomes active: markers, then its buttons by order.
        f.item("m_gl1")->set_toolbaritemvisible(true);
        f.item("m_gl2")->set_toolbaritemvisible(true);
        f.item("m_com7")->set_toolbaritemorder(20);
        f.item("m_com7")->set_toolbaritemvisible(true);
        f.item("m_com5")->set_toolbaritemorder(21);
        f.item("m_com5")->set_toolbaritemvisible(true);
        QCOMPARE(f.button_labels(),
                 QStringList({u"项目管理"_qs, u"<<<<<"_qs, u"Excel"_qs, u"打印"_qs, u">>>>>"_qs,
                              u"帮助"_qs, u"关闭窗口"_qs}));
        // The menu entries of the command items stay hidden all the while.
        QVERIFY(!f.view->menu_action(f.item("m_command"))->isVisible());

        f.item("m_com5")->set_toolbaritemorder(19);
        QCOMPARE(f.button_labels().mid(1, 3),
                 QStringList({u"<<<<<"_qs, u"打印"_qs, u"Excel"_qs}));

        // Hiding an item in the menu leaves its button; hiding the button leaves the item.
        f.item("m_ywbl")->set_visible(false);
        QVERIFY(f.button_labels().contains(u"项目管理"_qs));
        QVERIFY(!f.view->menu_action(f.item("m_ywbl"))->isVisible());
        f.item("m_ywbl")->set_visible(true);
        f.item("m_ywbl")->set_toolbaritemvisible(false);
        QVERIFY(!f.button_labels().contains(u"项目管理"_qs));
        QVERIFY(f.view->menu_action(f.item("m_ywbl"))->isVisible());
    }

    void menus_are_created_by_class_name()
    {
        register_menu_class(u"m_menu"_qs, [] { return create_m_menu({}); });
        auto a = create_menu(u"m_menu"_qs);
        auto b = create_menu(u"m_menu"_qs);
        QVERIFY(a && b && a.get() != b.get());
        QCOMPARE(a->walk().size(), 29);
        QVERIFY(!create_menu(u"m_nothing"_qs));
        // A template item without a sheet opener does nothing when chosen.
        a->find(u"m_ywbl"_qs)->clicked();
    }
};

TUVO_TEST(TestFrameMenu);
#include "tst_frame_menu.moc"
