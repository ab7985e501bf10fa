// The drawn face of the push button, read pixel by pixel from a grabbed button.

#include "fonts.h"
#include "test_registry.h"
#include "uo_button_xp.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The pointer comes over the button, as the window system reports it.
void hover(QWidget *w, QPoint pos = QPoint(5, 5))
{
    // The move is built by hand and delivered at once with sendEvent, with no buttons held, so the
    // button gets a plain pointer move at pos. The global point comes from mapToGlobal, so both
    // coordinates name the same spot.
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void press(QWidget *w, QPoint pos = QPoint(5, 5))
{
    // A left press at the same default point hover uses, well inside a 72x24 button. No release
    // follows, so the button is still held down when it is grabbed.
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
}

// Buttons stand on a shown window, so that size changes reach them as they happen.
QWidget *host()
{
    // The window is made on the first call through a function-local static set by a lambda, so
    // every button made by button_in has the same shown parent. It is deleted once, in
    // cleanupTestCase.
    static QWidget *window = [] {
        auto *w = new QWidget;
        w->resize(200, 100);
        w->show();
        return w;
    }();
    return window;
}

// The parent from host() is already shown, so showing the button makes it visible at once.
void show(QWidget *w)
{
    w->show();
}

QImage grabbed(QWidget *w)
{
    // The grab is converted to RGB32 so pixel() returns opaque RGB values whatever format grab
    // produced. The QColor comparisons then match the expected colours exactly.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The state a test puts the button in: normal, hot, pressed or default.
std::unique_ptr<uo_button_xp> button_in(const QString &state, QSize size)
{
    // Only is_default comes from the state string. The hot and pressed looks are reached
    // afterwards by sending events, and an unknown state string gives a plain normal button.
    uo_button_xp::Setup setup;
    setup.is_default = state == QLatin1String("default");
    auto b = std::make_unique<uo_button_xp>(setup, host());
    // With an empty caption, no text pixels fall on the sampled face points.
    b->setText(QString());
    b->resize(size);
    // The button is shown before any hover or press is sent to it.
    show(b.get());
    if (state == QLatin1String("hot"))
        hover(b.get());
    if (state == QLatin1String("pressed"))
        press(b.get());
    return b;
}

} // namespace

// Each test makes its own button, grabs it and checks single pixels, the mask or the layout
// rectangles against fixed expected values.
class TestButtonFace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { install_font_substitutions(); }
    // Deleting the shared window also deletes any button still parented to it. The stack and
    // unique_ptr buttons have already removed themselves by then.
    void cleanupTestCase() { delete host(); }

    // Each row gives a state, a size, a pixel and the colour the grab must show there. At 72x24
    // the rows probe the face bands, the frame and three kinds of corner pixel. The 17, 8 and 18
    // high rows check which band colour lands on a given row when the button is shorter.
    void face_pixels_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        // At 72x24, x runs from 0 to 71 and y from 0 to 23. So (71,10) lies on the right frame
        // column and (30,23) on the bottom frame row.
        const QSize s(72, 24);
        QTest::newRow("normal top band") << "normal" << s << QPoint(10, 5) << QColor(248, 248, 244);
        QTest::newRow("normal middle") << "normal" << s << QPoint(10, 10) << QColor(245, 245, 241);
        QTest::newRow("normal bottom band") << "normal" << s << QPoint(10, 16) << QColor(242, 242, 238);
        QTest::newRow("hot bottom edge") << "hot" << s << QPoint(10, 22) << QColor(248, 179, 48);
        QTest::newRow("hot left edge") << "hot" << s << QPoint(1, 10) << QColor(252, 216, 123);
        QTest::newRow("hot top edge, no soft corner") << "hot" << s << QPoint(2, 1) << QColor(253, 226, 147);
        QTest::newRow("pressed lightens") << "pressed" << s << QPoint(10, 5) << QColor(227, 226, 219);
        QTest::newRow("pressed bottom edge") << "pressed" << s << QPoint(10, 22) << QColor(239, 238, 235);
        QTest::newRow("default face") << "default" << s << QPoint(10, 5) << QColor(249, 249, 246);
        QTest::newRow("frame top") << "normal" << s << QPoint(10, 0) << QColor(0, 60, 116);
        QTest::newRow("frame left") << "normal" << s << QPoint(0, 10) << QColor(0, 60, 116);
        QTest::newRow("frame right") << "hot" << s << QPoint(71, 10) << QColor(0, 60, 116);
        QTest::newRow("frame bottom") << "pressed" << s << QPoint(30, 23) << QColor(0, 60, 116);
        // Across the rows, the outer corner colour sits at (1,0) and (0,1), the inner colour at
        // (1,1) and its mirror (70,22), and the soft colour at (2,1). In the default state the
        // soft corner pixel shows a different colour.
        QTest::newRow("corner outer") << "normal" << s << QPoint(1, 0) << QColor(101, 134, 159);
        QTest::newRow("corner outer, pressed") << "pressed" << s << QPoint(0, 1) << QColor(101, 134, 159);
        QTest::newRow("corner inner") << "normal" << s << QPoint(1, 1) << QColor(85, 125, 162);
        QTest::newRow("corner inner, bottom right") << "hot" << s << QPoint(70, 22) << QColor(85, 125, 162);
        QTest::newRow("corner soft, normal") << "normal" << s << QPoint(2, 1) << QColor(191, 206, 220);
        QTest::newRow("corner soft, bottom left") << "normal" << s << QPoint(1, 21) << QColor(191, 206, 220);
        QTest::newRow("corner soft, top right") << "normal" << s << QPoint(69, 1) << QColor(191, 206, 220);
        QTest::newRow("default: no soft corner") << "default" << s << QPoint(2, 1) << QColor(185, 209, 243);
        QTest::newRow("17 high: row 7 twice") << "normal" << QSize(72, 17) << QPoint(10, 7) << QColor(245, 245, 241);
        QTest::newRow("17 high: shades on") << "normal" << QSize(72, 17) << QPoint(10, 10) << QColor(242, 242, 238);
        QTest::newRow("8 high: top band only") << "normal" << QSize(72, 8) << QPoint(10, 4) << QColor(249, 249, 245);
        QTest::newRow("18 high: empty middle counts") << "normal" << QSize(72, 18) << QPoint(10, 8) << QColor(244, 244, 240);
    }
    // The size is compared first, so a wrong-sized grab fails there rather than at a point that
    // may lie outside it.
    void face_pixels()
    {
        QFETCH(QString, state);
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        // The unique_ptr deletes the button at the end of each row, so no two rows share a button.
        auto b = button_in(state, size);
        const QImage img = grabbed(b.get());
        QCOMPARE(img.size(), size);
        QCOMPARE(QColor(img.pixel(at)), colour);
    }

    // A default button still takes the hot and pressed looks. After hover, the bottom edge must
    // show the hot row's colour, and after a press the top shows the pressed colour, not the
    // default face.
    void pressed_default_and_hot_default_take_their_state()
    {
        uo_button_xp::Setup setup;
        setup.is_default = true;
        uo_button_xp b(setup, host());
        b.setText(QString());
        b.resize(72, 24);
        show(&b);
        hover(&b);
        QCOMPARE(QColor(grabbed(&b).pixel(10, 22)), QColor(248, 179, 48));
        press(&b);
        QCOMPARE(QColor(grabbed(&b).pixel(10, 5)), QColor(227, 226, 219));
    }

    // Disabling must leave the face alone: (10,5) keeps the normal top-band colour.
    void disabled_keeps_the_face_of_its_state()
    {
        auto b = button_in(QStringLiteral("normal"), QSize(72, 24));
        b->setEnabled(false);
        QCOMPARE(QColor(grabbed(b.get()).pixel(10, 5)), QColor(248, 248, 244));
    }

    // The mask must leave out exactly the four outermost corner pixels. Their direct neighbours
    // and the centre (36,12) must stay inside it.
    void shape_cuts_the_four_corner_pixels()
    {
        auto b = button_in(QStringLiteral("normal"), QSize(72, 24));
        const QRegion shape = b->mask();
        for (const QPoint &p : {QPoint(0, 0), QPoint(71, 0), QPoint(0, 23), QPoint(71, 23)})
            QVERIFY2(!shape.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint &p : {QPoint(1, 0), QPoint(0, 1), QPoint(70, 23), QPoint(36, 12)})
            QVERIFY(shape.contains(p));
        // The shape follows the size.
        b->resize(100, 30);
        // After the resize to 100x30 the old corner (71,23) is an inner point and must be inside
        // the mask, while the new corner (99,29) must be cut. So the mask has to follow the size.
        QVERIFY(!b->mask().contains(QPoint(99, 29)));
        QVERIFY(b->mask().contains(QPoint(71, 23)));
    }

    // This test builds its own window instead of using host(), so that window can be made active
    // and the button focused.
    void focus_rectangle_only_when_asked_and_focused()
    {
        QWidget window;
        auto *b = new uo_button_xp(&window);
        b->setText(QString());
        b->resize(72, 24);
        window.show();
        QApplication::setActiveWindow(&window);
        b->setFocus();
        QVERIFY(b->hasFocus());
        // This grab has focus but set_havefocusrect has not been called, so it is the reference
        // with no focus rectangle.
        const QImage plain = grabbed(b);   // focused, but not asked for
        b->set_havefocusrect(true);
        const QImage dotted = grabbed(b);
        const QColor face(plain.pixel(4, 4));
        // The dot at (4,4) must be the inverse of the face colour there. For example, a face of
        // (248,248,244) gives a dot of (7,7,11).
        QCOMPARE(QColor(dotted.pixel(4, 4)), QColor(255 - face.red(), 255 - face.green(), 255 - face.blue()));
        // (5,4) beside the first dot, (3,3) outside the rectangle and (10,10) inside it must all
        // be unchanged.
        for (const QPoint &p : {QPoint(5, 4), QPoint(3, 3), QPoint(10, 10)})
            QCOMPARE(dotted.pixel(p), plain.pixel(p));
        // (67,19) is 4 px in from the far corner (71,23) and must change, while (68,20) just
        // outside must not.
        QVERIFY(dotted.pixel(67, 19) != plain.pixel(67, 19));   // 4 px in from the far corner
        QCOMPARE(dotted.pixel(68, 20), plain.pixel(68, 20));
        b->clearFocus();
        // Once the focus is gone the pixel returns to the plain colour, even though
        // set_havefocusrect is still on.
        QCOMPARE(grabbed(b).pixel(4, 4), plain.pixel(4, 4));
    }

    // Where the picture and the caption go, with a picture of 16 px unless said.
    void icon_and_caption_layout_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("picsize");
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<QPoint>("icon");
        QTest::addColumn<QRect>("text");
        // The caption holds an access-key marker. Every row uses it except the no-caption row.
        const QString print = QStringLiteral("打印[&P]");
        const QSize s(72, 24);
        // In every row the text rectangle starts picsize + 4 from the left (16 gives 20, 32 gives
        // 36) and runs to the right edge. Every expected icon y equals (height - picsize + 2) / 2
        // with integer division, e.g. (24-16+2)/2 = 5 and (11-16+2)/2 = -1. With no caption the
        // icon is centred: (72-16)/2 = 28.
        QTest::newRow("caption") << print << s << 16 << false << QPoint(6, 5) << QRect(20, 0, 52, 24);
        QTest::newRow("no caption centres the icon") << "" << s << 16 << false << QPoint(28, 5) << QRect(20, 0, 52, 24);
        QTest::newRow("pushed") << print << s << 16 << true << QPoint(7, 6) << QRect(21, 1, 52, 24);
        QTest::newRow("picsize 19") << print << s << 19 << false << QPoint(3, 3) << QRect(23, 0, 49, 24);
        QTest::newRow("picsize 20") << print << s << 20 << false << QPoint(4, 3) << QRect(24, 0, 48, 24);
        QTest::newRow("picsize 32") << print << s << 32 << false << QPoint(4, -3) << QRect(36, 0, 36, 24);
        QTest::newRow("height 25") << print << QSize(72, 25) << 16 << false << QPoint(6, 5) << QRect(20, 0, 52, 25);
        QTest::newRow("height 11") << print << QSize(72, 11) << 16 << false << QPoint(6, -1) << QRect(20, 0, 52, 11);
    }
    void icon_and_caption_layout()
    {
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(int, picsize);
        QFETCH(bool, pushed);
        QFETCH(QPoint, icon);
        QFETCH(QRect, text);
        uo_button_xp b(host());
        b.setText(caption);
        b.set_picsize(picsize);
        // "Print!" is a name ending in "!", like the picture names that picture_names expects to
        // be shown. The picture must come out picsize pixels square.
        b.set_picname(QStringLiteral("Print!"));
        b.resize(size);
        show(&b);
        if (pushed)
            press(&b);
        QVERIFY(!b.picture().isNull());
        QCOMPARE(b.picture().size(), QSize(picsize, picsize));
        const uo_button_xp::Layout at = b.of_layout();
        // The icon drawn pushed moves one pixel on from where it stands.
        QCOMPARE(at.icon + (pushed ? QPoint(1, 1) : QPoint()), icon);
        QCOMPARE(at.text, text);
    }

    // With no picture, the text rectangle must cover the whole 72x24 button. A press shifts it by
    // (1,1) and keeps its size.
    void caption_alone_fills_the_button()
    {
        uo_button_xp b(host());
        b.setText(QStringLiteral("查询"));
        b.set_picname(QStringLiteral("nothing.png"));   // not a picture name
        b.resize(72, 24);
        show(&b);
        QVERIFY(b.picture().isNull());
        QCOMPARE(b.of_layout().text, QRect(0, 0, 72, 24));
        press(&b);
        QCOMPARE(b.of_layout().text, QRect(1, 1, 72, 24));
    }

    void picture_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("query icon") << ".\\sysbmp\\cx.ico" << true;
        QTest::newRow("cancel icon") << ".\\sysbmp\\quxiao.ico" << true;
        QTest::newRow("capital extension") << ".\\SYSBMP\\QUEREN.ICO" << true;
        QTest::newRow("stock picture") << "Exit!" << true;
        QTest::newRow("unknown stock picture") << "Nowhere!" << false;
        QTest::newRow("unknown icon file") << ".\\sysbmp\\none.ico" << false;
        QTest::newRow("no kind named") << "sj.jpg" << false;
    }
    void picture_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        uo_button_xp b(host());
        b.set_picname(name);
        // Only whether picture() is null is checked, so the button is neither sized nor shown.
        QCOMPARE(!b.picture().isNull(), shown);
    }

    // A bitmap below the working directory: its top-left colour is clear, the rest drawn;
    // the picture moves with the press and is loaded again on a size change.
    void bitmap_file_is_clear_where_it_has_its_corner_colour()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sysbmp")));
        // The magenta fill is what sits at (0,0), so it is the colour that must be left clear.
        // Only the 8x8 green square at offsets 4 to 11 should be drawn.
        QImage bmp(16, 16, QImage::Format_RGB32);
        bmp.fill(QColor(255, 0, 255));
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                bmp.setPixel(x, y, qRgb(0, 128, 0));
        QVERIFY(bmp.save(dir.filePath(QStringLiteral("sysbmp/pic.BMP"))));
        const QString was = QDir::currentPath();
        QDir::setCurrent(dir.path());

        uo_button_xp b(host());
        b.setText(QStringLiteral("查询"));
        b.set_picname(QStringLiteral(".\\sysbmp\\pic.BMP"));
        b.resize(72, 24);
        show(&b);
        QImage img = grabbed(&b);
        // The icon stands at (6,5), so (14,13) is offset (8,8) in the bitmap and falls inside the
        // green square.
        QCOMPARE(QColor(img.pixel(6 + 8, 5 + 8)), QColor(0, 128, 0));
        // (6,5) is the bitmap's own corner pixel, so the face's top-band colour must show through.
        QCOMPARE(QColor(img.pixel(6, 5)), QColor(248, 248, 244));   // the face shows through
        press(&b);
        img = grabbed(&b);
        // Pressed, the icon moves to (7,6). (8,7) is offset (1,1), still in the clear border, so
        // the pressed face shows; (11,10) is offset (4,4), the first green pixel.
        QCOMPARE(QColor(img.pixel(7 + 1, 6 + 1)), QColor(229, 228, 221));   // pressed face
        QCOMPARE(QColor(img.pixel(7 + 4, 6 + 4)), QColor(0, 128, 0));

        // Gone from disk: the next size change finds nothing to load.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("sysbmp/pic.BMP"))));
        // The resize makes the picture load again while the working directory still points at the
        // temporary directory. Because the file has been removed, the load finds nothing.
        b.resize(72, 25);
        // The old directory is restored before the last check, so that check cannot leave the
        // working directory changed.
        QDir::setCurrent(was);
        QVERIFY(b.picture().isNull());
    }

    void caption_is_black_and_disabled_caption_embossed()
    {
        uo_button_xp b(host());
        b.setText(QStringLiteral("查询"));
        b.resize(72, 24);
        show(&b);
        // Text is smoothed: count the pixels close to a colour.
        const auto count = [](const QImage &img, QColor c) {
            int n = 0;
            for (int y = 3; y < img.height() - 3; ++y)
                for (int x = 3; x < img.width() - 3; ++x) {
                    const QColor p(img.pixel(x, y));
                    n += qAbs(p.red() - c.red()) < 24 && qAbs(p.green() - c.green()) < 24
                         && qAbs(p.blue() - c.blue()) < 24;
                }
            return n;
        };
        // The Active dark colour is read before disabling. The disabled caption must have more
        // than 10 pixels near it and none near black.
        const QColor dark = b.palette().color(QPalette::Active, QPalette::Dark);
        QImage img = grabbed(&b);
        QVERIFY(count(img, Qt::black) > 10);
        b.setEnabled(false);
        img = grabbed(&b);
        QCOMPARE(count(img, Qt::black), 0);
        QVERIFY(count(img, dark) > 10);
    }
};

TUVO_TEST(TestButtonFace);
#include "tst_button_face.moc"
