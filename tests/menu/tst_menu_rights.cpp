/*
 * Checks the rules that set_user_menu, show_help_menu and show_rights_menu_for apply to a
 * MenuFrame's model, called in that order as the frame's open event calls them. The data-driven
 * test feeds rows of class name and useable value, then compares the class names of the visible
 * items in walk order. The table shows that only an exact "no", an empty or blank value, or NULL
 * hides an item, and that the first of two duplicate rows wins. It also shows that help items
 * always show, and that the rights menu plus a second separator show for the user number "sys".
 * Other tests check the help separator on screen and the toolbar buttons of hidden items.
 */
#include "menu_fixture.h"
#include "menu_rights.h"
#include "test_registry.h"

#include <QMenu>
#include <QTest>

// Lets QTest carry QVector<MenuRight> as a data column.
Q_DECLARE_METATYPE(QVector<MenuRight>)

// Rights applied when the frame opens: the walk, the help menu, and the built-in user.
class TestMenuRights : public QObject {
    Q_OBJECT

    static MenuRight row(const char *item_class, const QVariant &useable)
    {
        // Pairs a Latin-1 class name with the raw useable value, which may be a string, a null
        // string or an invalid QVariant.
        return {QString::fromLatin1(item_class), useable};
    }

    // What the frame's open event does with the rows.
    static void apply(MenuFrame &f, const QVector<MenuRight> &rows, const QString &zybh)
    {
        // The rows go first, so the help and rights steps that follow have the last word on their
        // own items.
        set_user_menu(f.menu.get(), rows);
        show_help_menu(f.menu.get());
        show_rights_menu_for(f.menu.get(), zybh);
    }

    static QStringList visible_items(MenuItem *menu)
    {
        QStringList names;
        // walk() includes the root itself, which is skipped. Expected lists follow walk order, for
        // example the sys items come before the help items.
        for (MenuItem *item : menu->walk())
            if (item != menu && item->visible())
                names << item->class_name();
        return names;
    }

private slots:
    void rights_decide_visible_items_data()
    {
        QTest::addColumn<QVector<MenuRight>>("rows");
        QTest::addColumn<QString>("zybh");
        QTest::addColumn<QStringList>("visible");

        const QStringList help{u"m_about"_qs, u"m_bz"_qs, u"m_-1"_qs, u"m_about1"_qs};
        const QStringList sys{u"m_xtwh"_qs, u"m_zhgl"_qs, u"m_qxgl"_qs};
        // A null QVariant of type QString, unlike the invalid QVariant used for m_5; both must
        // hide their item.
        const QVariant null_text{QMetaType(QMetaType::QString)};

        QTest::newRow("no rows") << QVector<MenuRight>{} << u"01"_qs << help;
        QTest::newRow("sys without rows")
            << QVector<MenuRight>{} << u"sys"_qs << sys + help + QStringList{u"m_-"_qs};
        QTest::newRow("yes shows")
            << QVector<MenuRight>{row("m_ywbl", u"yes"_qs)} << u"01"_qs
            << QStringList{u"m_ywbl"_qs} + help;
        // Only an exact "no" hides, so "No", "NO", "y" and " no" with a leading blank all count as
        // granted.
        QTest::newRow("anything but no shows")
            << QVector<MenuRight>{row("m_1", u"No"_qs), row("m_2", u"NO"_qs), row("m_3", u"y"_qs),
                                  row("m_4", u" no"_qs)}
            << u"01"_qs
            << QStringList{u"m_1"_qs, u"m_2"_qs, u"m_3"_qs, u"m_4"_qs} + help;
        QTest::newRow("no, empty, blanks and NULL hide")
            << QVector<MenuRight>{row("m_1", u"no"_qs), row("m_2", u""_qs), row("m_3", u"   "_qs),
                                  row("m_4", null_text), row("m_5", QVariant())}
            << u"01"_qs << help;
        // Hiding m_1 leaves m_4's own flag alone, so m_4 still appears in the walk.
        QTest::newRow("a hidden menu keeps its items' own flags")
            << QVector<MenuRight>{row("m_1", u"no"_qs), row("m_4", u"yes"_qs)} << u"01"_qs
            << QStringList{u"m_4"_qs} + help;
        // m_4 "no" then "yes" stays hidden; m_5 "yes" then "no" stays shown.
        QTest::newRow("first of duplicates decides")
            << QVector<MenuRight>{row("m_4", u"no"_qs), row("m_4", u"yes"_qs),
                                  row("m_5", u"yes"_qs), row("m_5", u"no"_qs)}
            << u"01"_qs << QStringList{u"m_5"_qs} + help;
        QTest::newRow("NULL class name grants nothing")
            << QVector<MenuRight>{{QVariant(), u"yes"_qs}} << u"01"_qs << help;
        // Rows grant the three rights items to user 01, but m_- stays hidden; that separator comes
        // only with the user sys.
        QTest::newRow("user granted the rights menu, without the second separator")
            << QVector<MenuRight>{row("m_xtwh", u"yes"_qs), row("m_zhgl", u"yes"_qs),
                                  row("m_qxgl", u"yes"_qs)}
            << u"01"_qs << sys + help;
        QTest::newRow("rows for help and command items change nothing of them")
            << QVector<MenuRight>{row("m_about", u"no"_qs), row("m_command", u"yes"_qs)}
            << u"01"_qs << QStringList{u"m_command"_qs} + help;
        // "SYS" differs from "sys", so only the help items show.
        QTest::newRow("user number is compared exactly")
            << QVector<MenuRight>{} << u"SYS"_qs << help;
    }
    void rights_decide_visible_items()
    {
        QFETCH(QVector<MenuRight>, rows);
        QFETCH(QString, zybh);
        QFETCH(QStringList, visible);
        MenuFrame f;
        apply(f, rows, zybh);
        QCOMPARE(visible_items(f.menu.get()), visible);
    }

    void user_without_rows_sees_only_the_help_menu()
    {
        MenuFrame f;
        apply(f, {}, u"01"_qs);
        QCOMPARE(f.bar_entries(), QStringList{u"帮助"_qs});
        // The help drop-down is reached through the action for m_about; separators are recorded as
        // "-".
        QMenu *help = f.view->menu_action(f.item("m_about"))->menu();
        QStringList shown;
        for (QAction *a : help->actions())
            if (a->isVisible())
                shown << (a->isSeparator() ? u"-"_qs : a->text());
        QCOMPARE(shown, QStringList({u"帮助"_qs, u"-"_qs, u"关于"_qs}));
    }

    void sys_sees_rights_menu_and_second_separator()
    {
        MenuFrame f;
        apply(f, {}, u"sys"_qs);
        QCOMPARE(f.bar_entries(), QStringList({u"权限管理"_qs, u"帮助"_qs}));
        QMenu *help = f.view->menu_action(f.item("m_about"))->menu();
        QAction *last = help->actions().last();
        QVERIFY(last->isSeparator() && last->isVisible());
        // What the menu shows when it opens, not just the model's flag: the closing
        // separator takes room below 关于.
        f.window.show();
        help->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QRect about = help->actionGeometry(help->actions().at(2));
        const QRect end = help->actionGeometry(last);
        QVERIFY(!end.isEmpty());
        QVERIFY(end.top() >= about.bottom());
        help->hide();
    }

    // A user whose rights hide 项目管理 must not reach the project window through its
    // toolbar button; the command buttons, which no right concerns, stay as they were.
    void hidden_items_lose_their_toolbar_buttons()
    {
        MenuFrame f;
        f.window.show();
        // m_1 is granted but m_ywbl is not, so no 项目管理 button remains.
        apply(f, {row("m_1", u"yes"_qs)}, u"01"_qs);
        QCOMPARE(f.button_labels(), QStringList({u"帮助"_qs, u"关闭窗口"_qs}));
        // A sheet still switches its command buttons on afterwards.
        f.item("m_com1")->set_toolbaritemvisible(true);
        QCOMPARE(f.button_labels(), QStringList({u"添加"_qs, u"帮助"_qs, u"关闭窗口"_qs}));

        // A fresh frame with m_ywbl granted shows the same button keeping its place.
        MenuFrame granted;
        granted.window.show();
        apply(granted, {row("m_ywbl", u"yes"_qs)}, u"01"_qs);
        QCOMPARE(granted.button_labels(),
                 QStringList({u"项目管理"_qs, u"帮助"_qs, u"关闭窗口"_qs}));
    }
};

TUVO_TEST(TestMenuRights);
#include "tst_menu_rights.moc"
