/*
 * Turns a picture name into a pixmap or icon. A name that resolves to an existing file under the
 * working directory is loaded from that file. Otherwise the name's lowercased last path segment is
 * looked up: first in a built-in table of vector drawings, then in drawings added through
 * register_picture. Table drawings are painted on a 32 × 32 canvas scaled to the requested size.
 * The key "sj.jpg" is instead painted as a scene at full size. control_picture chooses between the
 * plain and the colour-keyed loader by the name's extension.
 */
#include "pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Every icon is drawn on a 32 × 32 canvas and scaled by the painter.
using Draw = std::function<void(QPainter &)>;

const QColor ink(40, 40, 40);
const QColor blue(38, 96, 176);
const QColor green(32, 132, 64);
const QColor red(196, 40, 36);
const QColor paper(252, 252, 246);
const QColor gold(232, 176, 40);

QPen pen(const QColor &c, double w = 2.0)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The default sheet spans x 7–25 and y 3–29, leaving equal margins of 7 and 3 on the 32-unit
// canvas.
void page(QPainter &p, const QRectF &r = QRectF(7, 3, 18, 26))
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(paper);
    p.drawRect(r);
}

// The wings start from the reversed line (to → from), whose angle points back along the shaft.
// Turning that angle ±35° with the tip kept as p1 gives two 7-unit strokes opening out from the
// tip. For (5,16)→(27,16) the reversed angle is 180°, so the wings run at 215° and 145°.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &c, double w = 3.0)
{
    p.setPen(pen(c, w));
    p.drawLine(from, to);
    const QLineF line(to, from);
    QLineF wing1 = line;
    wing1.setLength(7);
    wing1.setAngle(line.angle() + 35);
    QLineF wing2 = line;
    wing2.setLength(7);
    wing2.setAngle(line.angle() - 35);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

// The header band is inset by 0.75, half the 1.5 border width, so it fills the rectangle up to the
// inner edge of the stroke: 3 + 0.75 = 3.75 and 26 − 1.5 = 24.5.
void grid_table(QPainter &p)
{
    p.setPen(pen(blue, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.fillRect(QRectF(3.75, 5.75, 24.5, 5), QColor(150, 185, 230));
    for (double y : {11.0, 16.5, 22.0})
        p.drawLine(QPointF(3, y), QPointF(29, y));
    for (double x : {12.0, 20.5})
        p.drawLine(QPointF(x, 5), QPointF(x, 27));
}

void magnifier(QPainter &p)
{
    p.setPen(pen(ink, 2.5));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(pen(QColor(120, 80, 40), 4.5));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
}

void calculator(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(QColor(220, 224, 232));
    p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
    p.setBrush(QColor(200, 232, 200));
    p.drawRect(QRectF(9, 5, 14, 6));
    p.setBrush(QColor(90, 90, 100));
    // Keys have no outline; at pitch 5 the third column ends at 9 + 10 + 3.5 = 22.5, inside the
    // display's 9–23.
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(9 + c * 5, 14 + r * 5, 3.5, 3.5));
}

// One bold character centred in `r`.
void letter(QPainter &p, const QRectF &r, const QColor &c, const QString &face, int pixels,
            const QString &text)
{
    // drawText colours glyphs with the pen, not the brush.
    p.setPen(c);
    QFont f(face);
    // A pixel size is in canvas units, so the painter's scale sizes the glyph together with the
    // rest of the drawing.
    f.setPixelSize(pixels);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

// Used without a background by "queren.ico" and over a sheet by "scriptyes!".
void check_mark(QPainter &p, const QColor &c = green)
{
    p.setPen(pen(c, 4));
    p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
}

void question_mark(QPainter &p, const QColor &bg)
{
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    // The 26-unit disc at 3 leaves a 3-unit margin on each side, and the letter is centred in that
    // same rectangle.
    p.drawEllipse(QRectF(3, 3, 26, 26));
    letter(p, QRectF(3, 3, 26, 26), Qt::white, QStringLiteral("DejaVu Sans"), 20, QStringLiteral("?"));
}

void person(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(QColor(246, 206, 160));
    p.drawEllipse(QPointF(16, 10), 6, 6.5);
    p.setBrush(blue);
    QPainterPath body;
    body.moveTo(5, 29);
    // Both control points sit at y 18, which bulges the shoulders above the straight bottom edge
    // at y 29.
    body.cubicTo(5, 18, 27, 18, 27, 29);
    body.closeSubpath();
    p.drawPath(body);
}

void key(QPainter &p)
{
    p.setPen(pen(QColor(140, 100, 20), 1.5));
    p.setBrush(gold);
    p.drawEllipse(QPointF(10, 11), 7, 7);
    p.setBrush(Qt::white);
    // The white hole is drawn off-centre inside the gold ring; the two short strokes at the far
    // end of the shaft form the teeth.
    p.drawEllipse(QPointF(9, 10), 2.2, 2.2);
    p.setPen(pen(QColor(140, 100, 20), 3.5));
    p.drawLine(QPointF(15, 16), QPointF(27, 28));
    p.drawLine(QPointF(22, 23), QPointF(25, 20));
    p.drawLine(QPointF(25, 26), QPointF(28, 23));
}

void printer(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 176, 190));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    // The lower sheet is drawn after the grey body so it covers the body's lower edge, as paper
    // coming out.
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(pen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(21, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5);
}

void floppy(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(blue);
    QPainterPath body;
    body.moveTo(4, 4);
    body.lineTo(25, 4);
    body.lineTo(28, 7);
    body.lineTo(28, 28);
    body.lineTo(4, 28);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 14, 9));
    p.setBrush(QColor(200, 200, 200));
    // The grey label goes on after the blue body; the small dark rectangle is drawn last so it
    // sits on the white shutter.
    p.drawRect(QRectF(8, 17, 16, 11));
    p.setBrush(ink);
    p.drawRect(QRectF(17, 6, 3, 5));
}

void undo(QPainter &p)
{
    p.setPen(pen(blue, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(8, 12);
    curve.cubicTo(18, 4, 30, 10, 26, 21);
    curve.cubicTo(24, 26, 18, 28, 13, 27);
    p.drawPath(curve);
    // The filled triangle forms the arrow head at the curve's start (8,12), drawn without a pen so
    // no outline widens it.
    p.setBrush(blue);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(12, 5), QPointF(13, 17)}));
}

void spreadsheet(QPainter &p)
{
    p.setPen(pen(QColor(16, 90, 40), 1.5));
    p.setBrush(Qt::white);
    // The sheet is drawn before the green badge so the badge overlaps its left side.
    p.drawRect(QRectF(11, 5, 18, 22));
    p.setPen(pen(QColor(16, 90, 40), 1));
    for (double y : {10.5, 16.0, 21.5})
        p.drawLine(QPointF(11, y), QPointF(29, y));
    p.drawLine(QPointF(20, 5), QPointF(20, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRoundedRect(QRectF(2, 8, 16, 16), 2, 2);
    p.setPen(pen(Qt::white, 2.5));
    p.drawLine(QPointF(6, 12), QPointF(14, 20));
    p.drawLine(QPointF(14, 12), QPointF(6, 20));
}

void sort_arrows(QPainter &p)
{
    // Blue points up and red points down, side by side.
    arrow(p, QPointF(10, 27), QPointF(10, 5), blue);
    arrow(p, QPointF(22, 5), QPointF(22, 27), red);
}

void pencil(QPainter &p)
{
    page(p, QRectF(4, 4, 17, 23));
    // save/restore keep the translate and rotate from reaching later drawing; restore returns to
    // the scale set by drawn_pixmap.
    p.save();
    p.translate(16, 18);
    p.rotate(45);
    p.setPen(pen(ink, 1.2));
    p.setBrush(gold);
    p.drawRect(QRectF(-3, -14, 6, 18));
    p.setBrush(QColor(246, 206, 160));
    p.drawPolygon(QPolygonF({QPointF(-3, 4), QPointF(3, 4), QPointF(0, 10)}));
    p.restore();
}

void report(QPainter &p)
{
    page(p);
    p.setPen(pen(QColor(120, 120, 120), 1.2));
    for (double y : {9.0, 13.0, 17.0})
        p.drawLine(QPointF(10, y), QPointF(22, y));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // Three bars of heights 5, 7 and 4 all end at y 26, the sheet's lower writing line.
    p.drawRect(QRectF(10, 21, 3, 5));
    p.setBrush(blue);
    p.drawRect(QRectF(15, 19, 3, 7));
    p.setBrush(red);
    p.drawRect(QRectF(20, 22, 3, 4));
}

void condition(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(QColor(150, 185, 230));
    p.drawPolygon(QPolygonF({QPointF(3, 4), QPointF(23, 4), QPointF(15, 15), QPointF(15, 25),
                             QPointF(11, 27), QPointF(11, 15)}));
    // The green plus is drawn over the funnel's lower right corner.
    p.setPen(pen(green, 3));
    p.drawLine(QPointF(24, 18), QPointF(24, 30));
    p.drawLine(QPointF(18, 24), QPointF(30, 24));
}

void plus_row(QPainter &p)
{
    p.setPen(pen(blue, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 4, 20, 18));
    p.drawLine(QPointF(3, 10), QPointF(23, 10));
    p.drawLine(QPointF(3, 16), QPointF(23, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // The disc is centred on the table's lower right corner (23,23), so it overlaps the table.
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    p.setPen(pen(Qt::white, 2.5));
    p.drawLine(QPointF(23, 19), QPointF(23, 27));
    p.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void cross(QPainter &p)
{
    p.setPen(pen(red, 5));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

void door_exit(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(QColor(176, 120, 70));
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(gold);
    p.drawEllipse(QPointF(15, 16), 1.3, 1.3);
    // The arrow starts at the knob and leaves the door on the right.
    arrow(p, QPointF(14, 16), QPointF(30, 16), red, 3);
}

void info_screen(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(QColor(60, 70, 90));
    p.drawRoundedRect(QRectF(3, 4, 26, 19), 2, 2);
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(QRectF(6, 7, 20, 13));
    p.setBrush(QColor(140, 140, 150));
    p.drawRect(QRectF(12, 23, 8, 3));
    p.drawRect(QRectF(8, 26, 16, 3));
    // The letter is centred in the same rectangle as the screen area.
    letter(p, QRectF(6, 7, 20, 13), Qt::white, QStringLiteral("DejaVu Serif"), 12, QStringLiteral("i"));
}

void telephone(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(red);
    QPainterPath handset;
    handset.moveTo(4, 12);
    handset.cubicTo(4, 4, 28, 4, 28, 12);
    handset.lineTo(22, 14);
    handset.lineTo(21, 10);
    handset.cubicTo(17, 8.5, 15, 8.5, 11, 10);
    handset.lineTo(10, 14);
    handset.closeSubpath();
    p.drawPath(handset);
    // The base is drawn with the same red brush as the handset; only the dial is white.
    p.drawRoundedRect(QRectF(7, 16, 18, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 22), 3.5, 3.5);
}

void book_help(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(QColor(60, 120, 60));
    p.drawRect(QRectF(5, 3, 20, 26));
    p.setBrush(paper);
    p.drawRect(QRectF(8, 5, 17, 22));
    // The letter is centred on the inner page, not on the cover.
    letter(p, QRectF(8, 5, 17, 22), blue, QStringLiteral("DejaVu Sans"), 16, QStringLiteral("?"));
}

void app_icon(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 4, 26, 24));
    // Same inset as grid_table, so the title band stays inside the 1.5 border.
    p.fillRect(QRectF(3.75, 4.75, 24.5, 5), blue);
}

// A list under a magnifier: the query buttons of the ledger windows.
void query_list(QPainter &p)
{
    page(p, QRectF(3, 3, 18, 22));
    p.setPen(pen(QColor(120, 120, 120), 1.2));
    for (double y : {8.0, 12.0, 16.0})
        p.drawLine(QPointF(6, y), QPointF(17, y));
    p.setPen(pen(ink, 2.2));
    // Alpha 220 lets the list lines show faintly through the lens.
    p.setBrush(QColor(210, 230, 250, 220));
    p.drawEllipse(QPointF(19, 18), 6, 6);
    p.setPen(pen(QColor(120, 80, 40), 4));
    p.drawLine(QPointF(23.5, 22.5), QPointF(29, 28));
}

// A red disc with a white cross: the cancel buttons.
void cancel_disc(QPainter &p)
{
    p.setPen(pen(QColor(150, 24, 20), 1.2));
    p.setBrush(red);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(pen(Qt::white, 3.5));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// The marker that bounds the command group on the toolbar: a thin bracket.
void group_marker(QPainter &p)
{
    p.setPen(pen(QColor(150, 150, 150), 1.5));
    p.drawLine(QPointF(16, 4), QPointF(16, 28));
}

using DrawTable = QHash<QString, Draw>;

const DrawTable &drawings()
{
    // Built once on first call. Keys are already in picture_key form: lowercase and without
    // folders. Keys ending in '!' can only be drawings, since file_below_working_dir refuses them.
    // Some keys share one drawing, such as "compute!" and "custom060!".
    static const DrawTable table{
        {QStringLiteral("createtable!"), grid_table},
        {QStringLiteral("find!"), magnifier},
        {QStringLiteral("compute!"), calculator},
        {QStringLiteral("custom060!"), calculator},
        {QStringLiteral("scriptyes!"), [](QPainter &p) { page(p); check_mark(p); }},
        {QStringLiteral("help!"), [](QPainter &p) { question_mark(p, blue); }},
        {QStringLiteral("exit!"), door_exit},
        {QStringLiteral("insert5!"), plus_row},
        {QStringLiteral("save!"), floppy},
        {QStringLiteral("undo!"), undo},
        {QStringLiteral("print!"), printer},
        {QStringLiteral("updatereturn!"), report},
        {QStringLiteral("custom043!"), spreadsheet},
        {QStringLiteral("continue!"), sort_arrows},
        {QStringLiteral("custom036!"), [](QPainter &p) { arrow(p, QPointF(27, 16), QPointF(5, 16), blue, 4); }},
        {QStringLiteral("custom035!"), [](QPainter &p) { arrow(p, QPointF(5, 16), QPointF(27, 16), blue, 4); }},
        {QStringLiteral("dosedit5!"), pencil},
        {QStringLiteral("englishedit!"), condition},
        {QStringLiteral("appicon!"), app_icon},
        {QStringLiteral("createindex!"), key},
        {QStringLiteral("custom094!"), [](QPainter &p) { question_mark(p, green); }},
        {QStringLiteral("kong.bmp"), group_marker},
        {QStringLiteral("del.bmp"), cross},
        {QStringLiteral("zhanghu.bmp"), person},
        {QStringLiteral("quanxian.bmp"), key},
        {QStringLiteral("bz.bmp"), book_help},
        {QStringLiteral("queren.ico"), [](QPainter &p) { check_mark(p); }},
        {QStringLiteral("xtxx.ico"), info_screen},
        {QStringLiteral("dianhua.ico"), telephone},
        {QStringLiteral("cx.ico"), query_list},
        {QStringLiteral("quxiao.ico"), cancel_disc},
    };
    return table;
}

// Drawings other folders added with register_picture.
DrawTable &added_drawings()
{
    // Filled only by register_picture; empty until then.
    static DrawTable table;
    return table;
}

const Draw *find_drawing(const QString &key)
{
    // The built-in table is searched first, so an added drawing never overrides a built-in key.
    // The pointer refers into a hash and is used at once by every caller here.
    const auto it = drawings().constFind(key);
    if (it != drawings().constEnd())
        return &*it;
    const auto added = added_drawings().constFind(key);
    return added != added_drawings().constEnd() ? &*added : nullptr;
}

// The picture of the log-in window and the about box: a building site at dawn.
void draw_site(QPainter &p, const QSize &size)
{
    // Every coordinate is a fraction of w and h, so the scene fills any size without the 32-unit
    // scale.
    const double w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(38, 84, 150));
    sky.setColorAt(0.65, QColor(170, 200, 230));
    sky.setColorAt(1, QColor(236, 222, 196));
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 170, 200));
    // Both radii are w × 0.1, so the sun stays round when the size is not square.
    p.drawEllipse(QPointF(w * 0.72, h * 0.2), w * 0.1, w * 0.1);
    // Towers.
    const struct { double x, width, top; QColor c; } towers[] = {
        {0.05, 0.22, 0.55, QColor(70, 88, 120)},
        {0.30, 0.18, 0.42, QColor(92, 110, 140)},
        {0.52, 0.26, 0.62, QColor(60, 76, 104)},
        {0.80, 0.16, 0.50, QColor(84, 100, 130)},
    };
    for (const auto &t : towers) {
        const QRectF r(w * t.x, h * t.top, w * t.width, h * (1 - t.top));
        p.setBrush(t.c);
        p.drawRect(r);
        p.setBrush(QColor(250, 230, 150));
        // Window rows run from 3% below the tower top down to 92% of the height, where the ground
        // starts. Columns are inset 3% of the width on each side with a 6% pitch. At 400 × 300 the
        // first tower spans x 20–108, so columns start at 32, 56 and 80; the next, 104, is past
        // 108 − 12 = 96 and is not drawn.
        for (double y = r.top() + h * 0.03; y < h * 0.92; y += h * 0.045)
            for (double x = r.left() + w * 0.03; x < r.right() - w * 0.03; x += w * 0.06)
                p.drawRect(QRectF(x, y, w * 0.025, h * 0.018));
    }
    // A tower crane over the site.
    p.setPen(QPen(QColor(230, 170, 30), qMax(1.5, w * 0.02)));
    const double mast = w * 0.42;
    p.drawLine(QPointF(mast, h * 0.92), QPointF(mast, h * 0.14));
    p.drawLine(QPointF(w * 0.08, h * 0.16), QPointF(w * 0.95, h * 0.16));
    p.setPen(QPen(QColor(60, 60, 60), qMax(1.0, w * 0.008)));
    // The hook line hangs from the jib at 82% of the width, and the load is a filled bar 8% wide
    // beneath it.
    p.drawLine(QPointF(w * 0.82, h * 0.16), QPointF(w * 0.82, h * 0.32));
    p.fillRect(QRectF(w * 0.78, h * 0.32, w * 0.08, h * 0.03), QColor(120, 70, 40));
    // Ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 96, 70));
    // The ground is drawn last and covers the towers' bottom 8%.
    p.drawRect(QRectF(0, h * 0.92, w, h * 0.08));
}

QString picture_key(const QString &name)
{
    // "Res\\Icons\\Save!" becomes "res/icons/save!", whose last segment lowercased is "save!".
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.section(QLatin1Char('/'), -1).toLower();
}

QString file_below_working_dir(const QString &name)
{
    // A name ending in '!' names a drawing, never a file, and gives an empty result before any
    // disk lookup.
    if (name.endsWith(QLatin1Char('!')))
        return {};
    QString rel = name.trimmed();
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading "./" pieces are removed repeatedly, so "././a.bmp" becomes "a.bmp".
    while (rel.startsWith(QLatin1String("./")))
        rel.remove(0, 2);
    if (rel.isEmpty() || QDir::isAbsolutePath(rel))
        return {};
    // The result is kept only if a regular file exists there; a folder or a missing file gives an
    // empty string.
    const QString path = QDir::current().filePath(rel);
    return QFileInfo(path).isFile() ? path : QString();
}

// This key has no table entry; it is painted by draw_site at the requested size.
bool is_scene(const QString &key) { return key == QLatin1String("sj.jpg"); }

QPixmap drawn_pixmap(const QString &key, const QSize &size)
{
    QPixmap pm(size);
    // The transparent fill leaves the canvas outside the drawing clear.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The scene returns before the 32-unit scale, since it measures itself from the size.
    if (is_scene(key)) {
        draw_site(p, size);
        return pm;
    }
    const Draw *draw = find_drawing(key);
    // An unknown key gives a null pixmap, and the canvas filled above is dropped.
    if (!draw)
        return {};
    // The two axes scale separately: 48 × 24 gives 1.5 and 0.75, which stretches the drawing.
    p.scale(size.width() / 32.0, size.height() / 32.0);
    (*draw)(p);
    return pm;
}

} // namespace

bool has_picture(const QString &name)
{
    const QString key = picture_key(name);
    // The file check uses the full name with its folders, while the drawing check uses only the
    // key.
    return is_scene(key) || find_drawing(key) || !file_below_working_dir(name).isEmpty();
}

QPixmap picture_pixmap(const QString &name, const QSize &size)
{
    // An empty size gives a null pixmap before any file is read.
    if (size.isEmpty())
        return {};
    const QString file = file_below_working_dir(name);
    if (!file.isEmpty()) {
        QPixmap pm(file);
        // A file that fails to load falls through to the drawing with the same key.
        if (!pm.isNull())
            return pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return drawn_pixmap(picture_key(name), size);
}

QIcon picture_icon(const QString &name)
{
    const QString file = file_below_working_dir(name);
    if (!file.isEmpty()) {
        QIcon icon(file);
        // An icon loaded from a file comes first. A drawn icon is built only when the key is the
        // scene or has a drawing.
        if (!icon.isNull())
            return icon;
    }
    const QString key = picture_key(name);
    if (!is_scene(key) && !find_drawing(key))
        return {};
    QIcon icon;
    // One pixmap is drawn at each of four sizes, so Qt can pick the nearest one instead of scaling
    // a single image.
    for (int px : {16, 24, 32, 48})
        icon.addPixmap(drawn_pixmap(key, QSize(px, px)));
    return icon;
}

void register_picture(const QString &name, const std::function<void(QPainter &)> &draw)
{
    const QString key = picture_key(name);
    // Built-in keys cannot be replaced and an empty function is ignored. A key registered again
    // replaces the earlier added drawing.
    if (!drawings().contains(key) && draw)
        added_drawings().insert(key, draw);
}

QPixmap picture_keyed_pixmap(const QString &name, const QSize &size)
{
    // An empty size gives a null pixmap.
    if (size.isEmpty())
        return {};
    const QString file = file_below_working_dir(name);
    if (!file.isEmpty()) {
        QImage image(file);
        if (!image.isNull()) {
            // Stretched without blending, so the background colour stays exact at its edges.
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
            // The top-left pixel decides the background colour. Every pixel of exactly that
            // colour, anywhere in the picture, becomes fully transparent.
            const QRgb key = image.pixel(0, 0);
            for (int y = 0; y < image.height(); ++y) {
                // ARGB32 makes each scan line an array of QRgb, with alpha that can be written.
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if (line[x] == key)
                        line[x] = qRgba(0, 0, 0, 0);
            }
            return QPixmap::fromImage(image);
        }
    }
    // The program's own drawings are clear around the picture already.
    return drawn_pixmap(picture_key(name), size);
}

QPixmap control_picture(const QString &name, const QSize &size)
{
    // The tests use "contains", not the name's end, and ".ico" is tried before ".bmp". So
    // "quxiao.ico" loads plain, "del.bmp" loads colour-keyed, and "save!" is drawn. A name with
    // none of these, such as "sj.jpg", gives a null pixmap.
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String(".ico")))
        return picture_pixmap(name, size);
    if (lower.contains(QLatin1String(".bmp")))
        return picture_keyed_pixmap(name, size);
    if (name.contains(QLatin1Char('!')))
        return picture_pixmap(name, size);
    return {};
}
