/*
 * Checks how activemenu turns a string of two-digit codes into the command buttons shown on the
 * toolbar between the two marker buttons, which toolbar order each coded item gets, and that the
 * list passed in becomes g_datawindow. It also checks that closebutton hides every command button
 * again. Toolbar builds a real window, menu and view for each test and points the global m_main at
 * that menu. cleanup empties g_datawindow and m_main so no test sees another test's menu or
 * target.
 */
#include "activemenu.h"
#include "globals.h"
#include "m_main.h"
#include "menu_item.h"
#include "menu_view.h"
#include "test_registry.h"

#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// The frame's menu shown on a real toolbar, as the frame shows it.
struct Toolbar {
    QMainWindow window;
    QToolBar *bar = nullptr;
    std::unique_ptr<MenuItem> menu;
    std::unique_ptr<MenuView> view;

    Toolbar()
    {
        bar = window.addToolBar(QStringLiteral("toolbar"));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        menu = create_m_main({});
        view = std::make_unique<MenuView>(menu.get(), nullptr, bar);
        m_main = menu.get();
        window.resize(1200, 200);
        window.show();
    }

    // Returns the menu item with this name, searched from the top menu down.
    MenuItem *item(const char *name) { return menu->find(QString::fromLatin1(name)); }

    // The labels of the buttons the user sees, left to right, after the project button that
    // always stands first.
    QStringList labels() const
    {
        QStringList out;
        for (QAction *a : bar->actions()) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            // Hidden actions keep their buttons, so a button counts only while its action is
            // visible.
            if (button && a->isVisible())
                out << button->text();
        }
        // If the project button is missing, a marker is put in its place rather than dropping it
        // silently, so the comparison fails and shows why.
        if (out.value(0) == QStringLiteral("项目管理"))
            out.removeFirst();
        else
            out.prepend(QStringLiteral("(项目管理 missing)"));
        return out;
    }
};

const QString help = QStringLiteral("帮助");
const QString close = QStringLiteral("关闭窗口");
const QString left = QStringLiteral("<<<<<");
const QString right = QStringLiteral(">>>>>");

} // namespace

class TestActivemenu : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        g_datawindow.clear();
        m_main.clear();
    }

    void codes_show_their_buttons_in_order_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QStringList>("shown");
        // Buttons follow the order of the codes, not the item numbers, so "0705" puts Excel before
        // 打印.
        QTest::newRow("0507") << "0507" << QStringList{left, u"打印"_qs, u"Excel"_qs, right, help, close};
        QTest::newRow("0705") << "0705" << QStringList{left, u"Excel"_qs, u"打印"_qs, right, help, close};
        QTest::newRow("010203040507")
            << "010203040507"
            << QStringList{left, u"添加"_qs, u"删除"_qs, u"存储"_qs, u"刷新"_qs, u"打印"_qs,
                           u"Excel"_qs, right, help, close};
        QTest::newRow("0102030412")
            << "0102030412"
            << QStringList{left, u"添加"_qs, u"删除"_qs, u"存储"_qs, u"刷新"_qs, u"更改"_qs, right,
                           help, close};
        QTest::newRow("07") << "07" << QStringList{left, u"Excel"_qs, right, help, close};
        QTest::newRow("03") << "03" << QStringList{left, u"存储"_qs, right, help, close};
        // 06 and 13 name no button; the markers still show.
        QTest::newRow("0613") << "0613" << QStringList{left, right, help, close};
        // Codes are read two characters at a time. 99 names no button and is skipped, and 03 and
        // 05 still show.
        QTest::newRow("unknown codes around one") << "990305" << QStringList{left, u"存储"_qs, u"打印"_qs, right, help, close};
        // "x1" is not a number and is skipped, while the following 03 still shows its button.
        QTest::newRow("not a number") << "x103" << QStringList{left, u"存储"_qs, right, help, close};
        // The later code wins.
        QTest::newRow("0101") << "0101" << QStringList{left, u"添加"_qs, right, help, close};
        // Starting from a fresh toolbar, no code means no markers either; only help and close
        // show.
        QTest::newRow("empty") << "" << QStringList{help, close};
    }
    void codes_show_their_buttons_in_order()
    {
        QFETCH(QString, codes);
        QFETCH(QStringList, shown);
        Toolbar t;
        QWidget list;
        activemenu(codes, &list);
        QCOMPARE(t.labels(), shown);
        // The list passed in becomes the command target, whatever the codes are.
        QCOMPARE(g_datawindow.data(), &list);
        // Toolbar buttons only: no command item shows as a menu entry.
        QVERIFY(!t.item("m_command")->visible());
    }

    // The n-th code stands at order 19 + n, whether or not earlier codes named a button.
    void orders_count_every_code_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("order");
        QTest::newRow("0507 print") << "0507" << "m_com5" << 20;
        QTest::newRow("0507 excel") << "0507" << "m_com7" << 21;
        QTest::newRow("0102030412 modify") << "0102030412" << "m_com12" << 24;
        QTest::newRow("0613 then 03") << "061303" << "m_com3" << 22;
        QTest::newRow("0101") << "0101" << "m_com1" << 21;
    }
    void orders_count_every_code()
    {
        QFETCH(QString, codes);
        QFETCH(QString, item);
        QFETCH(int, order);
        Toolbar t;
        // No target list is needed just to set the orders.
        activemenu(codes, nullptr);
        QCOMPARE(t.menu->find(item)->toolbaritemorder(), order);
    }

    void an_empty_string_leaves_the_markers_as_they_were()
    {
        Toolbar t;
        QWidget a, b;
        activemenu(QStringLiteral("0507"), &a);
        activemenu(QString(), &b);
        // After "0507" the markers stay visible, but the empty string still hides both command
        // buttons.
        QCOMPARE(t.labels(), (QStringList{left, right, help, close}));
        QCOMPARE(g_datawindow.data(), &b);
    }

    void switching_sheets_replaces_the_buttons()
    {
        Toolbar t;
        QWidget journal, materials;
        activemenu(QStringLiteral("010203040507"), &journal);
        activemenu(QStringLiteral("0102030405"), &materials);
        QCOMPARE(t.labels(), (QStringList{left, u"添加"_qs, u"删除"_qs, u"存储"_qs, u"刷新"_qs,
                                          u"打印"_qs, right, help, close}));
        // Of "0102030405", 05 is the fifth code, so 19 + 5 = 24. The 20 it had from the first call
        // is replaced.
        QCOMPARE(t.item("m_com5")->toolbaritemorder(), 24);
        QCOMPARE(g_datawindow.data(), &materials);
    }

    void closebutton_leaves_help_and_close()
    {
        Toolbar t;
        QWidget list;
        activemenu(QStringLiteral("010203040507"), &list);
        // 06 and 13 never show through codes, so they are made visible by hand to prove
        // closebutton hides them too.
        t.item("m_com6")->set_toolbaritemvisible(true);
        t.item("m_com13")->set_toolbaritemvisible(true);
        closebutton();
        QCOMPARE(t.labels(), (QStringList{help, close}));
        // The target stays; no order changes.
        QCOMPARE(g_datawindow.data(), &list);
        // 07 is the sixth code of "010203040507", giving 19 + 6 = 25, and closebutton leaves that
        // order untouched.
        QCOMPARE(t.item("m_com7")->toolbaritemorder(), 25);
    }

    void closebutton_without_a_menu_does_nothing()
    {
        m_main.clear();
        QWidget list;
        g_datawindow = &list;
        // With no menu, closebutton must return without touching the target.
        closebutton();
        QCOMPARE(g_datawindow.data(), &list);
        // A menu that is gone is as good as none.
        {
            Toolbar t;
        }
        QVERIFY(m_main.isNull());
        // Also checks that a destroyed menu, seen through the emptied m_main, does not crash
        // closebutton.
        closebutton();
    }
};

TUVO_TEST(TestActivemenu);
#include "tst_activemenu.moc"
