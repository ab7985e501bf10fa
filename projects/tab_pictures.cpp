/*
 * Draws the seven tab-page icons with QPainter in fixed coordinates up to about 30, and registers
 * each drawing under the picture name a tab asks for. Shared helpers build the pictures: pen,
 * coin, ruled_sheet and tray_with_arrow, using file-level colours. Every drawing sets its own pen
 * and brush before it draws, so no helper depends on state left by another.
 */
#include "tab_pictures.h"

#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor ink(40, 40, 40);
const QColor paper(252, 252, 246);
const QColor green(32, 132, 64);
const QColor red(196, 40, 36);
const QColor gold(226, 172, 36);
const QColor blue(38, 96, 176);

// Round caps and joins are used for every stroke drawn here.
QPen pen(const QColor &c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void coin(QPainter &p, QPointF centre, double r)
{
    p.setPen(pen(QColor(150, 104, 16), 1.2));
    p.setBrush(gold);
    p.drawEllipse(centre, r, r);
    p.setPen(pen(QColor(150, 104, 16), 1.4));
    // A yuan sign: a V over two bars and a stem.
    const double s = r * 0.55;
    p.drawLine(centre + QPointF(-s, -s), centre);
    p.drawLine(centre + QPointF(s, -s), centre);
    p.drawLine(centre, centre + QPointF(0, s * 1.3));
    p.drawLine(centre + QPointF(-s * 0.7, s * 0.25), centre + QPointF(s * 0.7, s * 0.25));
}

// A sheet of paper with ruled lines.
void ruled_sheet(QPainter &p, const QRectF &r)
{
    p.setPen(pen(ink, 1.3));
    p.setBrush(paper);
    p.drawRect(r);
    p.setPen(pen(QColor(120, 140, 170), 1.2));
    // Lines start 5 below the top and repeat every 4.5 while more than 2 above the bottom. For the
    // budget sheet (top 2, bottom 27) that gives y = 7, 11.5, 16 and 20.5.
    for (double y = r.top() + 5; y < r.bottom() - 2; y += 4.5)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A tray with an arrow going in (money received) or coming out (money paid).
void tray_with_arrow(QPainter &p, bool in)
{
    p.setPen(pen(ink, 1.5));
    p.setBrush(QColor(205, 210, 220));
    QPainterPath tray;
    tray.moveTo(3, 20);
    tray.lineTo(9, 20);
    tray.lineTo(11, 24);
    tray.lineTo(21, 24);
    tray.lineTo(23, 20);
    tray.lineTo(29, 20);
    tray.lineTo(29, 29);
    tray.lineTo(3, 29);
    tray.closeSubpath();
    p.drawPath(tray);
    const QColor c = in ? green : red;
    p.setPen(pen(c, 3.5));
    const QPointF top(16, 3), bottom(16, 19);
    p.drawLine(top, bottom);
    // For money in, the head sits at the tray end with d = -6 so the barbs point up the shaft; for
    // money out, it sits at the top with d = 6.
    const QPointF tip = in ? bottom : top;
    const double d = in ? -6 : 6;
    p.drawLine(tip, tip + QPointF(-6, d));
    p.drawLine(tip, tip + QPointF(6, d));
}

void budget(QPainter &p)
{
    ruled_sheet(p, QRectF(4, 2, 18, 25));
    // Drawn after the sheet, the coin covers its lower right corner.
    coin(p, QPointF(22, 22), 7.5);
}

void materials(QPainter &p)
{
    // Three stacked crates.
    const QColor wood(196, 140, 76);
    p.setPen(pen(QColor(110, 70, 30), 1.3));
    p.setBrush(wood);
    for (const QRectF &r : {QRectF(3, 17, 13, 12), QRectF(16, 17, 13, 12), QRectF(9.5, 4, 13, 13)}) {
        p.drawRect(r);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
}

void costs(QPainter &p)
{
    // A stack of coins.
    for (int i = 0; i < 4; ++i) {
        // Coins rise 5 per step from y 26, bottom first, so each upper coin covers the one below
        // it.
        const double y = 26 - i * 5;
        p.setPen(pen(QColor(150, 104, 16), 1.2));
        p.setBrush(gold);
        p.drawEllipse(QRectF(6, y - 3, 20, 7));
    }
    coin(p, QPointF(16, 8), 6.5);
}

void subcontract(QPainter &p)
{
    // Two people: the contractor and the subcontractor.
    const struct { double x; QColor c; } people[] = {{10, blue}, {22, green}};
    for (const auto &person : people) {
        p.setPen(pen(ink, 1.1));
        p.setBrush(QColor(246, 206, 160));
        p.drawEllipse(QPointF(person.x, 9), 4.5, 5);
        p.setBrush(person.c);
        QPainterPath body;
        body.moveTo(person.x - 8, 29);
        // Control points at y 17 make each body a rounded hump 16 wide, standing on y 29.
        body.cubicTo(person.x - 8, 17, person.x + 8, 17, person.x + 8, 29);
        body.closeSubpath();
        p.drawPath(body);
    }
}

void journal(QPainter &p)
{
    // A bound ledger.
    p.setPen(pen(ink, 1.4));
    p.setBrush(QColor(60, 100, 150));
    p.drawRoundedRect(QRectF(5, 2, 22, 28), 2, 2);
    ruled_sheet(p, QRectF(10, 5, 14, 22));
    p.setPen(pen(QColor(230, 230, 230), 1.5));
    for (double y : {7.0, 15.0, 23.0})
        p.drawLine(QPointF(5, y), QPointF(8, y));
}

} // namespace

void register_tab_pictures()
{
    // Each name must match the picture the window's page() call passes for that tab.
    register_picture(QStringLiteral("ArrangeTables5!"), budget);
    register_picture(QStringLiteral("Custom048!"), [](QPainter &p) { tray_with_arrow(p, true); });
    register_picture(QStringLiteral("CheckOut5!"), [](QPainter &p) { tray_with_arrow(p, false); });
    register_picture(QStringLiteral("Cascade!"), materials);
    register_picture(QStringLiteral("Count!"), costs);
    register_picture(QStringLiteral("CreateRuntime!"), subcontract);
    register_picture(QStringLiteral("ArrangeTables!"), journal);
}
