// The drawn face of the push button: shaded face, edge bands, frame, corners, picture,
// caption and focus rectangle, pixel for pixel at scale 1.

#include "uo_button_xp.h"

#include "pictures.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

struct Look {
    int r, g, b;   // the face's first colour, one step before its top row
    QColor left, right, top, bottom;        // outermost column or row of each side
    QColor left1, right1, top1, bottom1;    // the two next to it
};

const Look pressed_look{221, 220, 213,
                        {218, 215, 206}, {228, 227, 220}, {220, 216, 207}, {242, 241, 238},
                        {224, 221, 212}, {225, 224, 217}, {223, 219, 210}, {239, 238, 235}};
const Look hot_look{254, 254, 250,
                    {255, 239, 240}, {253, 213, 129}, {255, 245, 233}, {229, 151, 0},
                    {252, 216, 123}, {251, 207, 114}, {253, 226, 147}, {248, 179, 48}};
const Look default_look{255, 255, 252,
                        {160, 190, 236}, {161, 197, 239}, {188, 212, 246}, {137, 173, 228},
                        {155, 185, 231}, {163, 200, 242}, {185, 209, 243}, {105, 130, 238}};
const Look normal_look{254, 254, 250,
                       {246, 246, 242}, {231, 228, 221}, {253, 253, 253}, {221, 220, 210},
                       {243, 243, 240}, {238, 237, 230}, {252, 252, 252}, {230, 227, 218}};

const QColor frame_colour(0, 60, 116);
const QColor corner_outer(101, 134, 159);
const QColor corner_inner(85, 125, 162);
const QColor corner_soft(191, 206, 220);

// Windows-style rectangles: right and bottom exclusive.
QRect span(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void uo_button_xp::of_drawxpstyle(QPainter &p)
{
    const int W = m_winrect.width();
    const int H = m_winrect.height();
    if (W <= 0 || H <= 0)
        return;
    const bool normal = !m_pushdown && !m_captured && !m_default;
    const Look &look = m_pushdown ? pressed_look
                       : m_captured ? hot_look
                       : m_default  ? default_look
                                    : normal_look;

    // Face. Each fill moves the colour one step first: lighter downwards while pressed,
    // darker otherwise. Its three outer columns and rows are never seen (the edge bands
    // lie there), so only the rest is painted.
    p.save();
    p.setClipRect(span(3, 3, W, H));
    const int s = m_pushdown ? 1 : -1;
    int r = look.r, g = look.g, b = look.b;
    const auto fill = [&](const QRect &rect) {
        r += s;
        g += s;
        b += s;
        p.fillRect(rect, QColor(r, g, b));
    };
    const auto row = [&](int n) { fill(span(0, n - 1, W, n)); };
    const int nn = H - 1;
    for (int n = 1; n <= 8; ++n)
        row(n);
    if (nn - 8 <= 8) {
        // A low button repaints row 7 one step on and shades on to its foot.
        for (int n = 8; n <= nn - 1; ++n)
            row(n);
    } else {
        fill(span(0, 8, W, nn - 9));   // the middle, one colour
        for (int n = nn - 8; n <= nn - 1; ++n)
            row(n);
    }
    p.restore();

    of_drawicoandtxt(p);

    // Edge bands; top and bottom lie over the sides where they cross.
    p.fillRect(span(0, 0, 2, H), look.left);
    p.fillRect(span(1, 0, 3, H), look.left1);
    p.fillRect(span(W - 2, 0, W, H), look.right);
    p.fillRect(span(W - 3, 0, W - 1, H), look.right1);
    p.fillRect(span(0, 0, W, 2), look.top);
    p.fillRect(span(0, 1, W, 3), look.top1);
    p.fillRect(span(0, H - 2, W, H), look.bottom);
    p.fillRect(span(0, H - 3, W, H - 1), look.bottom1);

    // Frame along the shape, whose four corner pixels are cut off.
    p.fillRect(span(1, 0, W - 1, 1), frame_colour);
    p.fillRect(span(1, H - 1, W - 1, H), frame_colour);
    p.fillRect(span(0, 1, 1, H - 1), frame_colour);
    p.fillRect(span(W - 1, 1, W, H - 1), frame_colour);

    // Softened corners: three pixels each, five in the normal look.
    const auto dot = [&p](int x, int y, const QColor &c) { p.fillRect(x, y, 1, 1, c); };
    const struct { int x, y, dx, dy; } corners[] = {
        {0, 0, 1, 1}, {0, H - 1, 1, -1}, {W - 1, 0, -1, 1}, {W - 1, H - 1, -1, -1}};
    for (const auto &c : corners) {
        dot(c.x + c.dx, c.y, corner_outer);
        dot(c.x, c.y + c.dy, corner_outer);
        dot(c.x + c.dx, c.y + c.dy, corner_inner);
        if (normal) {
            dot(c.x + c.dx, c.y + 2 * c.dy, corner_soft);
            dot(c.x + 2 * c.dx, c.y + c.dy, corner_soft);
        }
    }

    if (m_havefocusrect && hasFocus())
        of_drawfocusrect(p);
}

void uo_button_xp::of_drawfocusrect(QPainter &p)
{
    const QRect r = m_winrect.adjusted(4, 4, -4, -4);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Every other pixel of the border inverted, so the rectangle shows on any face.
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::NoPen);
    const auto dot = [&p](int x, int y) {
        if ((x + y) % 2 == 0)
            p.fillRect(x, y, 1, 1, Qt::white);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        if (r.bottom() != r.top())
            dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left())
            dot(r.right(), y);
    }
    p.restore();
}

uo_button_xp::Layout uo_button_xp::of_layout() const
{
    const QRect &w = m_winrect;
    const bool has_pic = !m_pic.isNull();
    int left = w.left() + (has_pic ? m_picsize + 4 : 0);
    int top = w.top();
    int right = w.left() + w.width();
    int bottom = w.top() + w.height();
    if (m_pushdown && isEnabled()) {
        ++left;
        ++top;
        ++right;
        ++bottom;
    }
    // Halves are cut toward zero, as the integer coordinates of the drawing take them.
    const int y = int((w.height() - m_picsize) / 2.0 + 1);
    int x = m_picsize < 20 ? 22 - m_picsize : 4;
    if (text().isEmpty())
        x = int((w.width() - m_picsize) / 2.0);
    return {QPoint(x, y), span(left, top, right, bottom)};
}

void uo_button_xp::of_drawicoandtxt(QPainter &p)
{
    const Layout at = of_layout();
    if (!m_pic.isNull()) {
        if (m_pushdown) {
            p.drawPixmap(at.icon + QPoint(1, 1), m_pic);
        } else if (isEnabled()) {
            p.drawPixmap(at.icon, m_pic);
        } else {
            QStyleOption opt;
            opt.initFrom(this);
            p.drawPixmap(at.icon, style()->generatedIconPixmap(QIcon::Disabled, m_pic, &opt));
        }
    }

    // One line, centred; "&" underlines the letter after it.
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(Qt::black);
        p.drawText(at.text, flags, text());
    } else {
        p.setPen(palette().color(QPalette::Active, QPalette::Light));
        p.drawText(at.text.translated(1, 1), flags, text());
        p.setPen(palette().color(QPalette::Active, QPalette::Dark));
        p.drawText(at.text, flags, text());
    }
}

void uo_button_xp::of_init_draw()
{
    if (m_winrect != rect()) {
        m_winrect = rect();
        // The shape goes with the size, not with every paint.
        QRegion shape(m_winrect);
        const int W = m_winrect.width(), H = m_winrect.height();
        for (const QPoint &c : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1)})
            shape -= QRegion(c.x(), c.y(), 1, 1);
        setMask(shape);
    }
    if (!m_picname.isEmpty())
        m_pic = of_geticonhandle(m_picname, m_picsize);
}

void uo_button_xp::of_destroyrc()
{
    m_pic = QPixmap();
}

QPixmap uo_button_xp::of_geticonhandle(const QString &name, int size) const
{
    return control_picture(name, QSize(size, size));
}

void uo_button_xp::paintEvent(QPaintEvent *)
{
    // A hidden button learns of its new size only when shown; a grab may paint it sooner.
    if (m_winrect != rect()) {
        of_destroyrc();
        of_init_draw();
    }
    QPainter p(this);
    of_drawxpstyle(p);
}
