/*
 * A proxy style tied to one toolbar that widens labelled buttons to fit a sample label, sets the
 * separator width, and draws fixed faces for buttons that show only an icon. of() finds or makes
 * the one style the toolbar owns. The constructor gives the style to the toolbar and to its
 * current buttons and separators, and an event filter catches those added later. Each setter
 * stores its value and calls relayout so that cached size hints are worked out again. pixelMetric,
 * sizeFromContents and drawPrimitive read the stored values, and a value of 0 or an empty sample
 * falls through to the base style.
 */
#include "uo_toolbarutil_style.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The separator widget QToolBar makes for a separator action is of a private class.
bool is_separator(const QWidget *w)
{
    // inherits() compares the meta-object's class name, so no header for the private class is
    // needed.
    return w->inherits("QToolBarSeparator");
}

// A one-pixel edge round `r`: `top_left` on the top and left, `bottom_right` on the others.
void edge(QPainter *p, const QRect &r, const QColor &top_left, const QColor &bottom_right)
{
    // bottom() and right() are the last pixel row and column inside r, so the edge stays within
    // the face: r at 0,0 of size 30×28 puts the bottom line at y 27.
    p->fillRect(QRect(r.left(), r.top(), r.width(), 1), top_left);
    p->fillRect(QRect(r.left(), r.top(), 1, r.height()), top_left);
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
    p->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
}

} // namespace

// As a child of the toolbar the style lives as long as the toolbar and of() can find it; the
// filter is installed after the present children are covered, so it handles only later ones.
uo_toolbarutil_style::uo_toolbarutil_style(QToolBar *toolbar) : m_toolbar(toolbar)
{
    setParent(toolbar);
    toolbar->setStyle(this);
    for (QWidget *w : toolbar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        take(w);
    toolbar->installEventFilter(this);
}

// One style per toolbar: a later call returns the child it finds, so earlier settings persist; a
// null toolbar gives null.
uo_toolbarutil_style *uo_toolbarutil_style::of(QToolBar *toolbar)
{
    if (!toolbar)
        return nullptr;
    if (auto *s = toolbar->findChild<uo_toolbarutil_style *>(QString(), Qt::FindDirectChildrenOnly))
        return s;
    return new uo_toolbarutil_style(toolbar);
}

void uo_toolbarutil_style::take(QWidget *w)
{
    // Only tool buttons and separators take the style; a widget that already has it is skipped, so
    // a repeated ChildPolished causes no further style change.
    if ((qobject_cast<QToolButton *>(w) || is_separator(w)) && w->style() != this)
        w->setStyle(this);
}

bool uo_toolbarutil_style::eventFilter(QObject *watched, QEvent *event)
{
    // Buttons and separators the toolbar makes later take the look too.
    if (watched == m_toolbar && event->type() == QEvent::ChildPolished)
        if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            take(w);
    // The event is never consumed.
    return QProxyStyle::eventFilter(watched, event);
}

void uo_toolbarutil_style::relayout()
{
    // Size hints are kept by the widgets until their style changes.
    for (QWidget *w : m_toolbar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Children that were not given this style are left as they are.
        if (w->style() != this)
            continue;
        QEvent change(QEvent::StyleChange);
        QApplication::sendEvent(w, &change);
        w->updateGeometry();
    }
    // The toolbar gets the change after its buttons, so its own metrics (separator extent,
    // spacing, margin) are read again.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(m_toolbar, &change);
    m_toolbar->update();
}

void uo_toolbarutil_style::set_sample_label(const QString &text, const QPixmap &picture)
{
    // Every setter relayouts, even when the value is unchanged.
    m_sample = text;
    m_sample_picture = picture;
    relayout();
}

void uo_toolbarutil_style::set_separator_extent(int px)
{
    m_separator = px;
    relayout();
}

void uo_toolbarutil_style::set_face_icon_size(int s)
{
    m_face_icon = s;
    relayout();
}

int uo_toolbarutil_style::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                      const QWidget *widget) const
{
    switch (metric) {
    case PM_ToolBarSeparatorExtent:
        // Zero or a negative value keeps the base extent.
        if (m_separator > 0)
            return m_separator;
        break;
    case PM_ToolBarItemSpacing:
        // Spacing 4, margin 2 and frame 0 apply to the whole toolbar once a face size is set,
        // labelled buttons included.
        if (m_face_icon > 0)
            return 4;
        break;
    case PM_ToolBarItemMargin:
        if (m_face_icon > 0)
            return 2;
        break;
    case PM_ToolBarFrameWidth:
        if (m_face_icon > 0)
            return 0;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize uo_toolbarutil_style::sizeFromContents(ContentsType type, const QStyleOption *option,
                                             const QSize &size, const QWidget *widget) const
{
    const auto *tb = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    // Only tool button contents that come with a tool button option are changed.
    if (type != CT_ToolButton || !tb)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const bool labelled = tb->toolButtonStyle != Qt::ToolButtonIconOnly && !tb->text.isEmpty();
    // An icon-only button with a face size gets the fixed face, skipping the base style's padding:
    // size 24 gives 31×30.
    if (!labelled && m_face_icon > 0)
        return QSize(m_face_icon + 7, m_face_icon + 6);
    QSize contents = size;
    if (labelled && !m_sample.isEmpty()) {
        // As QToolButton measures its own label: the text and a blank either side, beside or
        // over the sample's picture.
        const int sample = tb->fontMetrics.size(Qt::TextShowMnemonic, m_sample).width() +
                           2 * tb->fontMetrics.horizontalAdvance(QLatin1Char(' '));
        // A picture's width is divided by its device pixel ratio to give logical pixels: 48 px at
        // ratio 2 counts as 24.
        const int icon = m_sample_picture.isNull()
                             ? tb->iconSize.width()
                             : int(m_sample_picture.width() / m_sample_picture.devicePixelRatio());
        // Text beside the icon: icon, a 4 px gap, then text; text under the icon: the wider of the
        // two. With icon 32 and sample 50, that is 86 beside and 50 under.
        const int least = tb->toolButtonStyle == Qt::ToolButtonTextBesideIcon
                              ? icon + 4 + sample
                              : std::max(icon, sample);
        // This only widens a button; the result still passes through the base style, which adds
        // its own padding.
        contents.setWidth(std::max(contents.width(), least));
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

void uo_toolbarutil_style::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                         QPainter *painter, const QWidget *widget) const
{
    // Only panels of buttons that are direct children of the toolbar are repainted, and only while
    // a face size is set.
    if (element != PE_PanelButtonTool || m_face_icon <= 0 || !widget || widget->parentWidget() != m_toolbar) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette &pal = option->palette;
    const QRect r = option->rect;
    // The plain face is the button colour alone; the pressed face has a sunken edge round it,
    // and the face under the pointer a raised one.
    painter->fillRect(r, pal.color(QPalette::Button));
    // Checked buttons look pressed as well, and pressed takes precedence over hover.
    if (option->state & (State_Sunken | State_On))
        edge(painter, r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    else if (option->state & State_MouseOver)
        edge(painter, r, pal.color(QPalette::Light), pal.color(QPalette::Dark));
}
