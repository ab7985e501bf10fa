#include "tip_window.h"

#include <QGuiApplication>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr int icon_px = 16;
constexpr int title_gap = 4;   // between the icon and the title, and below the title
// Room between the frame and the text.
constexpr int plain_pad_x = 3;
constexpr int plain_pad_y = 2;
constexpr int balloon_pad_x = 10;
constexpr int balloon_pad_y = 7;
constexpr int unbounded = 1 << 20;

// The line through a and b, moved `by` px square to it towards `inside`.
QLineF moved_towards(const QPointF &a, const QPointF &b, qreal by, const QPointF &inside)
{
    QPointF n(a.y() - b.y(), b.x() - a.x());
    n /= std::hypot(n.x(), n.y());
    if (QPointF::dotProduct(n, inside - a) < 0)
        n = -n;
    return QLineF(a + n * by, b + n * by);
}

QPointF crossing(const QLineF &a, const QLineF &b)
{
    QPointF at;
    a.intersects(b, &at);
    return at;
}

// The balloon's outline for its body `body` and a stem whose base begins `base_x` px from the
// window's left edge and whose point lies `point_x` px from it, above the body or below it;
// `inset` moves every side that far in (for the fill inside the frame), so that the frame is
// as thick along a leaning side of the stem as along a straight one.
QPainterPath balloon_path(const QRect &body, int point_x, int base_x, bool up, int inset)
{
    const QRectF b = QRectF(body).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(b, tip_window::balloon_radius - inset, tip_window::balloon_radius - inset);
    // The stem's base lies a pixel inside the body, so that the two make one shape.
    const qreal base_y = up ? QRectF(body).top() + 1 : QRectF(body).bottom() - 1;
    const QPointF point(point_x, up ? body.top() - tip_window::stem_height : body.bottom() + tip_window::stem_height);
    const QPointF left(base_x, base_y), right(base_x + tip_window::stem_width, base_y);
    QPolygonF stem;
    if (inset == 0) {
        stem << point << left << right;
    } else {
        const QPointF middle = (point + left + right) / 3;
        const QLineF left_side = moved_towards(point, left, inset, middle);
        const QLineF right_side = moved_towards(point, right, inset, middle);
        const QLineF base(QPointF(0, base_y), QPointF(1, base_y));
        stem << crossing(left_side, right_side) << crossing(left_side, base) << crossing(right_side, base);
    }
    QPainterPath stem_path;
    stem_path.addPolygon(stem);
    stem_path.closeSubpath();
    return path.united(stem_path);
}

QFont bold(QFont f)
{
    f.setBold(true);
    return f;
}

} // namespace

tip_window::tip_window(bool balloon)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_balloon(balloon)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    relayout();
}

void tip_window::set_text(const QString &text)
{
    m_text = text;
    relayout();
}

void tip_window::set_title(int icon, const QString &title)
{
    m_icon = icon;
    m_title = title;
    relayout();
}

QColor tip_window::background() const
{
    return m_background.isValid() ? m_background : palette().color(QPalette::ToolTipBase);
}

void tip_window::set_background(const QColor &color)
{
    m_background = color;
    update();
}

void tip_window::set_max_width(int px)
{
    m_max_width = px;
    relayout();
}

void tip_window::set_tip_font(const QFont &font)
{
    setFont(font);
    relayout();
}

QSize tip_window::content_size() const
{
    const QFontMetrics fm(font());
    const int wrap = m_max_width >= 0 ? Qt::TextWordWrap : 0;
    const QRect text = fm.boundingRect(QRect(0, 0, m_max_width >= 0 ? m_max_width : unbounded, unbounded),
                                       Qt::AlignLeft | Qt::AlignTop | wrap, m_text);
    if (m_title.isEmpty())
        return text.size();
    const QFontMetrics tfm(bold(font()));
    const int icon = has_icon() ? icon_px + title_gap : 0;
    const int title_h = std::max(tfm.height(), has_icon() ? icon_px : 0);
    return QSize(std::max(icon + tfm.horizontalAdvance(m_title), text.width()),
                 title_h + title_gap + text.height());
}

QRect tip_window::body_rect() const
{
    if (!m_balloon)
        return rect();
    return m_stem_up ? QRect(0, stem_height, width(), height() - stem_height)
                     : QRect(0, 0, width(), height() - stem_height);
}

QPainterPath tip_window::outline() const
{
    return balloon_path(body_rect(), m_stem_x, m_stem_base, m_stem_up, 0);
}

void tip_window::relayout()
{
    const QSize c = content_size();
    if (m_balloon) {
        resize(std::max(c.width() + 2 * balloon_pad_x, 2 * balloon_radius + stem_width + balloon_radius),
               c.height() + 2 * balloon_pad_y + stem_height);
        // The base stays on the straight part of the body's edge; the point may lie anywhere
        // across the window, so that it reaches a spot next to the screen's side.
        m_stem_x = std::clamp(m_stem_x, 0, width() - 1);
        m_stem_base = std::clamp(m_stem_x, balloon_radius, width() - balloon_radius - stem_width);
        setMask(QRegion(outline().toFillPolygon().toPolygon(), Qt::WindingFill));
    } else {
        resize(c.width() + 2 * (1 + plain_pad_x), c.height() + 2 * (1 + plain_pad_y));
    }
    update();
}

void tip_window::show_at(const QPoint &at)
{
    m_anchor = at;
    QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->geometry() : QRect(at, size());
    const auto keep_across = [&](int x) {
        return std::max(room.left(), std::min(x, room.right() + 1 - width()));
    };
    if (!m_balloon) {
        move(keep_across(at.x()), std::max(room.top(), std::min(at.y(), room.bottom() + 1 - height())));
    } else {
        m_stem_up = at.y() + height() <= room.bottom() + 1;
        const int x = keep_across(at.x() - 2 * balloon_radius);
        m_stem_x = at.x() - x;
        relayout();   // the stem moved: a new outline and mask
        move(x, m_stem_up ? at.y() : at.y() + 1 - height());
    }
    show();
}

void tip_window::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor frame = palette().color(QPalette::ToolTipText);
    QRect inner;
    if (m_balloon) {
        p.fillPath(outline(), frame);
        p.fillPath(balloon_path(body_rect(), m_stem_x, m_stem_base, m_stem_up, 1), background());
        inner = body_rect().adjusted(balloon_pad_x, balloon_pad_y, -balloon_pad_x, -balloon_pad_y);
    } else {
        p.fillRect(rect(), frame);
        p.fillRect(rect().adjusted(1, 1, -1, -1), background());
        inner = rect().adjusted(1 + plain_pad_x, 1 + plain_pad_y, -1 - plain_pad_x, -1 - plain_pad_y);
    }

    p.setPen(palette().color(QPalette::ToolTipText));
    if (!m_title.isEmpty()) {
        const QFontMetrics tfm(bold(font()));
        int x = inner.left();
        const int title_h = std::max(tfm.height(), has_icon() ? icon_px : 0);
        static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxInformation,
                                                       QStyle::SP_MessageBoxWarning,
                                                       QStyle::SP_MessageBoxCritical};
        if (has_icon()) {
            const QPixmap pm = style()->standardIcon(icons[m_icon - 1]).pixmap(icon_px, icon_px);
            p.drawPixmap(x, inner.top() + (title_h - icon_px) / 2, pm);
            x += icon_px + title_gap;
        }
        p.setFont(bold(font()));
        p.drawText(QRect(x, inner.top(), inner.right() + 1 - x, title_h),
                   Qt::AlignLeft | Qt::AlignVCenter, m_title);
        p.setFont(font());
        inner.setTop(inner.top() + title_h + title_gap);
    }
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop | (m_max_width >= 0 ? Qt::TextWordWrap : 0), m_text);
}
