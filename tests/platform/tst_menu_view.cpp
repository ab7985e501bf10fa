/*
 * Builds a small MenuItem tree, shows it through MenuView on a main window's menu bar, and chooses
 * entries by mouse click and by the accessibility press action. Each clicked handler records its
 * entry's text together with the number of drop-downs still visible when it runs. A recorded count
 * of zero therefore proves that every drop-down closed before the handler acted.
 */
#include "menu_item.h"
#include "menu_view.h"
#include "test_registry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

// A menu bar shown from a MenuItem tree: 文件 drops down 打开 and the sub-menu 更多 with 关于.
class TestMenuView : public QObject {
    Q_OBJECT

    struct Frame {
        QMainWindow window;
        std::unique_ptr<MenuItem> menu = std::make_unique<MenuItem>(QStringLiteral("m_main"));
        std::unique_ptr<MenuView> view;
        // Appended to by the clicked handlers, one string per choice.
        QStringList chosen;       // "打开 (drop-downs open: 0)"

        Frame()
        {
            MenuItem *file = menu->add(QStringLiteral("m_file"), QStringLiteral("文件"));
            file->add(QStringLiteral("m_open"), QStringLiteral("打开"));
            file->add(QStringLiteral("m_more"), QStringLiteral("更多"))
                ->add(QStringLiteral("m_about"), QStringLiteral("关于"));
            for (const char *name : {"m_open", "m_about"}) {
                MenuItem *item = menu->find(QString::fromLatin1(name));
                // Captures this, so the handlers rely on the Frame staying where it was built.
                item->set_clicked([this, item] {
                    chosen << QStringLiteral("%1 (drop-downs open: %2)").arg(item->text()).arg(open_drop_downs());
                });
            }
            // The view makes a QAction for each item on the window's own menu bar; menu_action
            // looks these up later.
            view = std::make_unique<MenuView>(menu.get(), window.menuBar(), nullptr);
            window.resize(400, 300);
        }
        QMenu *drop_down(const char *name) const
        {
            // A drop-down is the submenu of the QAction the view made for the item.
            return view->menu_action(menu->find(QString::fromLatin1(name)))->menu();
        }
        int open_drop_downs() const
        {
            int n = 0;
            // Counts every visible QMenu under the window, nested drop-downs included; each bool
            // adds 0 or 1.
            for (QMenu *m : window.findChildren<QMenu *>())
                n += m->isVisible();
            return n;
        }
        // Opens 文件 as a click on the menu bar does.
        bool open_file_menu()
        {
            QMenuBar *bar = window.menuBar();
            QAction *entry = view->menu_action(menu->find(QStringLiteral("m_file")));
            // Clicks the centre of the entry on the bar, then polls with events processed until
            // the drop-down becomes visible.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
            return QTest::qWaitFor([this] { return drop_down("m_file")->isVisible(); });
        }
        // The accessibility interface's entry for `name` in the drop-down `menu`.
        QAccessibleInterface *entry(QMenu *in, const char *name)
        {
            QAccessibleInterface *m = QAccessible::queryAccessibleInterface(in);
            const QString text = menu->find(QString::fromLatin1(name))->text();
            // Matches children whose accessible name equals the item's text; the m && guard
            // returns null when the menu has no interface.
            for (int i = 0; m && i < m->childCount(); ++i)
                if (m->child(i)->text(QAccessible::Name) == text)
                    return m->child(i);
            return nullptr;
        }
    };

private slots:
    // Pressed through the accessibility interface, an entry closes its drop-down (and the ones
    // it hangs from) before it acts, as a click or Enter does.
    void accessible_press_closes_the_drop_downs()
    {
        Frame f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(f.open_file_menu());
        QAccessibleInterface *open = f.entry(f.drop_down("m_file"), "m_open");
        QVERIFY(open && open->actionInterface());
        // The handler's record must show 0 open drop-downs, proving the press closed them before
        // the entry acted.
        open->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.chosen, QStringList{QStringLiteral("打开 (drop-downs open: 0)")});
        QCOMPARE(f.open_drop_downs(), 0);
        // No menu-bar entry stays active after the choice.
        QCOMPARE(f.window.menuBar()->activeAction(), nullptr);

        // From a sub-menu: both drop-downs close.
        QVERIFY(f.open_file_menu());
        QAccessibleInterface *more = f.entry(f.drop_down("m_file"), "m_more");
        QVERIFY(more && more->actionInterface());
        // Opens the 更多 sub-menu through its show-menu action rather than by hovering.
        more->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QTest::qWaitFor([&f] { return f.drop_down("m_more")->isVisible(); }));
        QAccessibleInterface *about = f.entry(f.drop_down("m_more"), "m_about");
        QVERIFY(about && about->actionInterface());
        about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.chosen.last(), QStringLiteral("关于 (drop-downs open: 0)"));
        QCOMPARE(f.open_drop_downs(), 0);
    }

    // A click on an entry still chooses it once, with its drop-down closed.
    void click_chooses_once()
    {
        Frame f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(f.open_file_menu());
        QMenu *drop = f.drop_down("m_file");
        QAction *open = f.view->menu_action(f.menu->find(QStringLiteral("m_open")));
        // An ordinary click must record exactly one choice, with the drop-down already closed.
        QTest::mouseClick(drop, Qt::LeftButton, {}, drop->actionGeometry(open).center());
        QCOMPARE(f.chosen, QStringList{QStringLiteral("打开 (drop-downs open: 0)")});
        QCOMPARE(f.open_drop_downs(), 0);
    }
};

TUVO_TEST(TestMenuView);
#include "tst_menu_view.moc"
