// The button's tool tip: tools, ids, which text shows when the pointer rests, and the tip
// window's title, colour, width, place and balloon shape.

#include "fonts.h"
#include "nvo_tooltips.h"
#include "test_registry.h"
#include "tip_window.h"
#include "units.h"
#include "uo_button_xp.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace {

// The pointer rests at `pos` over `w`: what the application asks once the delay is up.
void rest(QWidget *w, QPoint pos)
{
    QHelpEvent e(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &e);
}

QString shown(const nvo_tooltips *tips)
{
    return tips->tipvisible() ? tips->tip()->text() : QString();
}

QRgb rgb(const QImage &img, int x, int y)
{
    return img.pixel(x, y) & 0xffffff;
}

} // namespace

class TestTooltips : public QObject {
    Q_OBJECT

    QWidget *window = nullptr;

    // A placed and shown button with its tip text.
    uo_button_xp *button(const QString &tag, int tooltiptype = 1)
    {
        uo_button_xp::Setup setup;
        setup.tag = tag;
        setup.tooltiptype = tooltiptype;
        auto *b = new uo_button_xp(setup, window);
        b->setGeometry(10, 10, 120, 24);
        b->show();
        return b;
    }

private slots:
    void initTestCase() { install_font_substitutions(); }

    void init()
    {
        window = new QWidget;
        window->setGeometry(100, 100, 300, 100);
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void ids_count_per_wrapper()
    {
        nvo_tooltips tips;
        QVERIFY(!tips.tip());
        QVERIFY(!tips.tipvisible());
        QLabel a(window), b(window);
        QCOMPARE(tips.addtool(&a, QStringLiteral("甲"), 0), 1);
        QPointer<tip_window> first = tips.tip();
        QVERIFY(first);
        QCOMPARE(tips.addtool(&b, QStringLiteral("乙"), 0), 2);
        QCOMPARE(tips.tip(), first.data());
        // No control: refused, and its id is spent.
        QCOMPARE(tips.addtool(nullptr, QStringLiteral("丙"), 0), -1);
        QCOMPARE(tips.addtool(&a, QString(), 0), 4);
        nvo_tooltips fresh;
        QCOMPARE(fresh.addtool(&a, QString(), 0), 1);
    }

    void tag_shows_on_hover_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("tooltiptype");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("balloon");
        QTest::newRow("ordinary tip") << "查询当前项目" << 1 << "查询当前项目" << false;
        QTest::newRow("balloon tip") << "查询当前项目" << 2 << "查询当前项目" << true;
        QTest::newRow("empty tag") << "" << 1 << "" << false;
        QTest::newRow("no tip wanted") << "查询当前项目" << 0 << "" << false;
        QTest::newRow("unknown tip kind") << "查询当前项目" << 3 << "" << false;
    }
    void tag_shows_on_hover()
    {
        QFETCH(QString, tag);
        QFETCH(int, tooltiptype);
        QFETCH(QString, text);
        QFETCH(bool, balloon);
        uo_button_xp *b = button(tag, tooltiptype);
        QCOMPARE(b->tag(), tag);
        rest(b, QPoint(20, 10));
        QCOMPARE(shown(b->tooltip()), text);
        if (!text.isEmpty())
            QCOMPARE(b->tooltip()->tip()->is_balloon(), balloon);
        // A tooltiptype without a tip adds no tool, so no tip window is made.
        QCOMPARE(b->tooltip()->tip() != nullptr, tooltiptype == 1 || tooltiptype == 2);
    }

    // The tool covers the button as its window placed it, not as the class made it; a later
    // resize keeps that rectangle.
    void tip_covers_the_button_as_placed()
    {
        uo_button_xp::Setup setup;
        setup.tag = QStringLiteral("导出数据");
        auto *b = new uo_button_xp(setup, window);
        QCOMPARE(b->width(), units::x_to_px(288));   // the size it is made with
        b->setGeometry(10, 10, 150, 24);              // the window places it
        b->show();
        b->resize(250, 24);                           // and stretches it later
        rest(b, QPoint(200, 10));
        QVERIFY(!b->tooltip()->tipvisible());
        rest(b, QPoint(140, 10));
        QCOMPARE(shown(b->tooltip()), QStringLiteral("导出数据"));
    }

    void ordinary_tip_below_the_pointer_balloon_points_at_it()
    {
        uo_button_xp *plain = button(QStringLiteral("入库"), 1);
        rest(plain, QPoint(30, 12));
        const QPoint pointer = plain->mapToGlobal(QPoint(30, 12));
        QCOMPARE(plain->tooltip()->tip()->pos(), pointer + QPoint(2, 20));

        uo_button_xp *balloon = button(QStringLiteral("入库"), 2);
        balloon->move(10, 50);
        rest(balloon, QPoint(30, 12));
        const tip_window *tip = balloon->tooltip()->tip();
        const QPoint at = balloon->mapToGlobal(QPoint(30, 12));
        QVERIFY(tip->stem_up());
        QCOMPARE(tip->pos(), QPoint(at.x() - tip->stem_x(), at.y()));
    }

    // Moving off the tool, leaving the control, and a press take the tip away; after a
    // press it stays away until the pointer has left the tool.
    void tip_goes_when_the_pointer_leaves_or_presses()
    {
        uo_button_xp *b = button(QStringLiteral("出库"));
        nvo_tooltips *tips = b->tooltip();
        rest(b, QPoint(20, 10));
        QVERIFY(tips->tipvisible());
        QTest::mouseMove(b, QPoint(40, 10));
        QVERIFY(tips->tipvisible());
        tips->relaymsg(b, QPoint(130, 10));   // the button holds the pointer while hot
        QVERIFY(!tips->tipvisible());

        rest(b, QPoint(20, 10));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(!tips->tipvisible());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(20, 10));
        rest(b, QPoint(20, 10));
        QVERIFY(!tips->tipvisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        rest(b, QPoint(20, 10));
        QVERIFY(tips->tipvisible());

        tips->hidetip(b);
        QVERIFY(!tips->tipvisible());
        rest(b, QPoint(20, 10));
        QVERIFY(!tips->tipvisible());
        tips->relaymsg(b, QPoint(-1, 10));
        rest(b, QPoint(20, 10));
        QVERIFY(tips->tipvisible());
    }

    void text_rectangle_and_removal()
    {
        uo_button_xp *b = button(QStringLiteral("调拨"));
        nvo_tooltips *tips = b->tooltip();
        rest(b, QPoint(20, 10));
        tips->settiptext(b, 1, QStringLiteral("物料调拨"));
        QCOMPARE(shown(tips), QStringLiteral("物料调拨"));
        tips->settiptext(b, 1, QString());
        QVERIFY(!tips->tipvisible());
        tips->settiptext(b, 1, QStringLiteral("调拨"));

        // The tool narrowed to the button's left half.
        tips->updatetiprect(b, 1, 0, 0, 60, 24);
        rest(b, QPoint(80, 10));
        QVERIFY(!tips->tipvisible());
        rest(b, QPoint(59, 10));
        QVERIFY(tips->tipvisible());

        QCOMPARE(tips->removetool(b, 1), 1);
        QVERIFY(!tips->tipvisible());
        rest(b, QPoint(20, 10));
        QVERIFY(!tips->tipvisible());
        QCOMPARE(tips->removetool(b, 7), 1);
    }

    // A tracking tip stands where the program puts it and stays while the pointer moves.
    void tracking_tip_at_the_given_position_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("ordinary") << nvo_tooltips::style_normal;
        QTest::newRow("balloon") << nvo_tooltips::style_balloontip;
    }
    void tracking_tip_at_the_given_position()
    {
        QFETCH(int, style);
        QLabel label(window);
        nvo_tooltips tips;
        tips.set_tipstyle(style);
        const int uid = tips.addtool(&label, QStringLiteral("库存不足"), nvo_tooltips::ttf_track);
        tips.set_tipstyle(1 - style);   // too late: the window keeps its kind
        QCOMPARE(tips.tip()->is_balloon(), style == nvo_tooltips::style_balloontip);
        tips.settipposition(300, 200);
        tips.settrack(&label, uid, true);
        QVERIFY(tips.tipvisible());
        const tip_window *tip = tips.tip();
        const QPoint corner = style == nvo_tooltips::style_normal ? QPoint(300, 200)
                                                                  : QPoint(300 - tip->stem_x(), 200);
        QCOMPARE(tip->pos(), corner);
        tips.relaymsg(&label, QPoint(-5, -5));
        QVERIFY(tips.tipvisible());
        tips.settipposition(320, 210);
        QCOMPARE(tip->anchor(), QPoint(320, 210));
        tips.settrack(&label, uid, false);
        QVERIFY(!tips.tipvisible());
    }

    // Near the screen's bottom the balloon stands above the spot, its stem pointing down.
    void balloon_turns_above_at_the_screen_bottom()
    {
        QLabel label(window);
        nvo_tooltips tips;
        tips.set_tipstyle(nvo_tooltips::style_balloontip);
        tips.addtool(&label, QStringLiteral("库存不足"), 0);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        tips.settipposition(200, screen.bottom() - 5);
        tips.settrack(&label, 1, true);
        const tip_window *tip = tips.tip();
        QVERIFY(!tip->stem_up());
        QCOMPARE(tip->geometry().bottom(), screen.bottom() - 5);
        QCOMPARE(tip->x() + tip->stem_x(), 200);
    }

    // Next to the screen's sides and corners the balloon stays on the screen and its stem
    // still points at the spot: the stem leans, its base on the straight part of the body.
    void balloon_points_at_spots_by_the_screen_edges_data()
    {
        QTest::addColumn<QPoint>("from_left_top");       // offsets from the screen's left, top
        QTest::addColumn<QPoint>("from_right_bottom");   // offsets back from its right, bottom
        QTest::addColumn<bool>("up");
        const int none = -1;
        QTest::newRow("left edge") << QPoint(3, 200) << QPoint(none, none) << true;
        QTest::newRow("on the left edge") << QPoint(0, 200) << QPoint(none, none) << true;
        QTest::newRow("right edge") << QPoint(none, 200) << QPoint(2, none) << true;
        QTest::newRow("on the right edge") << QPoint(none, 200) << QPoint(0, none) << true;
        QTest::newRow("top-left") << QPoint(3, 3) << QPoint(none, none) << true;
        QTest::newRow("top-right") << QPoint(none, 3) << QPoint(2, none) << true;
        QTest::newRow("bottom-left") << QPoint(3, none) << QPoint(none, 5) << false;
        QTest::newRow("bottom-right") << QPoint(none, none) << QPoint(2, 5) << false;
        QTest::newRow("middle") << QPoint(200, 150) << QPoint(none, none) << true;
    }
    void balloon_points_at_spots_by_the_screen_edges()
    {
        QFETCH(QPoint, from_left_top);
        QFETCH(QPoint, from_right_bottom);
        QFETCH(bool, up);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint spot(from_left_top.x() >= 0 ? screen.left() + from_left_top.x()
                                                 : screen.right() - from_right_bottom.x(),
                          from_left_top.y() >= 0 ? screen.top() + from_left_top.y()
                                                 : screen.bottom() - from_right_bottom.y());
        QLabel label(window);
        nvo_tooltips tips;
        tips.set_tipstyle(nvo_tooltips::style_balloontip);
        tips.addtool(&label, QStringLiteral("请首先选择需要添加协议的项目"), 0);
        tips.settipposition(spot.x(), spot.y());
        tips.settrack(&label, 1, true);
        tip_window *tip = tips.tip();
        QVERIFY(screen.contains(tip->geometry()));
        QCOMPARE(tip->stem_up(), up);
        QCOMPARE(tip->x() + tip->stem_x(), spot.x());
        QCOMPARE(up ? tip->y() : tip->geometry().bottom(), spot.y());

        const int w = tip->width(), h = tip->height();
        QVERIFY(tip->stem_base() >= tip_window::balloon_radius);
        QVERIFY(tip->stem_base() + tip_window::stem_width <= w - tip_window::balloon_radius);
        // Close to its point the stem is a sliver round the spot, in the shape and drawn in
        // the frame's colour; further in it is filled.
        const QRegion shape = tip->mask();
        const QImage img = tip->grab().toImage();
        const QRgb frame = tip->palette().color(QPalette::ToolTipText).rgb() & 0xffffff;
        const QRgb fill = tip->background().rgb() & 0xffffff;
        const int near_point = up ? 2 : h - 3;
        QVector<int> shaped, drawn;
        for (int x = 0; x < w; ++x) {
            if (shape.contains(QPoint(x, near_point)))
                shaped << x;
            if (rgb(img, x, near_point) == frame)
                drawn << x;
        }
        for (const QVector<int> &across : {shaped, drawn}) {
            QVERIFY(!across.isEmpty());
            QVERIFY2(across.first() >= tip->stem_x() - 4 && across.last() <= tip->stem_x() + 4,
                     qPrintable(QStringLiteral("%1..%2 for %3").arg(across.first()).arg(across.last()).arg(tip->stem_x())));
        }
        // Across the middle of the stem: frame, fill, frame, with no gap in the frame.
        const int middle_row = up ? tip_window::stem_height / 2 : h - 1 - tip_window::stem_height / 2;
        QString seen;
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb(img, x, middle_row);
            const QChar mark = c == frame ? QLatin1Char('F') : c == fill ? QLatin1Char('f') : QLatin1Char('.');
            if (seen.isEmpty() || seen.back() != mark)
                seen += mark;
        }
        QCOMPARE(seen, QStringLiteral(".FfF."));
    }

    // The balloon: rounded corners cut from its shape, a stem from the body to the spot.
    void balloon_has_a_rounded_body_and_a_stem()
    {
        QLabel label(window);
        nvo_tooltips tips;
        tips.set_tipstyle(nvo_tooltips::style_balloontip);
        tips.addtool(&label, QStringLiteral("请首先选择需要添加协议的项目"), 0);
        tips.settipposition(200, 150);
        tips.settrack(&label, 1, true);
        tip_window *tip = tips.tip();
        const QRegion shape = tip->mask();
        const int w = tip->width(), h = tip->height(), top = tip_window::stem_height;
        const int sx = tip->stem_x();
        // Corners of the body lie outside, its middle inside.
        QVERIFY(!shape.contains(QPoint(0, top)));
        QVERIFY(!shape.contains(QPoint(w - 1, top)));
        QVERIFY(!shape.contains(QPoint(0, h - 1)));
        QVERIFY(!shape.contains(QPoint(w - 1, h - 1)));
        QVERIFY(shape.contains(QPoint(w / 2, top + 1)));
        QVERIFY(shape.contains(QPoint(1, (top + h) / 2)));
        // Above the body only the stem: near its point, and nowhere beside it.
        QVERIFY(shape.contains(QPoint(sx, 2)));
        QVERIFY(!shape.contains(QPoint(sx - 3, 2)));
        QVERIFY(!shape.contains(QPoint(sx + tip_window::stem_width + 2, top / 2)));
        QVERIFY(!shape.contains(QPoint(w / 2 + tip_window::stem_width, top / 2)));

        const QImage img = tip->grab().toImage();
        const QRgb frame = tip->palette().color(QPalette::ToolTipText).rgb() & 0xffffff;
        const QRgb fill = tip->background().rgb() & 0xffffff;
        QCOMPARE(rgb(img, w / 2, top), frame);       // the body's top edge
        QCOMPARE(rgb(img, w / 2, top + 2), fill);
        QCOMPARE(rgb(img, sx, 3), frame);            // the stem's straight side
        QCOMPARE(rgb(img, sx + 3, top - 3), fill);   // inside the stem
    }

    void title_colour_font_and_width()
    {
        QLabel label(window);
        nvo_tooltips tips;
        // Before the tip window exists these change nothing.
        tips.settiptitle(nvo_tooltips::tti_info, QStringLiteral("早"));
        tips.settipbkcolor(255);
        tips.addtool(&label, QStringLiteral("库存不足，请先入库或调拨后再出库"), 0);
        tip_window *tip = tips.tip();
        QVERIFY(tip->title().isEmpty());
        QCOMPARE(tip->background(), tip->palette().color(QPalette::ToolTipBase));
        tips.settipposition(100, 100);
        tips.settrack(&label, 1, true);
        const QSize plain = tip->size();

        tips.settiptitle(nvo_tooltips::tti_warning, QStringLiteral("出库"));
        QCOMPARE(tip->title(), QStringLiteral("出库"));
        QCOMPARE(tip->title_icon(), int(nvo_tooltips::tti_warning));
        QVERIFY(tip->height() > plain.height());
        // RGB(200, 230, 255): red in the low byte.
        tips.settipbkcolor(200 + 256 * 230 + 65536 * 255);
        QCOMPARE(tip->background(), QColor(200, 230, 255));
        const QImage img = tip->grab().toImage();
        QCOMPARE(rgb(img, tip->width() - 3, tip->height() - 3), qRgb(200, 230, 255) & 0xffffff);
        // The title line holds the icon and bold text: pixels other than the fill.
        int marks = 0;
        for (int x = 3; x < tip->width() - 3; ++x)
            marks += rgb(img, x, 10) != (qRgb(200, 230, 255) & 0xffffff);
        QVERIFY(marks > 5);

        // Wrapped at 400 layout units, the text takes more lines and no more width.
        tips.settiptitle(nvo_tooltips::tti_none, QString());
        const QSize one_line = tip->size();
        tips.setmaxwidth(400);
        QCOMPARE(tip->max_width(), units::x_to_px(400));
        QVERIFY(tip->width() <= units::x_to_px(400) + 8);
        QVERIFY(tip->height() > one_line.height());
        // 65535 is -1 as a 16-bit number: no limit.
        tips.setmaxwidth(65535);
        QCOMPARE(tip->size(), one_line);

        QFont big = song_font(18);
        tips.setfont(big);
        QVERIFY(tip->height() > one_line.height());
        QCOMPARE(tip->pos(), QPoint(100, 100));
    }

    void centred_below_the_tool()
    {
        auto *label = new QLabel(window);
        label->setGeometry(20, 20, 100, 30);
        label->show();
        nvo_tooltips tips;
        tips.addtool(label, QStringLiteral("居中"), nvo_tooltips::ttf_centertip);
        rest(label, QPoint(5, 5));
        const tip_window *tip = tips.tip();
        QVERIFY(tips.tipvisible());
        const QPoint below = label->mapToGlobal(QPoint(50, 30));
        QCOMPARE(tip->y(), below.y());
        QVERIFY(qAbs(tip->geometry().center().x() - below.x()) <= 1);
    }

    void tip_goes_with_its_control()
    {
        auto *label = new QLabel(window);
        label->show();
        nvo_tooltips tips;
        tips.addtool(label, QStringLiteral("甲"), 0);
        rest(label, QPoint(2, 2));
        QVERIFY(tips.tipvisible());
        label->hide();
        QVERIFY(!tips.tipvisible());
        label->show();
        rest(label, QPoint(2, 2));
        QVERIFY(tips.tipvisible());
        delete label;
        QVERIFY(!tips.tipvisible());

        // The button takes its tip window with it.
        uo_button_xp *b = button(QStringLiteral("乙"));
        rest(b, QPoint(20, 10));
        QPointer<tip_window> tip = b->tooltip()->tip();
        QVERIFY(tip && tip->isVisible());
        delete b;
        QVERIFY(!tip);
    }
};

TUVO_TEST(TestTooltips);
#include "tst_tooltips.moc"
