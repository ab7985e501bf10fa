#include "fonts.h"
#include "test_registry.h"
#include "uo_toolbarutil.h"

#include <QAction>
#include <QFontInfo>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace {

// A frame with a toolbar of three labelled buttons and a separator, as the frame has it.
struct Frame {
    QMainWindow window;
    QToolBar *tb;
    QAction *add, *sample, *wide, *separator;

    Frame()
    {
        tb = window.addToolBar(QStringLiteral("tb"));
        tb->setIconSize(QSize(16, 16));
        QPixmap pic(16, 16);
        pic.fill(Qt::darkBlue);
        add = tb->addAction(QIcon(pic), QStringLiteral("增加"));
        sample = tb->addAction(QIcon(pic), QStringLiteral("692578"));
        separator = tb->addSeparator();
        wide = tb->addAction(QIcon(pic), QStringLiteral("统计所有项目"));
        window.resize(600, 300);
        window.show();
    }
    // The helper on this frame, initialised with the icon size `size`.
    QPointer<uo_toolbarutil> util;
    bool init(int size)
    {
        f_create_toolbarutil(util, &window);
        return util->of_inittoolbar(&window, size);
    }

    QWidget *widget(QAction *a) const { return tb->widgetForAction(a); }
    int width(QAction *a) const { return widget(a)->sizeHint().width(); }
    void settle() { QCoreApplication::processEvents(); }
};

} // namespace

Q_DECLARE_METATYPE(std::optional<int>)

// The toolbar helper on a frame of its own.
class TestToolbarUtil : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { install_font_substitutions(); }

    void labels_under_the_icons_in_the_given_font()
    {
        Frame f;
        QPointer<uo_toolbarutil> util;
        QVERIFY(f_create_toolbarutil(util, &f.window));
        QPointer<uo_toolbarutil> first = util;
        QVERIFY(util->of_inittoolbar(&f.window, 16));
        QCOMPARE(util->toolbar(), f.tb);
        QCOMPARE(util->ii_iconsize(), 16);
        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QStringLiteral("692578"));
        util->of_toolbarshowtext(true);
        QCOMPARE(f.tb->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // -12: a character 12 pixels high at 96 dpi.
        QCOMPARE(QFontInfo(f.tb->font()).pixelSize(), 12);
        util->of_toolbarshowtext(false);
        QCOMPARE(f.tb->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(f.tb->iconSize(), QSize(16, 16));

        // A second helper replaces the first.
        QVERIFY(f_create_toolbarutil(util, &f.window));
        QVERIFY(util);
        QVERIFY(!first);
    }

    // 16 leaves the toolbar's own icon size as it is, whatever it is.
    void size_16_keeps_the_toolbars_icon_size()
    {
        QMainWindow frame;
        QToolBar *tb = frame.addToolBar(QStringLiteral("tb"));
        tb->setIconSize(QSize(20, 20));
        QPointer<uo_toolbarutil> util;
        f_create_toolbarutil(util, &frame);
        QVERIFY(util->of_inittoolbar(&frame, 16));
        util->of_toolbarshowtext(true);
        util->of_toolbarshowtext(false);
        util->of_adjusttoolbariconsize();
        QCOMPARE(tb->iconSize(), QSize(20, 20));
        QCOMPARE(util->ii_iconsize(), 16);
        // A size above 16 is kept by a later call with 16.
        QVERIFY(util->of_inittoolbar(&frame, 24));
        QVERIFY(util->of_inittoolbar(&frame, 16));
        QCOMPARE(util->ii_iconsize(), 24);
        QCOMPARE(tb->iconSize(), QSize(20, 20));   // until the labels are switched off
        util->of_toolbarshowtext(false);
        QCOMPARE(tb->iconSize(), QSize(24, 24));
    }

    // A size above 16 gets a blank picture of that size and becomes the icon size; 16, 0 and
    // no size make none and keep 16.
    void init_makes_the_picture_above_16_data()
    {
        QTest::addColumn<std::optional<int>>("size");
        QTest::addColumn<int>("icon");   // ii_iconsize afterwards, and the picture's side
        QTest::addColumn<bool>("picture");
        QTest::newRow("17") << std::optional<int>(17) << 17 << true;
        QTest::newRow("24") << std::optional<int>(24) << 24 << true;
        QTest::newRow("16") << std::optional<int>(16) << 16 << false;
        QTest::newRow("15") << std::optional<int>(15) << 16 << false;
        QTest::newRow("0") << std::optional<int>(0) << 16 << false;
        QTest::newRow("-24") << std::optional<int>(-24) << 16 << false;
        QTest::newRow("none") << std::optional<int>() << 16 << false;
    }
    void init_makes_the_picture_above_16()
    {
        QFETCH(std::optional<int>, size);
        QFETCH(int, icon);
        QFETCH(bool, picture);
        Frame f;
        f_create_toolbarutil(f.util, &f.window);
        QVERIFY(f.util->of_inittoolbar(&f.window, size));
        QCOMPARE(f.util->ii_iconsize(), icon);
        QCOMPARE(f.util->il_hbitmap().isNull(), !picture);
        if (picture)
            QCOMPARE(f.util->il_hbitmap().size(), QSize(icon, icon));
        QCOMPARE(f.tb->iconSize(), QSize(16, 16));
    }

    // A later call with 16 or less, or none, keeps the size and the picture taken before; a
    // larger size replaces both. Without a toolbar nothing is taken.
    void later_calls_keep_or_replace_the_picture()
    {
        Frame f;
        f_create_toolbarutil(f.util, &f.window);
        uo_toolbarutil *util = f.util;
        QVERIFY(util->of_inittoolbar(&f.window, 24));
        const qint64 first = util->il_hbitmap().cacheKey();
        for (std::optional<int> size : {std::optional<int>(16), std::optional<int>(0), std::optional<int>()}) {
            QVERIFY(util->of_inittoolbar(&f.window, size));
            QCOMPARE(util->ii_iconsize(), 24);
            QCOMPARE(util->il_hbitmap().cacheKey(), first);
        }
        QVERIFY(util->of_inittoolbar(&f.window, 17));
        QCOMPARE(util->ii_iconsize(), 17);
        QCOMPARE(util->il_hbitmap().size(), QSize(17, 17));
        QVERIFY(util->il_hbitmap().cacheKey() != first);

        QMainWindow bare;
        QPointer<uo_toolbarutil> other;
        f_create_toolbarutil(other, &bare);
        QVERIFY(!other->of_inittoolbar(&bare, 24));
        QCOMPARE(other->ii_iconsize(), 16);
        QVERIFY(other->il_hbitmap().isNull());
    }

    // The font call measures the sample label with the picture: a short sample over a 64-px
    // picture makes every labelled button at least 64 px across; after 16 no picture goes
    // with it and a sample narrower than the labels changes nothing.
    void sample_label_goes_with_the_picture_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("64") << 64;
        QTest::newRow("16") << 16;
    }
    void sample_label_goes_with_the_picture()
    {
        QFETCH(int, size);
        Frame f;
        QVERIFY(f.init(size));
        uo_toolbarutil *util = f.util;
        util->of_toolbarshowtext(true);
        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QString());
        f.settle();
        const int natural = f.width(f.add);
        QVERIFY(natural < 64);
        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QStringLiteral("1"));
        f.settle();
        if (size > 16) {
            QVERIFY2(f.width(f.add) >= 64, qPrintable(QString::number(f.width(f.add))));
        } else {
            QCOMPARE(f.width(f.add), natural);
        }
    }

    // Every labelled button is at least as wide as the sample label makes one; a wider
    // label keeps its own width.
    void sample_label_sets_the_narrowest_button()
    {
        Frame f;
        QVERIFY(f.init(16));
        uo_toolbarutil *util = f.util;
        util->of_toolbarshowtext(true);
        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QString());
        f.settle();
        const int narrow = f.width(f.add), sample = f.width(f.sample), wide = f.width(f.wide);
        QVERIFY(narrow < sample);
        QVERIFY(sample < wide);

        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QStringLiteral("692578"));
        f.settle();
        QCOMPARE(f.width(f.add), sample);
        QCOMPARE(f.width(f.sample), sample);
        QCOMPARE(f.width(f.wide), wide);
        QCOMPARE(f.widget(f.add)->width(), sample);
    }

    void labels_on_make_the_separators_4_px()
    {
        Frame f;
        QVERIFY(f.init(16));
        uo_toolbarutil *util = f.util;
        f.settle();
        QVERIFY(f.widget(f.separator)->width() != 4);
        util->of_toolbarshowtext(true);
        f.settle();
        QCOMPARE(f.widget(f.separator)->width(), 4);
    }

    // Icon size s above 16 with the labels off: s × s icons on faces (s + 7) × (s + 6),
    // one every s + 11 px, in a row s + 10 high.
    void faces_follow_the_icon_size_data()
    {
        QTest::addColumn<int>("s");
        QTest::newRow("17") << 17;
        QTest::newRow("24") << 24;
        QTest::newRow("32") << 32;
    }
    void faces_follow_the_icon_size()
    {
        QFETCH(int, s);
        Frame f;
        QVERIFY(f.init(s));
        uo_toolbarutil *util = f.util;
        QCOMPARE(util->ii_iconsize(), s);
        QCOMPARE(f.tb->iconSize(), QSize(16, 16));   // nothing changes before the labels go
        util->of_toolbarshowtext(false);
        f.settle();
        QCOMPARE(f.tb->iconSize(), QSize(s, s));
        for (QAction *a : {f.add, f.sample, f.wide})
            QCOMPARE(f.widget(a)->size(), QSize(s + 7, s + 6));
        QCOMPARE(f.widget(f.sample)->x() - f.widget(f.add)->x(), s + 11);
        QCOMPARE(f.widget(f.add)->y(), 2);
        QCOMPARE(f.tb->height(), s + 10);

        // Buttons added later get the same faces.
        QAction *later = f.tb->addAction(f.add->icon(), QStringLiteral("后加"));
        f.settle();
        QCOMPARE(f.widget(later)->size(), QSize(s + 7, s + 6));

        // With the labels on again the buttons size to their labels.
        util->of_toolbarshowtext(true);
        f.settle();
        QVERIFY(f.widget(f.wide)->width() > s + 7);
    }

    // The plain face is the button colour alone; the pressed face has a one-pixel sunken
    // edge: shadow at the top and left, highlight at the bottom and right.
    void pressed_face_is_sunken()
    {
        Frame f;
        QVERIFY(f.init(24));
        uo_toolbarutil *util = f.util;
        util->of_toolbarshowtext(false);
        f.settle();
        auto *button = qobject_cast<QToolButton *>(f.widget(f.add));
        QVERIFY(button);
        const QPalette pal = button->palette();
        const QColor face = pal.color(QPalette::Button);

        button->setDown(true);
        QImage down = button->grab().toImage();
        QCOMPARE(down.size(), QSize(31, 30));
        QCOMPARE(down.pixel(0, 0), pal.color(QPalette::Dark).rgb());
        QCOMPARE(down.pixel(15, 0), pal.color(QPalette::Dark).rgb());
        QCOMPARE(down.pixel(0, 15), pal.color(QPalette::Dark).rgb());
        QCOMPARE(down.pixel(30, 29), pal.color(QPalette::Light).rgb());
        QCOMPARE(down.pixel(15, 29), pal.color(QPalette::Light).rgb());
        QCOMPARE(down.pixel(30, 15), pal.color(QPalette::Light).rgb());
        QCOMPARE(down.pixel(1, 1), face.rgb());
        QCOMPARE(down.pixel(29, 28), face.rgb());

        button->setDown(false);
        QImage up = button->grab().toImage();
        QCOMPARE(up.pixel(0, 0), face.rgb());
        QCOMPARE(up.pixel(30, 29), face.rgb());
    }

    void frame_without_toolbar()
    {
        QMainWindow frame;
        QPointer<uo_toolbarutil> util;
        QVERIFY(f_create_toolbarutil(util, &frame));
        QVERIFY(!util->of_inittoolbar(&frame, 24));
        QVERIFY(!util->of_inittoolbar(nullptr, 16));
        // Without a toolbar the styling does nothing.
        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QStringLiteral("692578"));
        util->of_toolbarshowtext(true);
        util->of_toolbarshowtext(false);
        util->of_displayseperator();
        util->of_adjusttoolbariconsize();
        QVERIFY(!util->toolbar());
    }
};

TUVO_TEST(TestToolbarUtil);
#include "tst_toolbarutil.moc"
