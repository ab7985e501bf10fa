/*
 * Keeps a list of tools (a control, an id, a rectangle, a text and per-tool state) and one shared
 * tip_window that shows the text of whichever tool the pointer rests on. Each added control is
 * watched by the event filter: Qt's ToolTip event picks the tool under the pointer and shows it,
 * while Leave and relaymsg hide a tip once the pointer is off its rectangle. A press holds a
 * control's tools off until the pointer leaves them. The shown tool is remembered as
 * m_shown_control and m_shown_uid, which every hide clears, and shows() checks them against the
 * visible window. Tracking tools ignore the pointer and show at m_track_pos, the point that
 * settipposition sets.
 */
#include "nvo_tooltips.h"

#include "tip_window.h"
#include "units.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Where an ordinary tip stands from the pointer: below the cursor's picture.
const QPoint below_pointer(2, 20);
// A point no tool's rectangle reaches.
constexpr int outside = 1 << 24;

} // namespace

nvo_tooltips::nvo_tooltips(QObject *parent) : QObject(parent) {}

nvo_tooltips::~nvo_tooltips()
{
    // The tip window is made without a parent, so nothing else deletes it. data() is null if it is
    // already gone, and deleting null does nothing.
    delete m_tip.data();
}

int nvo_tooltips::addtool(QWidget *object, const QString &tiptext, int flags)
{
    // The style is read only here, so a later set_tipstyle does not change the tip window once it
    // exists.
    if (!m_tip)
        m_tip = new tip_window(m_tipstyle == style_balloontip);
    // The id is spent even on a refused tool, so ids are never given twice.
    const int uid = m_toolid++;
    if (!object)
        return -1;
    Tool t;
    t.control = object;
    t.uid = uid;
    t.flags = flags;
    t.text = tiptext;
    // A control not yet shown is still being placed by its window: its rectangle is taken
    // when it first shows.
    if (object->isVisible()) {
        t.rect = object->rect();
        t.placed = true;
    }
    m_tools.append(t);
    object->installEventFilter(this);
    // The tool stays in m_tools with a null control; only a tip that is showing goes. A shown
    // control that already reads null with a nonzero id also counts as this one.
    connect(object, &QObject::destroyed, this, [this, object] {
        if (m_shown_uid && (!m_shown_control || m_shown_control == object))
            hide_tip();
    });
    return uid;
}

int nvo_tooltips::removetool(QWidget *object, int toolid)
{
    if (m_shown_control == object && m_shown_uid == toolid)
        hide_tip();
    // A tool is matched by both control and id; with no match the list stays as it was.
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(),
                                 [&](const Tool &t) { return t.control == object && t.uid == toolid; }),
                  m_tools.end());
    return 1;
}

nvo_tooltips::Tool *nvo_tooltips::tool(const QObject *control, int uid)
{
    for (Tool &t : m_tools)
        if (t.control == control && t.uid == uid)
            return &t;
    return nullptr;
}

// With overlapping rectangles, the first tool added wins.
nvo_tooltips::Tool *nvo_tooltips::tool_at(const QObject *control, const QPoint &pos)
{
    for (Tool &t : m_tools)
        if (t.control == control && t.rect.contains(pos))
            return &t;
    return nullptr;
}

bool nvo_tooltips::shows(const Tool &t) const
{
    return m_tip && m_tip->isVisible() && m_shown_control == t.control && m_shown_uid == t.uid;
}

void nvo_tooltips::show_tip(const Tool &t, const QPoint &pointer)
{
    if (!m_tip || !t.control)
        return;
    if (t.text.isEmpty()) {
        hide_tip();
        return;
    }
    m_tip->set_text(t.text);
    QPoint at;
    // Tracking comes before the flags: the pointer plays no part.
    if (t.tracking) {
        at = m_track_pos;
    } else if (t.flags & ttf_centertip) {
        // For a rectangle (0,0) 100×20 the spot is (50,20) below its bottom edge. The plain tip
        // moves left by half its width to centre there, while the balloon's stem points at the
        // spot.
        at = t.control->mapToGlobal(QPoint(t.rect.left() + t.rect.width() / 2, t.rect.bottom() + 1));
        if (!m_tip->is_balloon())
            at.rx() -= m_tip->width() / 2;
    } else {
        at = m_tip->is_balloon() ? pointer : pointer + below_pointer;
    }
    m_tip->show_at(at);
    m_shown_control = t.control;
    m_shown_uid = t.uid;
}

void nvo_tooltips::hide_tip()
{
    if (m_tip)
        m_tip->hide();
    m_shown_control = nullptr;
    m_shown_uid = 0;
}

void nvo_tooltips::pointer_off(QWidget *control, const QPoint &pos)
{
    for (Tool &t : m_tools) {
        // Other controls' tools and tools still under the pointer are left alone. Leaving a tool
        // ends its hold-off, so a press silences it only until then.
        if (t.control != control || t.rect.contains(pos))
            continue;
        t.held_off = false;
        if (shows(t) && !t.tracking)
            hide_tip();
    }
}

void nvo_tooltips::relaymsg(QWidget *object, const QPoint &pos)
{
    if (!object)
        return;
    // The tip is hidden only when the pointer is off the shown tool's rectangle or on another tool
    // of the same control; the new one waits for Qt's ToolTip event.
    pointer_off(object, pos);
    // On another tool of the same control: that one shows once the pointer rests.
    if (m_shown_control == object) {
        const Tool *shown = tool(object, m_shown_uid);
        const Tool *under = tool_at(object, pos);
        if (shown && !shown->tracking && under && under != shown)
            hide_tip();
    }
}

void nvo_tooltips::hidetip(QWidget *object)
{
    for (Tool &t : m_tools) {
        if (t.control != object)
            continue;
        t.held_off = true;
        if (shows(t) && !t.tracking)
            hide_tip();
    }
}

void nvo_tooltips::setfont(const QFont &font)
{
    if (!m_tip)
        return;
    m_tip->set_tip_font(font);
    if (m_tip->isVisible())
        m_tip->show_at(m_tip->anchor());
}

void nvo_tooltips::settipposition(int x, int y)
{
    if (!m_tip)
        return;
    m_track_pos = QPoint(x, y);
    // Only a tracking tip that is showing moves; otherwise the point is just stored for the next
    // settrack.
    if (const Tool *t = tool(m_shown_control, m_shown_uid); t && t->tracking && shows(*t))
        m_tip->show_at(m_track_pos);
}

void nvo_tooltips::settrack(QWidget *object, int uid, bool status)
{
    Tool *t = tool(object, uid);
    if (!m_tip || !t)
        return;
    t->tracking = status;
    if (status)
        show_tip(*t, m_track_pos);
    else if (shows(*t))
        hide_tip();
}

void nvo_tooltips::updatetiprect(QWidget *object, int uid, int left, int top, int right, int bottom)
{
    if (Tool *t = tool(object, uid)) {
        // Right and bottom are exclusive: (0,0,100,20) gives QRect 0..99 by 0..19, that is 100×20.
        t->rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        t->placed = true;
    }
}

void nvo_tooltips::settiptext(QWidget *object, int uid, const QString &tiptext)
{
    Tool *t = tool(object, uid);
    if (!t)
        return;
    t->text = tiptext;
    if (!shows(*t))
        return;
    if (tiptext.isEmpty()) {
        hide_tip();
    } else {
        m_tip->set_text(tiptext);
        m_tip->show_at(m_tip->anchor());
    }
}

void nvo_tooltips::setmaxwidth(int al_maxwidth)
{
    if (!m_tip)
        return;
    // Only the low 16 bits count: 65535 becomes -1, so the text wraps only at its own line breaks.
    const qint16 units = qint16(al_maxwidth);
    m_tip->set_max_width(units < 0 ? -1 : units::x_to_px(units));
    if (m_tip->isVisible())
        m_tip->show_at(m_tip->anchor());
}

void nvo_tooltips::settiptitle(int ai_icon, const QString &as_title)
{
    if (!m_tip)
        return;
    m_tip->set_title(ai_icon, as_title);
    if (m_tip->isVisible())
        m_tip->show_at(m_tip->anchor());
}

void nvo_tooltips::settipbkcolor(quint32 aul_color)
{
    // The low byte is red: 0x0000FF gives red 255, with green and blue 0.
    if (m_tip)
        m_tip->set_background(QColor(aul_color & 0xff, (aul_color >> 8) & 0xff, (aul_color >> 16) & 0xff));
}

bool nvo_tooltips::tipvisible() const
{
    return m_tip && m_tip->isVisible();
}

bool nvo_tooltips::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        for (Tool &t : m_tools)
            if (t.control == control && !t.placed) {
                t.rect = control->rect();
                t.placed = true;
            }
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        if (Tool *t = tool_at(control, help->pos())) {
            if (!t->tracking && !t->held_off)
                show_tip(*t, help->globalPos());
            // Also true for a tool that is held off or tracking, so the pointer resting there
            // shows no tip at all.
            return true;   // the control's own tip, if any, stays away
        }
        break;
    }
    case QEvent::Leave:
        // Off the control altogether: no point of it is under the pointer.
        pointer_off(control, QPoint(-outside, -outside));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        hidetip(control);
        break;
    case QEvent::Hide:
        if (m_shown_control == control)
            hide_tip();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
