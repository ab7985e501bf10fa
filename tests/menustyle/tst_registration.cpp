#include "small_menu.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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

    // Lookups by class name and by text: the first matching row, 0 for none; the text is
    // compared without a shortcut after a TAB and without blanks around it.
    void lookups_by_class_name_and_text()
    {
        nvo_supermenu_class empty;
        QCOMPARE(empty.of_find_byname(u"新建"_qs), 0);
        QCOMPARE(empty.of_find_bymenuid(QStringLiteral("m_new")), 0);
        QCOMPARE(empty.of_find_byid(1), 0);

        SmallMenu m;
        m.painter.of_registerwindow(&m.window, m.menu.get());
        // A row without menu item, then one whose name repeats an earlier row's.
        QCOMPARE(m.painter.of_add(6, u"入库"_qs, nullptr, nullptr, 1), 6);
        MenuItem twin(QStringLiteral("m_twin"));
        twin.set_text(u"新建"_qs);
        QCOMPARE(m.painter.of_add(7, u"新建"_qs, &twin, nullptr, 1), 7);

        QCOMPARE(m.painter.of_find_bymenuid(QStringLiteral("m_sheet")), 4);
        QCOMPARE(m.painter.of_find_bymenuid(QStringLiteral("m_twin")), 7);
        QCOMPARE(m.painter.of_find_bymenuid(QStringLiteral("m_open")), 0);
        QCOMPARE(m.painter.of_find_bymenuid(QString()), 0);
        QCOMPARE(m.painter.of_find_byname(u"新建"_qs), 1);
        QCOMPARE(m.painter.of_find_byname(u"  新建 "_qs), 1);
        QCOMPARE(m.painter.of_find_byname(u"入库\tCtrl+R"_qs), 6);
        QCOMPARE(m.painter.of_find_byname(u" 入库 \t"_qs), 6);
        QCOMPARE(m.painter.of_find_byname(u"退出"_qs), 5);
        QCOMPARE(m.painter.of_find_byname(u"退出\tAlt+X"_qs), 5);
        QCOMPARE(m.painter.of_find_byname(u"新"_qs), 0);
        QCOMPARE(m.painter.of_find_byname(QString()), 0);
        // The last row is found by the scan.
        QCOMPARE(m.painter.of_find_byid(7), 7);
        QCOMPARE(m.painter.of_find_byid(-3), 0);
    }

    // An icon for an item that has none, by class name ("BYID" or "ID" in any case) or by
    // text; an icon once given stays. The next painting of the opened menu shows it.
    void icon_given_later()
    {
        SmallMenu m;
        m.painter.of_registerwindow(&m.window, m.menu.get());
        auto icon_of = [&m](int row) { return m.painter.rows().at(row - 1).hicon; };
        QVERIFY(icon_of(3).isNull());
        QVERIFY(icon_of(5).isNull());
        const qint64 new_icon = icon_of(1).cacheKey();

        m.painter.of_setmenuicon(QStringLiteral("text"), QStringLiteral("m_export"), QStringLiteral("Save!"));
        QVERIFY(icon_of(3).isNull());
        m.painter.of_setmenuicon(QStringLiteral("bYiD"), QStringLiteral("m_export"), QStringLiteral("Absent!"));
        QVERIFY(icon_of(3).isNull());
        m.painter.of_setmenuicon(QStringLiteral("Id"), QStringLiteral("m_export"), QStringLiteral("Print!"));
        QCOMPARE(icon_of(3).size(), QSize(16, 16));
        m.painter.of_setmenuicon(QString(), u"退出\tAlt+F4"_qs, QStringLiteral("Exit!"));
        QCOMPARE(icon_of(5).size(), QSize(16, 16));
        const qint64 export_icon = icon_of(3).cacheKey();
        m.painter.of_setmenuicon(QString(), u"导出"_qs, QStringLiteral("Save!"));
        m.painter.of_setmenuicon(QStringLiteral("ID"), QStringLiteral("m_new"), QStringLiteral("Print!"));
        QCOMPARE(icon_of(3).cacheKey(), export_icon);
        QCOMPARE(icon_of(1).cacheKey(), new_icon);
        m.painter.of_setmenuicon(QStringLiteral("ID"), QStringLiteral("m_nothing"), QStringLiteral("Print!"));
        QCOMPARE(m.painter.rows().size(), 5);

        QMenu *file = m.popup("m_file");
        file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        const QImage img = file->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect r = file->actionGeometry(m.entry("m_export"));
        QImage expected(16, 16, QImage::Format_RGB32);
        expected.fill(file->palette().color(QPalette::Active, QPalette::Button));
        {
            QPainter p(&expected);
            p.drawPixmap(0, 0, 16, 16, icon_of(3));
        }
        QCOMPARE(img.copy(r.left() + 3, r.top() + 3, 16, 16), expected);
        file->hide();
    }

    // Showing an item through the painter registers the window again: the item is drawn
    // like the others from then on, also in a drop-down shown that way.
    void shown_through_the_painter()
    {
        SmallMenu m;
        m.painter.of_setvisible(m.item("m_open"), true);   // no window yet: shown, plain
        QVERIFY(m.entry("m_open")->isVisible());
        QVERIFY(m.painter.rows().isEmpty());
        m.item("m_open")->set_visible(false);

        m.painter.of_registerwindow(&m.window, m.menu.get());
        m.painter.of_setvisible(m.item("m_open"), true);
        QVERIFY(nvo_supermenu_class::owns(m.entry("m_open")));
        QCOMPARE(m.painter.rows().size(), 6);
        QCOMPARE(m.painter.rows().last().itemname, u"打开"_qs);
        QCOMPARE(m.painter.rows().last().level, 1);

        m.painter.of_setvisible(m.item("m_admin"), true);
        QVERIFY(nvo_supermenu_class::owns(m.entry("m_users")));
        QCOMPARE(m.popup("m_admin")->style(), m.painter.style());
        QCOMPARE(m.painter.rows().size(), 7);

        // Hiding adds nothing; the rows stay.
        m.painter.of_setvisible(m.item("m_new"), false);
        QVERIFY(!m.entry("m_new")->isVisible());
        QCOMPARE(m.painter.rows().size(), 7);

        QMenu *file = m.popup("m_file");
        file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QCOMPARE(file->actionGeometry(m.entry("m_open")).height(), 23);
        file->hide();
    }

    // The vertical font: the face the device context draws in, bold, 16 pixels, its text
    // running upward from the point it is written at.
    void vertical_font()
    {
        QImage img(120, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(QFont(u"宋体"_qs, 9));
        const menu_dc dc{&p, QApplication::palette()};
        const nvo_supermenu_class::logfont f = nvo_supermenu_class::of_createverticalfont(dc);
        QCOMPARE(f.lffacename, u"宋体"_qs);
        QCOMPARE(f.lfweight, 700L);
        QCOMPARE(f.lfheight, -16L);
        QCOMPARE(f.lfescapement, 900L);
        QCOMPARE(f.lforientation, 900L);
        QCOMPARE(f.lfwidth, 0L);
        QVERIFY(!f.lfitalic && !f.lfunderline && !f.lfstrikeout);
        QCOMPARE(f.font().pixelSize(), 16);
        QCOMPARE(f.font().weight(), QFont::Bold);

        p.setPen(Qt::black);
        nvo_supermenu_class::of_textout(dc, f, 30, 100, u"入库出库"_qs);
        p.end();
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white))
                    ink |= QRect(x, y, 1, 1);
        // The character cell turned about (30, 100): across it the cell's height, up it
        // the text's advance.
        const QFontMetrics fm(f.font());
        const int advance = fm.horizontalAdvance(u"入库出库"_qs);
        QVERIFY(!ink.isNull());
        QVERIFY(ink.height() > 3 * ink.width());
        QVERIFY(QRect(30, 99 - advance, fm.height() + 1, advance + 2).contains(ink));
        QVERIFY(ink.bottom() > 90 && ink.top() < 100 - advance + 10);
    }
};

TUVO_TEST(TestRegistration);
#include "tst_registration.moc"
