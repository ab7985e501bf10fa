/*
 * Drives one tip window for many widgets: addtool records a tool per widget and filters the
 * widget's events. A ToolTip event inside a non-tracking tool's area shows its text below the
 * pointer, and moving out of that area, leaving the widget or hiding it hides the tip again; a
 * tracking tool is shown by settrack and follows settipposition. The shown tool is remembered by
 * widget and uid, so later changes to its text or position reach the visible tip.
 */
#include "nvo_tooltip.h"

#include "dialog_service.h"
#include "tip_window.h"

#include <QCursor>
#include <QHelpEvent>
#include <QWidget>

nvo_tooltip::nvo_tooltip(QObject *parent) : QObject(parent), m_tip(new tip_window(false)) {}

nvo_tooltip::~nvo_tooltip() { delete m_tip.data(); }

int nvo_tooltip::addtool(QWidget *object, const QString &tiptext, int flags)
{
    // The identifier is taken even when the tool is refused.
    const int uid = toolid++;
    if (!object) {
        message_box(QStringLiteral("Error"),
                    QStringLiteral("Cannot register object in the toolwindow control!"),
                    MsgIcon::StopSign);
        return -1;
    }
    Tool t;
    t.widget = object;
    t.uid = uid;
    t.flags = flags;
    t.text = tiptext;
    m_tools.append(t);
    // Mouse tracking makes move events arrive with no button held, so relaymsg can hide the tip
    // once the pointer leaves the area.
    object->installEventFilter(this);
    object->setMouseTracking(true);
    return uid;
}

nvo_tooltip::Tool *nvo_tooltip::tool(QWidget *object, int uid)
{
    for (Tool &t : m_tools)
        if (t.widget == object && t.uid == uid)
            return &t;
    return nullptr;
}

// Without a rectangle from updatetiprect a tool covers its whole widget.
QRect nvo_tooltip::area(const Tool &t) const
{
    if (!t.rect.isNull())
        return t.rect;
    return t.widget ? t.widget->rect() : QRect();
}

void nvo_tooltip::show_tip(const Tool &t, const QPoint &global)
{
    if (!m_tip || t.text.isEmpty()) {
        hide_tip();
        return;
    }
    m_tip->set_text(t.text);
    // m_shown_for keeps the unshifted position, so settiptext reshows the tip at the same spot.
    QPoint at = global;
    if (!t.tracking)
        at += QPoint(0, 20);   // below the pointer
    if (t.flags & ttf_centertip)
        at.rx() -= m_tip->width() / 2;
    m_tip->show_at(at);
    m_shown_for = global;
    m_shown_uid = t.uid;
    m_shown_widget = t.widget;
}

void nvo_tooltip::hide_tip()
{
    if (m_tip)
        m_tip->hide();
    m_shown_uid = 0;
    m_shown_widget = nullptr;
}

void nvo_tooltip::relaymsg(QWidget *object)
{
    if (!object || m_shown_widget != object)
        return;
    const Tool *t = tool(object, m_shown_uid);
    if (t && !t->tracking && !area(*t).contains(object->mapFromGlobal(QCursor::pos())))
        hide_tip();
}

void nvo_tooltip::settiptext(QWidget *object, int uid, const QString &tiptext)
{
    Tool *t = tool(object, uid);
    if (!t)
        return;
    t->text = tiptext;
    if (m_shown_widget == object && m_shown_uid == uid)
        show_tip(*t, m_shown_for);
}

void nvo_tooltip::updatetiprect(QWidget *object, int uid, int left, int top, int right, int bottom)
{
    if (Tool *t = tool(object, uid))
        t->rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void nvo_tooltip::settrack(QWidget *object, int uid, bool status)
{
    Tool *t = tool(object, uid);
    if (!t)
        return;
    t->tracking = status;
    // Switched on, the tip shows at once at the last settipposition point; switched off, it is
    // hidden only if this tool is the one shown.
    if (status)
        show_tip(*t, m_track_pos);
    else if (m_shown_widget == object && m_shown_uid == uid)
        hide_tip();
}

void nvo_tooltip::settipposition(int x, int y)
{
    m_track_pos = QPoint(x, y);
    // The point is kept even when nothing follows it, for the next settrack.
    if (m_tip && m_tip->isVisible())
        if (const Tool *t = tool(m_shown_widget, m_shown_uid); t && t->tracking) {
            m_tip->show_at(m_track_pos);
            m_shown_for = m_track_pos;
        }
}

void nvo_tooltip::setfont(const QFont &font)
{
    if (!m_tip)
        return;
    m_tip->set_tip_font(font);
}

QString nvo_tooltip::shown_text() const
{
    return m_tip && m_tip->isVisible() ? m_tip->text() : QString();
}

QPoint nvo_tooltip::shown_at() const { return m_tip ? m_tip->pos() : QPoint(); }

bool nvo_tooltip::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // The first non-tracking tool of the widget whose area holds the pointer wins; returning
        // true keeps Qt's own tool tip away.
        for (const Tool &t : qAsConst(m_tools))
            if (t.widget == w && !t.tracking && area(t).contains(help->pos())) {
                show_tip(t, help->globalPos());
                return true;
            }
        return false;
    }
    if (event->type() == QEvent::MouseMove)
        relaymsg(w);
    else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
        if (m_shown_widget == w)
            if (const Tool *t = tool(w, m_shown_uid); t && !t->tracking)
                hide_tip();
    return false;
}
