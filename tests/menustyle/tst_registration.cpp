#include "menu_item.h"
#include "menu_view.h"
#include "nvo_supermenu_class.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A window with a small menu: 文件 (新建, a hidden 打开, a separator, the sub-menu 导出 with
// 表格, and 退出\tAlt+X), 帮助 chosen on the bar, and the hidden drop-down 管理 (用户).
struct SmallMenu {
    QMainWindow window;
    std::unique_ptr<MenuItem> menu = std::make_unique<MenuItem>(QStringLiteral("m_small"));
    std::unique_ptr<MenuView> view;
    nvo_supermenu_class painter;

    SmallMenu()
    {
        MenuItem *file = menu->add(QStringLiteral("m_file"), u"文件"_qs);
        file->add(QStringLiteral("m_new"), u"新建"_qs)->set_toolbaritemname(QStringLiteral("Save!"));
        file->add(QStringLiteral("m_open"), u"打开"_qs)->set_visible(false);
        file->add(QStringLiteral("m_sep"), QStringLiteral("-"));
        MenuItem *exp = file->add(QStringLiteral("m_export"), u"导出"_qs);
        exp->add(QStringLiteral("m_sheet"), u"表格"_qs)->set_toolbaritemname(QStringLiteral(".\\sysbmp\\del.bmp"));
        file->add(QStringLiteral("m_quit"), u"退出\tAlt+X"_qs)->set_toolbaritemname(QStringLiteral("Nothing!"));
        menu->add(QStringLiteral("m_help"), u"帮助"_qs);
        MenuItem *admin = menu->add(QStringLiteral("m_admin"), u"管理"_qs);
        admin->add(QStringLiteral("m_users"), u"用户"_qs);
        admin->set_visible(false);
        view = std::make_unique<MenuView>(menu.get(), window.menuBar(), nullptr);
        painter.menustyle = nvo_supermenu_class::style_officexp2;
        painter.menubkstyle = nvo_supermenu_class::style_bkamb;
    }

    MenuItem *item(const char *name) { return menu->find(QString::fromLatin1(name)); }
    QAction *entry(const char *name) { return view->menu_action(item(name)); }
    QMenu *popup(const char *name) { return entry(name)->menu(); }
};

class TestRegistration : public QObject {
    Q_OBJECT

private slots:
    // The items the drop-downs show get rows in menu order, ids 1, 2, 3 …, at their depth;
    // hidden items, the bar's own entries and hidden drop-downs get none.
    void shown_items_are_taken_over()
    {
        SmallMenu m;
        m.painter.of_registerwindow(&m.window, m.menu.get());
        QStringList names;
        QList<int> levels;
        for (const auto &row : m.painter.rows()) {
            names << row.itemname + QLatin1Char('|') + row.shortcutkey;
            levels << row.level;
            QCOMPARE(long(row.itemid), long(names.size()));
            QCOMPARE(row.entry->property(nvo_supermenu_class::itemdata_property).toLongLong(),
                     qlonglong(row.itemid));
            QCOMPARE(m.painter.of_find_byid(long(row.itemid)), int(row.itemid));
        }
        QCOMPARE(names, QStringList({u"新建|"_qs, u"-|"_qs, u"导出|"_qs, u"表格|"_qs, u"退出|Alt+X"_qs}));
        QCOMPARE(levels, QList<int>({1, 1, 1, 2, 1}));
        QCOMPARE(m.painter.registered_count(), 5);
        QVERIFY(!m.entry("m_sep")->isEnabled());
        QVERIFY(!nvo_supermenu_class::owns(m.entry("m_open")));
        QVERIFY(!nvo_supermenu_class::owns(m.entry("m_help")));
        QVERIFY(!nvo_supermenu_class::owns(m.entry("m_users")));
        QCOMPARE(m.popup("m_file")->style(), m.painter.style());
        QCOMPARE(m.popup("m_export")->style(), m.painter.style());
        QVERIFY(m.popup("m_admin")->style() != m.painter.style());
        // Icons: a stock picture and a bitmap; an unknown picture gives none.
        const auto &rows = m.painter.rows();
        QCOMPARE(rows.at(0).hicon.size(), QSize(16, 16));
        QCOMPARE(rows.at(3).hicon.size(), QSize(16, 16));
        QVERIFY(rows.at(4).hicon.isNull());
        QVERIFY(rows.at(2).hicon.isNull());

        // Again on the same menu: nothing new. An item shown since keeps the plain look.
        m.item("m_open")->set_visible(true);
        m.painter.of_registerwindow(&m.window, m.menu.get());
        QCOMPARE(m.painter.rows().size(), 6);
        QCOMPARE(m.painter.rows().last().itemname, u"打开"_qs);
        QCOMPARE(m.painter.of_find_byid(6), 6);
        QCOMPARE(m.painter.of_find_byid(0), 0);
        QCOMPARE(m.painter.of_find_byid(7), 0);
    }

    void item_shown_after_registration_stays_plain()
    {
        SmallMenu m;
        m.painter.of_registerwindow(&m.window, m.menu.get());
        m.item("m_open")->set_visible(true);
        QVERIFY(!nvo_supermenu_class::owns(m.entry("m_open")));
        QMenu *file = m.popup("m_file");
        file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        // Its row keeps the height the usual style gives it, unlike the drawn rows.
        QCOMPARE(file->actionGeometry(m.entry("m_new")).height(), 23);
        QVERIFY(file->actionGeometry(m.entry("m_open")).height() != 23);
        file->hide();
    }

    // Rows of 23 px, separators of 6, width 24 + label + 12, in the menu's own geometry.
    void measurement()
    {
        SmallMenu m;
        m.painter.of_registerwindow(&m.window, m.menu.get());
        QCOMPARE(nvo_supermenu_class::menu_row_height(), 20);
        QFont font = m.popup("m_file")->font();
        auto measure = [&](long itemdata, long ctltype = nvo_supermenu_class::odt_menu) {
            nvo_supermenu_class::measureitemstruct r;
            r.ctltype = ctltype;
            r.itemdata = itemdata;
            r.itemwidth = -5;
            r.itemheight = -5;
            m.painter.of_measureitem(0, r, font);
            return QSize(int(r.itemwidth), int(r.itemheight));
        };
        const QFontMetrics fm(font);
        QCOMPARE(measure(1), QSize(fm.horizontalAdvance(u"新建"_qs) + 36, 23));
        QCOMPARE(measure(2), QSize(0, 6));
        QCOMPARE(measure(5), QSize(fm.horizontalAdvance(u"退出\tAlt+X"_qs) + 36, 23));
        // Requests the painter does not answer leave the record alone.
        QCOMPARE(measure(0), QSize(-5, -5));
        QCOMPARE(measure(99), QSize(-5, -5));
        QCOMPARE(measure(1, 2), QSize(-5, -5));

        QMenu *file = m.popup("m_file");
        file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QCOMPARE(file->actionGeometry(m.entry("m_new")).height(), 23);
        QCOMPARE(file->actionGeometry(m.entry("m_sep")).height(), 6);
        QCOMPARE(file->actionGeometry(m.entry("m_new")).width(),
                 fm.horizontalAdvance(u"退出\tAlt+X"_qs) + 36);
        // The item that opens 导出's menu shows the arrow at its right end.
        const QImage img = file->grab().toImage();
        const QRect sub = file->actionGeometry(m.entry("m_export"));
        const qreal dpr = img.devicePixelRatio();
        int dark = 0;
        for (int y = sub.top(); y <= sub.bottom(); ++y)
            for (int x = sub.right() - 11; x <= sub.right(); ++x)
                dark += qGray(img.pixel(int(x * dpr), int(y * dpr))) < 128;
        QVERIFY(dark > 0);
        file->hide();
    }

    void helpers()
    {
        QCOMPARE(nvo_supermenu_class::of_iswhitespace(QString()), std::optional<bool>());
        QCOMPARE(nvo_supermenu_class::of_iswhitespace(QStringLiteral("")), std::optional<bool>(false));
        QCOMPARE(nvo_supermenu_class::of_iswhitespace(QStringLiteral("\t")), std::optional<bool>(true));
        QCOMPARE(nvo_supermenu_class::of_iswhitespace(QStringLiteral("\b \r\n")), std::optional<bool>(true));
        QCOMPARE(nvo_supermenu_class::of_iswhitespace(QStringLiteral(" a ")), std::optional<bool>(false));
        QCOMPARE(nvo_supermenu_class::of_iswhitespace(u"　"_qs), std::optional<bool>(false));

        QVERIFY(nvo_supermenu_class::of_containselement(5, 4));
        QVERIFY(!nvo_supermenu_class::of_containselement(5, 2));
        QVERIFY(nvo_supermenu_class::of_containselement(6, 2));
        QVERIFY(!nvo_supermenu_class::of_containselement(0, 1));
        QVERIFY(!nvo_supermenu_class::of_containselement(-1, 1));
        QVERIFY(!nvo_supermenu_class::of_containselement(1, 0));

        MenuItem menu(QStringLiteral("m_rate"));
        nvo_supermenu_class painter;
        menu.add(QStringLiteral("a"), u"新建"_qs);
        QCOMPARE(painter.of_getshortcutkeyrate(&menu), 0.0);
        menu.add(QStringLiteral("b"), u"退出\tAlt+X"_qs);
        const QFontMetrics fm(QApplication::font("QMenu"));
        const double w1 = fm.horizontalAdvance(u"退出"_qs), w2 = fm.horizontalAdvance(QStringLiteral("Alt+X"));
        QCOMPARE(painter.of_getshortcutkeyrate(&menu), w1 / (w1 + w2));
    }

    // A bitmap becomes an icon whose pixels of its top-left colour are transparent.
    void bitmap_icon_transparent_by_its_corner()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage bmp(16, 16, QImage::Format_RGB32);
        bmp.fill(QColor(255, 0, 255));
        bmp.setPixelColor(5, 6, QColor(0, 128, 0));
        bmp.setPixelColor(15, 15, QColor(255, 0, 254));
        QDir(dir.path()).mkdir(QStringLiteral("sysbmp"));
        QVERIFY(bmp.save(dir.filePath(QStringLiteral("sysbmp/mask.BMP")), "BMP"));
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QImage icon = nvo_supermenu_class::of_geticonhandle(QStringLiteral(".\\sysbmp\\mask.BMP"))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        const QPixmap none = nvo_supermenu_class::of_geticonhandle(QStringLiteral(".\\sysbmp\\absent.bmp"));
        const QPixmap neither = nvo_supermenu_class::of_geticonhandle(QStringLiteral("plain text"));
        QDir::setCurrent(old);
        QCOMPARE(icon.size(), QSize(16, 16));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(10, 3)), 0);
        QCOMPARE(icon.pixelColor(5, 6), QColor(0, 128, 0));
        QCOMPARE(icon.pixelColor(15, 15), QColor(255, 0, 254));
        QVERIFY(none.isNull());
        QVERIFY(neither.isNull());
        QVERIFY(nvo_supermenu_class::of_geticonhandle(QString()).isNull());
    }
};

TUVO_TEST(TestRegistration);
#include "tst_registration.moc"
