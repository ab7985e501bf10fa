/*
 * Checks the menu painter by drawing into images pre-filled with ItemCanvas's sentinel colour,
 * then testing expected pixel spans, icon placement and label ink boxes. Each data-driven test
 * pairs a _data slot, which fills QTest rows, with a slot of the same name that fetches them.
 * ItemCanvas supplies the painter, palette, font, rows and blank images, and menu_dc wraps a
 * QPainter with that palette for the painter's calls. Painting happens in an inner scope so the
 * QPainter is destroyed, and the image finished, before any pixel is read.
 */
#include "painter_fixture.h"
#include "test_registry.h"

#include <QTest>

// A stretch of pixels that must all be one colour: columns x0–x1 of rows y0–y1.
struct Span {
    // Bounds are inclusive at both ends, so {0, 2, 0, 17, c} covers three columns of eighteen
    // rows.
    int x0, x1, y0, y1;
    QColor color;
};
// Lets QList<Span> serve as a QTest data column type, which QTest::addColumn and QFETCH require.
Q_DECLARE_METATYPE(QList<Span>)

// The menu painter drawing single items and gradients into images.
class TestPainter : public QObject {
    Q_OBJECT

    static const QColor blue, red;

    // Compares only RGB, so alpha differences pass; the first wrong pixel ends the check and
    // reports its position and both colours.
    static void check_spans(const QImage &img, const QList<Span> &spans)
    {
        // QFAIL here returns only from this helper; the calling test is still marked failed, but
        // its later checks keep running.
        for (const Span &s : spans)
            for (int y = s.y0; y <= s.y1; ++y)
                for (int x = s.x0; x <= s.x1; ++x)
                    if (img.pixelColor(x, y).rgb() != s.color.rgb())
                        QFAIL(qPrintable(QStringLiteral("(%1,%2) is %3, not %4")
                                             .arg(x).arg(y)
                                             .arg(img.pixelColor(x, y).name(), s.color.name())));
    }

    // Converts a QColor into the painter's long colour value through nvo_supermenu_class::rgb, so
    // tests can pass QColors where the painter takes its own colour form.
    static long colorref(const QColor &c) { return nvo_supermenu_class::rgb(c.red(), c.green(), c.blue()); }

private slots:
    // Styles 4, 6, 7 and 9 lay out horizontally or vertically, and the rows give only band colours
    // at the ends and middle, not every step.
    void gradient_bands_data()
    {
        QTest::addColumn<int>("menustyle");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("from");
        QTest::addColumn<QColor>("to");
        QTest::addColumn<QList<Span>>("spans");

        // Columns 0 to 2 share the first band colour and columns 84 to 99 the last, so the final
        // sixteen columns are all one band.
        QTest::newRow("horizontal 100 x 18")
            << 4 << QSize(100, 18) << blue << red
            << QList<Span>{{0, 2, 0, 17, QColor(8, 0, 247)}, {84, 86, 0, 17, QColor(232, 0, 23)},
                           {87, 99, 0, 17, QColor(232, 0, 23)}};
        QTest::newRow("vertical 20 high")
            << 5 << QSize(30, 20) << blue << red
            << QList<Span>{{0, 29, 0, 0, QColor(13, 0, 242)}, {0, 29, 18, 19, QColor(247, 0, 8)}};
        // Style 6 runs the other way from style 5: the top row is near red, and rows 9 to 19 hold
        // the colour nearest blue.
        QTest::newRow("header 20 high")
            << 6 << QSize(30, 20) << blue << red
            << QList<Span>{{0, 29, 0, 0, QColor(230, 0, 25)}, {0, 29, 9, 19, QColor(5, 0, 250)}};
        // Style 7 mirrors about the middle: rows 0 and 19 match, rows 4 and 15 match, and rows 9
        // to 10 carry the colour nearest blue.
        QTest::newRow("edge 20 high, symmetric")
            << 7 << QSize(30, 20) << blue << red
            << QList<Span>{{0, 29, 0, 0, QColor(230, 0, 25)}, {0, 29, 19, 19, QColor(230, 0, 25)},
                           {0, 29, 4, 4, QColor(130, 0, 125)}, {0, 29, 15, 15, QColor(130, 0, 125)},
                           {0, 29, 9, 10, QColor(5, 0, 250)}};
        // With equal ends every pixel must be that colour exactly, so no rounding may creep into
        // the steps.
        QTest::newRow("equal colours")
            << 4 << QSize(100, 18) << QColor(10, 20, 30) << QColor(10, 20, 30)
            << QList<Span>{{0, 99, 0, 17, QColor(10, 20, 30)}};
        // At 18 rows high style 5 gives every row the colour that the 20-high case uses only for
        // its last two rows.
        QTest::newRow("vertical 18 high: all tail")
            << 5 << QSize(30, 18) << blue << red
            << QList<Span>{{0, 29, 0, 17, QColor(247, 0, 8)}};
        // Style 9 is expected to use the same horizontal bands as style 4 at its ends.
        QTest::newRow("highlight styles lay out horizontally")
            << 9 << QSize(100, 18) << blue << red
            << QList<Span>{{0, 2, 0, 17, QColor(8, 0, 247)}, {87, 99, 0, 17, QColor(232, 0, 23)}};
    }

    // Draws one gradient and checks both the bands inside the rectangle and that no pixel outside
    // it changed.
    void gradient_bands()
    {
        QFETCH(int, menustyle);
        QFETCH(QSize, size);
        QFETCH(QColor, from);
        QFETCH(QColor, to);
        QFETCH(QList<Span>, spans);

        ItemCanvas c;
        // The style decides the direction and layout of the gradient that of_fillwithgradient
        // paints.
        c.painter.menustyle = menustyle;
        // A margin of untouched pixels around the rectangle at (5, 5).
        QImage img = c.blank(size.width() + 10, size.height() + 10);
        {
            QPainter p(&img);
            menu_dc dc{&p, c.palette};
            // The translation puts the rectangle at (5, 5), inside a 5-pixel margin on each side
            // that must keep the sentinel.
            p.translate(5, 5);
            // The rectangle is given as left, top, right, bottom, so {0, 0, w, h} spans exactly
            // the requested size.
            c.painter.of_fillwithgradient(dc, {0, 0, size.width(), size.height()}, colorref(from),
                                          colorref(to));
        }
        // The spans are written relative to the rectangle, so they are checked against this
        // cut-out rather than the padded image.
        const QImage inside = img.copy(5, 5, size.width(), size.height());
        check_spans(inside, spans);
        // Nothing outside the rectangle.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!QRect(5, 5, size.width(), size.height()).contains(x, y))
                    QCOMPARE(img.pixel(x, y), ItemCanvas::sentinel);
    }

    // Zero width or zero height must leave the image exactly as blank() made it, for each of the
    // four gradient styles.
    void gradient_of_an_empty_rectangle_paints_nothing()
    {
        ItemCanvas c;
        for (int style : {4, 5, 6, 7}) {
            c.painter.menustyle = style;
            QImage img = c.blank(40, 40);
            {
                QPainter p(&img);
                menu_dc dc{&p, c.palette};
                // Left and right are both 10, so this rectangle has zero width while being 20
                // high.
                c.painter.of_fillwithgradient(dc, {10, 10, 10, 30}, colorref(blue), colorref(red));
                // Top and bottom are both 10: zero height, 20 wide.
                c.painter.of_fillwithgradient(dc, {10, 10, 30, 10}, colorref(blue), colorref(red));
            }
            // A second blank image is the reference, so the comparison needs blank() to fill
            // identically on each call.
            const QImage untouched = c.blank(40, 40);
            QCOMPARE(img, untouched);
        }
    }

    // Splits a colour value back into its red, green and blue parts.
    void colour_split()
    {
        int r = 0, g = 0, b = 0;
        // A colour built from 64, 128, 255 must split back to the same three values.
        nvo_supermenu_class::of_color2rgb(nvo_supermenu_class::rgb(64, 128, 255), r, g, b);
        QCOMPARE(QList<int>({r, g, b}), QList<int>({64, 128, 255}));
        // Bits above the low 24 are not masked off: 0x01000000 yields blue 256 with red and green
        // 0.
        nvo_supermenu_class::of_color2rgb(0x01000000, r, g, b);
        QCOMPARE(QList<int>({r, g, b}), QList<int>({0, 0, 256}));
    }

    // Style 4: a white item with the button-face column, the icon at (3, 3) and the
    // label from (24, 4).
    void background_with_icon_and_label()
    {
        ItemCanvas c;
        // style_bkamb gives the white item beside a button-face column that this test expects.
        c.painter.menubkstyle = nvo_supermenu_class::style_bkamb;
        const auto row = c.row(u"入库"_qs, QStringLiteral("Save!"));
        // The icon must exist, or the icon comparison below would prove nothing.
        QVERIFY(!row.hicon.isNull());
        const QImage img = c.paint(row, false);
        const QColor button = c.role(QPalette::Button);
        // The button column covers columns 0 to 21 around the 16-pixel icon, and columns 22 to 199
        // are white above and below the label.
        check_spans(img, {{0, 2, 0, 22, button}, {19, 21, 0, 22, button}, {0, 21, 0, 2, button},
                          {0, 21, 19, 22, button}, {22, 23, 0, 22, Qt::white},
                          {22, 199, 0, 3, Qt::white}, {22, 199, 20, 22, Qt::white}});
        // The icon is expected composited over the button colour, not over white or the sentinel.
        QVERIFY(ItemCanvas::same_region(img, {3, 3}, ItemCanvas::icon_over(row.hicon, button)));
        // The label in the menu text colour, and nothing else on the white part.
        const QColor ink = c.role(QPalette::WindowText);
        // Takes the bounding box of every pixel in the ink colour within the white part, to
        // compare it with the measured text shifted to (24, 4).
        const QRect label = ItemCanvas::ink_box(img, ink, QRect(22, 0, 178, 23));
        QCOMPARE(label, c.text_box(u"入库"_qs).translated(24, 4));
        // Any anti-aliased blend between ink and white would fail this loop, so the label must be
        // drawn without blending there.
        for (int y = 0; y < 23; ++y)
            for (int x = 22; x < 200; ++x)
                QVERIFY(img.pixelColor(x, y) == Qt::white || img.pixelColor(x, y) == ink);
    }

    void separator_lines()
    {
        ItemCanvas c;
        c.painter.menubkstyle = nvo_supermenu_class::style_bkamb;
        // A separator row 6 high, disabled, unselected and 200 wide.
        const QImage img = c.paint(c.row(QStringLiteral("-"), {}, false), false, 200, 6);
        // A grey line in row 3 and a white one in row 4 end at column 198, while column 199 is
        // white in both rows; rows 0 to 2 keep the button column and the white area.
        check_spans(img, {{0, 198, 3, 3, QColor(128, 128, 128)}, {0, 198, 4, 4, Qt::white},
                          {199, 199, 3, 4, Qt::white}, {0, 21, 0, 2, c.role(QPalette::Button)},
                          {22, 199, 0, 2, Qt::white}});
    }

    // The other background styles, each with its icon column, on an item whose top is 40:
    // the middle line of styles 2 and 3 stays on the menu's top row.
    void background_styles_data()
    {
        // The label column holds the text whose ink box is expected, which can differ from the
        // text drawn.
        QTest::addColumn<int>("menubkstyle");
        QTest::addColumn<QList<Span>>("spans");
        QTest::addColumn<QString>("label");
        // The sentinel as a colour, for spans the painting must not touch.
        const QColor untouched = QColor::fromRgb(ItemCanvas::sentinel);
        // Style 0 fills the item with one colour and leaves the 40 rows above the item untouched.
        QTest::newRow("0 menu colour")
            << 0 << QList<Span>{{0, 199, 40, 43, QColor(236, 233, 216)}, {0, 23, 40, 62, QColor(236, 233, 216)},
                           {60, 199, 40, 62, QColor(236, 233, 216)}, {0, 199, 0, 39, untouched}}
            << u"入库"_qs;
        // Style 1 draws the label as if preceded by a blank, so its ink box is that of " 入库",
        // shifted right by the blank's width.
        QTest::newRow("1 white, a blank before the label")
            << 1
            << QList<Span>{{1, 19, 40, 42, QColor(240, 240, 240)}, {0, 0, 40, 62, QColor(200, 200, 200)},
                           {20, 20, 40, 62, QColor(200, 200, 200)}, {21, 199, 40, 43, Qt::white},
                           {0, 199, 0, 39, untouched}}
            << u" 入库"_qs;
        // Styles 2 and 3 also paint row 0, columns 0 to 18, although the item starts at row 40.
        QTest::newRow("2 grey-blue")
            << 2
            << QList<Span>{{1, 19, 40, 42, QColor(156, 171, 186)}, {0, 0, 40, 62, QColor(127, 136, 147)},
                           {20, 20, 40, 62, QColor(127, 136, 147)}, {21, 199, 40, 43, QColor(221, 227, 235)},
                           {0, 18, 0, 0, QColor(127, 136, 147)}, {19, 199, 0, 0, untouched},
                           {0, 199, 1, 39, untouched}}
            << u"入库"_qs;
        QTest::newRow("3 white and light grey")
            << 3
            << QList<Span>{{1, 19, 40, 42, QColor(192, 192, 192)}, {0, 0, 40, 62, QColor(127, 136, 147)},
                           {20, 20, 40, 62, QColor(127, 136, 147)}, {21, 199, 40, 43, Qt::white},
                           {0, 18, 0, 0, QColor(127, 136, 147)}, {0, 199, 1, 39, untouched}}
            << u"入库"_qs;
    }

    // Draws a normal item in the given background style into a rectangle that starts at row 40 of
    // a 63-row image.
    void background_styles()
    {
        QFETCH(int, menubkstyle);
        QFETCH(QList<Span>, spans);
        QFETCH(QString, label);
        ItemCanvas c;
        c.painter.menubkstyle = menubkstyle;
        QImage img = c.blank(200, 63);
        {
            QPainter p(&img);
            p.setFont(c.font);
            menu_dc dc{&p, c.palette};
            // Left, top, right, bottom: the item is rows 40 to 62, the full 200 columns.
            ItemCanvas::tagrect rect{0, 40, 200, 63};
            // Every row draws 入库; only the expected ink box changes with the label column.
            auto row = c.row(u"入库"_qs);
            // of_drawnormalitem takes the rectangle by reference and moves its left and top to
            // where the text starts.
            c.painter.of_drawnormalitem(menubkstyle, dc, rect, row);
            // The caller's rectangle now starts where the text does.
            QCOMPARE(rect.left, 24L);
            // The top moves from 40 to 44, matching the 4-pixel label offset used elsewhere.
            QCOMPARE(rect.top, 44L);
            QCOMPARE(rect.right, 200L);
        }
        check_spans(img, spans);
        // Searches the whole image, so stray ink anywhere in the menu text colour would enlarge
        // the box and fail.
        QCOMPARE(ItemCanvas::ink_box(img, c.role(QPalette::WindowText), img.rect()),
                 c.text_box(label).translated(24, 44));
    }

    void single_separator_line_of_the_light_styles()
    {
        ItemCanvas c;
        // style_bkgray draws a single line rather than the grey and white pair that style_bkamb
        // draws.
        c.painter.menubkstyle = nvo_supermenu_class::style_bkgray;
        const QImage img = c.paint(c.row(QStringLiteral("-"), {}, false), false, 200, 9);
        // In a 9-high row the line sits at row 4 from column 22, with a lighter row 5 below it and
        // one lighter pixel at column 21.
        check_spans(img, {{22, 199, 4, 4, QColor(172, 168, 153)}, {21, 21, 4, 4, QColor(221, 227, 235)},
                          {21, 199, 5, 5, QColor(221, 227, 235)}});
    }

    // Styles 2 to 7 frame the icon column with a raised edge and fill the rest; without
    // icon the fill takes the whole item (style 3 from the menu's left edge).
    void edge_and_fill_highlights_data()
    {
        QTest::addColumn<int>("menustyle");
        QTest::addColumn<bool>("with_icon");
        QTest::addColumn<QList<Span>>("spans");
        // Pixels the highlight must leave as they were.
        const QColor untouched = QColor::fromRgb(ItemCanvas::sentinel);
        const QColor hl(49, 106, 197), dark(90, 90, 90), light(240, 250, 200);
        // The raised edge around the icon column: light top and left, dark bottom and right, an
        // untouched inside because no icon is drawn here, and column 0 untouched.
        const QList<Span> edge{{1, 19, 0, 0, light}, {1, 1, 0, 21, light}, {1, 20, 22, 22, dark},
                               {20, 20, 0, 22, dark}, {2, 19, 1, 21, untouched}, {0, 0, 0, 22, untouched}};
        // Style 2 fills from column 22 to 198 and leaves columns 21 and 199 untouched.
        QTest::newRow("2 with icon") << 2 << true
                                     << edge + QList<Span>{{22, 198, 0, 3, hl}, {60, 198, 0, 22, hl},
                                                           {199, 199, 0, 22, untouched},
                                                           {21, 21, 0, 22, untouched}};
        // Without an icon style 2 also fills column 0 for rows 1 to 21.
        QTest::newRow("2 without icon") << 2 << false << QList<Span>{{0, 0, 1, 21, hl}, {21, 198, 0, 3, hl}, {60, 198, 0, 22, hl}};
        QTest::newRow("3 with icon") << 3 << true << edge + QList<Span>{{22, 198, 0, 3, dark}, {60, 198, 0, 22, dark}};
        // Style 4 fills with the horizontal gradient: near blue at its left columns and near red
        // at 196 to 198, the same end colours as in gradient_bands.
        QTest::newRow("4 with icon")
            << 4 << true
            << edge + QList<Span>{{22, 23, 0, 22, QColor(8, 0, 247)}, {22, 27, 0, 3, QColor(8, 0, 247)}, {196, 198, 0, 22, QColor(232, 0, 23)},
                                  {199, 199, 0, 22, untouched}};
        // Style 5 without icon runs the vertical gradient over the item's 23 rows from column 21.
        QTest::newRow("5 without icon")
            << 5 << false << QList<Span>{{21, 198, 0, 0, QColor(13, 0, 242)}, {21, 198, 22, 22, QColor(247, 0, 8)}};
        // Code 12 draws no highlight, so the icon column and the top rows stay untouched.
        QTest::newRow("12: no highlight") << 12 << true << QList<Span>{{0, 199, 0, 3, untouched}, {0, 23, 0, 22, untouched}};
    }

    void edge_and_fill_highlights()
    {
        QFETCH(int, menustyle);
        QFETCH(bool, with_icon);
        QFETCH(QList<Span>, spans);
        ItemCanvas c;
        c.painter.menustyle = menustyle;
        // The start and end colours feed the gradient styles; blue and red make the expected bands
        // match gradient_bands.
        c.painter.color_start = colorref(blue);
        c.painter.color_end = colorref(red);
        // True selects the item; the icon name is empty when the row is to have no icon.
        const QImage img = c.paint(c.row(u"出库"_qs, with_icon ? QStringLiteral("Print!") : QString()), true);
        check_spans(img, spans);
        // Neither icon nor check box in these styles.
        const QColor text = c.role(menustyle == 12 ? QPalette::WindowText : QPalette::HighlightedText);
        QCOMPARE(ItemCanvas::ink_box(img, text, QRect(22, 0, 178, 23)), c.text_box(u"出库"_qs).translated(24, 4));
    }

    void style_three_without_icon_fills_from_the_menu_edge()
    {
        ItemCanvas c;
        // style_style3 is the "3" case of the table above.
        c.painter.menustyle = nvo_supermenu_class::style_style3;
        QImage img = c.blank(220, 23);
        {
            QPainter p(&img);
            p.setFont(c.font);
            menu_dc dc{&p, c.palette};
            // The item starts at column 10, so the fill at columns 0 to 10 shows the style
            // reaching the menu's left edge.
            ItemCanvas::tagrect rect{10, 0, 210, 23};
            auto row = c.row(u"出库"_qs);
            c.painter.of_drawselectitem(c.painter.menustyle, dc, rect, row);
            // Left moves from 10 to 34, 24 past the item's own left.
            QCOMPARE(rect.left, 34L);
            // Right moves from 210 to 198, 12 inside.
            QCOMPARE(rect.right, 198L);
        }
        // Columns 209 to 219 lie right of the item and must stay untouched.
        check_spans(img, {{0, 10, 1, 21, QColor(90, 90, 90)}, {32, 208, 0, 3, QColor(90, 90, 90)}, {80, 208, 0, 22, QColor(90, 90, 90)},
                          {209, 219, 0, 22, QColor::fromRgb(ItemCanvas::sentinel)}});
    }

    void highlight_frames_data()
    {
        QTest::addColumn<int>("menustyle");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("fill");
        // Each style gives a one-pixel border colour and a fill colour for the inside.
        QTest::newRow("8") << 8 << QColor(80, 80, 165) << QColor(185, 185, 215);
        QTest::newRow("9") << 9 << QColor(255, 131, 6) << QColor(255, 196, 136);
        QTest::newRow("10") << 10 << QColor(0, 0, 0) << QColor(192, 192, 192);
    }

    // Styles 8 to 10: a frame around the whole item, the icon at (2, 2), the label in the
    // menu text colour.
    void highlight_frames()
    {
        QFETCH(int, menustyle);
        QFETCH(QColor, border);
        QFETCH(QColor, fill);
        ItemCanvas c;
        c.painter.menustyle = menustyle;
        // style_bkamb is set so the normal look under the frame is the same in all three cases.
        c.painter.menubkstyle = nvo_supermenu_class::style_bkamb;
        const auto row = c.row(u"出库"_qs, QStringLiteral("Print!"));
        const QImage img = c.paint(row, true);
        // The border runs around the whole 200 by 23 item, and the fill reaches column 1 and
        // column 198.
        check_spans(img, {{0, 0, 0, 22, border}, {199, 199, 0, 22, border}, {0, 199, 0, 0, border},
                          {0, 199, 22, 22, border}, {198, 198, 11, 11, fill}, {1, 1, 1, 21, fill}});
        // The icon moves to (2, 2) inside the frame, composited over the fill colour.
        QVERIFY(ItemCanvas::same_region(img, {2, 2}, ItemCanvas::icon_over(row.hicon, fill)));
        QCOMPARE(ItemCanvas::ink_box(img, c.role(QPalette::WindowText), QRect(22, 1, 176, 21)),
                 c.text_box(u"出库"_qs).translated(24, 4));
    }

    // The info-box style frames only the label area in black and fills it with the tooltip colour.
    void highlight_info_box()
    {
        ItemCanvas c;
        c.painter.menustyle = nvo_supermenu_class::style_color_infobk;
        const auto row = c.row(u"出库"_qs, QStringLiteral("Print!"));
        const QImage img = c.paint(row, true);
        const QColor tip = c.role(QPalette::ToolTipBase);
        const QColor black(0, 0, 0);
        const QColor untouched = QColor::fromRgb(ItemCanvas::sentinel);
        // The frame runs from column 22 to 197 and row 1 to 21, and the outer ring stays
        // untouched.
        check_spans(img, {{22, 197, 1, 1, black}, {22, 197, 21, 21, black}, {22, 22, 1, 21, black},
                          {197, 197, 1, 21, black}, {196, 196, 2, 20, tip}, {23, 196, 20, 20, tip},
                          {0, 199, 0, 0, untouched}, {198, 199, 0, 22, untouched},
                          {0, 199, 22, 22, untouched}, {0, 1, 0, 22, untouched}});
        // The icon is composited over the sentinel, so it is drawn without a backing fill.
        QVERIFY(ItemCanvas::same_region(img, {2, 2}, ItemCanvas::icon_over(row.hicon, untouched)));
    }

    void highlight_plain()
    {
        ItemCanvas c;
        c.painter.menustyle = nvo_supermenu_class::style_normal;
        const auto row = c.row(u"出库"_qs, QStringLiteral("Print!"));
        const QImage img = c.paint(row, true);
        const QColor hl = c.role(QPalette::Highlight);
        // style_normal fills the whole item, icon column included, with the highlight colour.
        check_spans(img, {{0, 199, 0, 2, hl}, {0, 2, 0, 22, hl}, {0, 199, 20, 22, hl}, {21, 22, 0, 22, hl}});
        QVERIFY(ItemCanvas::same_region(img, {3, 3}, ItemCanvas::icon_over(row.hicon, hl)));
        QCOMPARE(ItemCanvas::ink_box(img, c.role(QPalette::HighlightedText), img.rect()),
                 c.text_box(u"出库"_qs).translated(24, 4));
    }

    // A checked item shows the check box in place of its icon: a rounded outline in the
    // caption colour and a square in the highlight colour; the box's inside keeps what
    // was there. Selected in style 1, the outline stands out from the highlight.
    void check_box_instead_of_icon_data()
    {
        // Each row sets only the selection; the test body fixes the styles.
        QTest::addColumn<bool>("selected");
        QTest::newRow("normal, style 4") << false;
        QTest::newRow("selected, style 1") << true;
    }

    void check_box_instead_of_icon()
    {
        QFETCH(bool, selected);
        ItemCanvas c;
        c.painter.menustyle = nvo_supermenu_class::style_normal;
        c.painter.menubkstyle = nvo_supermenu_class::style_bkamb;
        // The last two arguments make the row enabled and checked.
        const QImage img = c.paint(c.row(u"出库"_qs, QStringLiteral("Print!"), true, true), selected);
        const QColor hl = c.role(QPalette::Highlight);
        // Unselected, the column keeps the button colour; selected, the highlight covers it.
        const QColor back = selected ? hl : c.role(QPalette::Button);
        // The outline colour is read from the image, so the test only needs it to differ from both
        // the highlight and the background.
        const QColor outline = img.pixelColor(10, 7);
        QVERIFY(outline != hl && outline != back);
        // The outline spans columns 6 to 15 and rows 7 to 15 of the icon column.
        QCOMPARE(ItemCanvas::ink_box(img, outline, QRect(0, 0, 22, 23)), QRect(QPoint(6, 7), QPoint(15, 15)));
        // The corner pixel at (6, 7) is background, which rounds the outline; inside it a ring of
        // background surrounds a highlight square at columns 8 to 13, rows 9 to 13.
        check_spans(img, {{8, 13, 9, 13, hl}, {7, 14, 8, 8, back}, {7, 14, 14, 14, back},
                          {7, 7, 8, 14, back}, {14, 14, 8, 14, back}, {7, 14, 7, 7, outline},
                          {6, 6, 8, 14, outline}, {15, 15, 8, 14, outline}, {7, 14, 15, 15, outline},
                          {6, 6, 7, 7, back}, {0, 21, 0, 6, back}, {0, 5, 0, 22, back},
                          {16, 21, 0, 22, back}, {0, 21, 16, 22, back}});
    }

    // Disabled: the label twice, light one pixel down and right under the shadow copy, and
    // the icon embossed the same way.
    void disabled_look()
    {
        ItemCanvas c;
        c.painter.menubkstyle = nvo_supermenu_class::style_bkamb;
        // False makes the row disabled.
        const auto row = c.row(u"返库"_qs, QStringLiteral("Save!"), false);
        const QImage img = c.paint(row, false);
        const QColor light = c.role(QPalette::Light), dark = c.role(QPalette::Dark);
        const QRect text = c.text_box(u"返库"_qs);
        const QRect label(22, 0, 178, 23);
        // The dark copy sits where an enabled label would, at (24, 4).
        QCOMPARE(ItemCanvas::ink_box(img, dark, label), text.translated(24, 4));
        const QRect lit = ItemCanvas::ink_box(img, light, label);
        // The light copy is offset by one pixel, so it ends one pixel further right and down, but
        // part of it is covered by the dark copy, so only its bottom-right corner is compared.
        QCOMPARE(lit.bottomRight(), text.translated(25, 5).bottomRight());
        QVERIFY(text.translated(25, 5).contains(lit));
        // No pixel may be in the normal text colour.
        QVERIFY(ItemCanvas::ink_box(img, c.role(QPalette::WindowText), img.rect()).isNull());

        const QImage shape = row.hicon.toImage().convertToFormat(QImage::Format_ARGB32);
        // A pixel counts as solid when it is inside the 16 by 16 icon and at least half opaque.
        auto solid = [&shape](int x, int y) {
            return x >= 0 && y >= 0 && x < 16 && y < 16 && qAlpha(shape.pixel(x, y)) >= 128;
        };
        int shadow = 0, lit_px = 0;
        // The 17 by 17 window includes the light copy's extra row and column.
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x) {
                // A solid pixel shows dark; a pixel whose up-left neighbour is solid shows light;
                // any other shows the button colour.
                const QColor want = solid(x, y) ? dark : solid(x - 1, y - 1) ? light : c.role(QPalette::Button);
                QCOMPARE(img.pixelColor(3 + x, 3 + y), want);
                shadow += want == dark;
                lit_px += want == light;
            }
        // Requires enough dark and light pixels that a blank icon cannot pass.
        QVERIFY(shadow > 20 && lit_px > 5);
    }

    // A selected item is drawn over its normal look. A disabled one shows no highlight,
    // and the codes outside 1 to 11 only write the texts again, in the colour the normal
    // painting left: each looks as it does unselected.
    void selection_over_the_normal_look_data()
    {
        QTest::addColumn<int>("menustyle");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("disabled, style 9") << 9 << false;
        QTest::newRow("code 0") << 0 << true;
        QTest::newRow("code 12") << 12 << true;
    }

    void selection_over_the_normal_look()
    {
        QFETCH(int, menustyle);
        QFETCH(bool, enabled);
        ItemCanvas c;
        c.painter.menustyle = menustyle;
        c.painter.menubkstyle = nvo_supermenu_class::style_bkamb;
        // The row is enabled or disabled as the data row says.
        auto row = c.row(u"返库"_qs, QStringLiteral("Save!"), enabled);
        QImage drawn = c.blank(200, 23);
        {
            QPainter p(&drawn);
            p.setFont(c.font);
            nvo_supermenu_class::zdrawitemstruct d;
            // Only the selected flag is set, so of_drawitem takes the selected path.
            d.itemstate = nvo_supermenu_class::ods_selected;
            d.hdc = {&p, c.palette};
            // The full 200 by 23 item, starting at the image's origin.
            d.rcitem = {0, 0, 200, 23};
            // The request reaches the row through the table.
            c.painter.of_add(1, row.menupt->text(), row.menupt, row.entry, 1);
            // Matches the id passed to of_add, so of_drawitem finds the row by its item data.
            d.itemdata = 1;
            c.painter.of_drawitem(0, d);
        }
        // The selected drawing must equal the unselected painting of the first row in the
        // painter's table, pixel for pixel.
        QCOMPARE(drawn, c.paint(c.painter.rows().first(), false));
    }
};

const QColor TestPainter::blue(0, 0, 255);
const QColor TestPainter::red(255, 0, 0);

TUVO_TEST(TestPainter);
#include "tst_painter.moc"
