#include "small_menu.h"
#include "test_registry.h"
#include "uo_setmenubmp.h"

#include <QDir>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QColor pink(200, 30, 150), green(30, 160, 60), blue(20, 20, 200);

// A style whose check marks are 10 × 12 pixels.
class SmallChecks : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        if (m == PM_IndicatorWidth)
            return 10;
        if (m == PM_IndicatorHeight)
            return 12;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

// Bitmap files of one colour each in a working directory of their own: bmp/a.bmp pink,
// bmp/b.bmp blue, " lead.bmp" (its name begins with a blank) green.
struct BitmapFolder {
    QTemporaryDir dir;
    QString old = QDir::currentPath();

    BitmapFolder()
    {
        QDir(dir.path()).mkdir(QStringLiteral("bmp"));
        save(QStringLiteral("bmp/a.bmp"), pink, 32);
        save(QStringLiteral("bmp/b.bmp"), blue, 16);
        save(QStringLiteral(" lead.bmp"), green, 8);
        QDir::setCurrent(dir.path());
    }
    ~BitmapFolder() { QDir::setCurrent(old); }

    void save(const QString &name, const QColor &c, int size) const
    {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(c);
        img.save(dir.filePath(name), "BMP");
    }
};

// Where the pixels of colour `c` lie in the entry's row of the opened menu.
QRect ink_in_row(QMenu *menu, QAction *entry, const QColor &c)
{
    const QImage img = menu->grab().toImage();
    const QRect row = menu->actionGeometry(entry);
    QRect box;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (img.pixelColor(x, y) == c)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Bitmaps from the items' tags beside the entries of a window's menus.
class TestSetMenuBmp : public QObject {
    Q_OBJECT

private slots:
    // Every shown item with a tag gets its bitmap at the check-mark size of its menu, at
    // every depth; hidden items take no place, a tag of blanks gives nothing but its
    // submenu is still visited, and the bar's entries keep their text alone.
    void bitmaps_beside_the_shown_items()
    {
        BitmapFolder files;
        SmallMenu m;
        m.popup("m_export")->setStyle(new SmallChecks);
        m.item("m_file")->set_tag(QStringLiteral("bmp\\b.bmp"));
        m.item("m_new")->set_tag(QStringLiteral("bmp\\a.bmp"));
        m.item("m_open")->set_tag(QStringLiteral("bmp\\b.bmp"));
        m.item("m_export")->set_tag(QStringLiteral("   "));
        m.item("m_sheet")->set_tag(QStringLiteral(".\\bmp\\b.bmp"));
        m.item("m_quit")->set_tag(QStringLiteral(" lead.bmp"));
        m.item("m_help")->set_tag(QStringLiteral("bmp\\a.bmp"));
        m.item("m_users")->set_tag(QStringLiteral("bmp\\a.bmp"));

        uo_setmenubmp b;
        b.uf_setmenu(&m.window, m.menu.get());

        QMenu *file = m.popup("m_file");
        const QSize check = uo_setmenubmp::check_mark_size(file);
        QVERIFY(check.width() > 0 && check.height() > 0);
        auto bitmap = [&m](const char *name) { return uo_setmenubmp::item_bitmap(m.entry(name)); };
        QCOMPARE(bitmap("m_new").size(), check);
        QCOMPARE(bitmap("m_new").toImage().pixelColor(3, 3), pink);
        QCOMPARE(bitmap("m_quit").size(), check);
        QCOMPARE(bitmap("m_sheet").size(), QSize(10, 12));
        QCOMPARE(bitmap("m_sheet").toImage().pixelColor(9, 11), blue);
        for (const char *none : {"m_open", "m_sep", "m_export", "m_users"}) {
            QVERIFY2(bitmap(none).isNull(), none);
            QVERIFY2(m.entry(none)->icon().isNull(), none);
        }
        // The bar's entries carry theirs, unseen.
        QCOMPARE(bitmap("m_file").size(), check);
        QCOMPARE(bitmap("m_help").size(), check);
        QVERIFY(m.entry("m_file")->icon().isNull());
        QVERIFY(m.entry("m_help")->icon().isNull());

        // Opened, the menus show them beside the items' texts.
        file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        const QRect at_new = ink_in_row(file, m.entry("m_new"), pink);
        QCOMPARE(at_new.size(), check);
        QCOMPARE(ink_in_row(file, m.entry("m_quit"), green).size(), check);
        QVERIFY(at_new.right() < file->actionGeometry(m.entry("m_new")).left() + 30);
        QVERIFY(ink_in_row(file, m.entry("m_sep"), blue).isNull());
        QMenu *exp = m.popup("m_export");
        exp->popup(QPoint(200, 10));
        QVERIFY(QTest::qWaitForWindowExposed(exp));
        QCOMPARE(ink_in_row(exp, m.entry("m_sheet"), blue).size(), QSize(10, 12));
        exp->hide();
        file->hide();
    }

    // A tag that names no readable bitmap gives the entry its usual check mark back; the
    // name counts as it stands, a leading blank included.
    void tag_without_bitmap()
    {
        BitmapFolder files;
        SmallMenu m;
        uo_setmenubmp b;
        m.item("m_new")->set_tag(QStringLiteral("bmp\\a.bmp"));
        b.uf_setmenu(&m.window, m.menu.get());
        QVERIFY(!m.entry("m_new")->icon().isNull());
        for (const QString &tag : {QStringLiteral("bmp\\absent.bmp"), QStringLiteral(" bmp\\a.bmp")}) {
            m.item("m_new")->set_tag(tag);
            b.uf_setmenu(&m.window, m.menu.get());
            QVERIFY2(uo_setmenubmp::item_bitmap(m.entry("m_new")).isNull(), qPrintable(tag));
            QVERIFY2(m.entry("m_new")->icon().isNull(), qPrintable(tag));
        }
    }

    // Entries the menu painter draws show its drawing, not the bitmap; an item shown after
    // the painter took the menu over keeps the usual look and shows it.
    void drawn_entries_show_the_painters_look()
    {
        BitmapFolder files;
        SmallMenu m;
        m.painter.of_registerwindow(&m.window, m.menu.get());
        m.item("m_open")->set_visible(true);
        m.item("m_new")->set_tag(QStringLiteral("bmp\\a.bmp"));
        m.item("m_open")->set_tag(QStringLiteral("bmp\\a.bmp"));
        uo_setmenubmp b;
        b.uf_setmenu(&m.window, m.menu.get());
        QMenu *file = m.popup("m_file");
        file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QVERIFY(ink_in_row(file, m.entry("m_new"), pink).isNull());
        QCOMPARE(ink_in_row(file, m.entry("m_open"), pink).size(), uo_setmenubmp::check_mark_size(file));
        file->hide();
    }
};

TUVO_TEST(TestSetMenuBmp);
#include "tst_setmenubmp.moc"
