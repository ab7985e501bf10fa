#include "nvo_tooltips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

nvo_tooltips::nvo_tooltips(QObject *parent) : QObject(parent) {}

int nvo_tooltips::addtool(QWidget *object, const QString &tiptext, int flags)
{
    Q_UNUSED(flags);   // the tip follows relayed moves whatever the flags ask
    // The id is spent even on a refused tool, so ids are never given twice.
    const int uid = m_toolid++;
    if (!object)
        return -1;
    // The rectangle is the control's size now; a later resize does not move it.
    m_tools.append({object, uid, QRect(QPoint(0, 0), object->size()), tiptext});
    object->installEventFilter(this);
    return uid;
}

const nvo_tooltips::Tool *nvo_tooltips::tool_at(const QObject *control, const QPoint &pos) const
{
    for (const Tool &t : m_tools)
        if (t.control == control && t.rect.contains(pos))
            return &t;
    return nullptr;
}

void nvo_tooltips::relaymsg(QWidget *object, const QPoint &pos)
{
    if (m_showing && QToolTip::isVisible() && !tool_at(object, pos)) {
        QToolTip::hideText();
        m_showing = false;
    }
}

bool nvo_tooltips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (const Tool *t = tool_at(watched, help->pos())) {
            if (t->text.isEmpty()) {
                QToolTip::hideText();
                m_showing = false;
                event->ignore();
            } else {
                QToolTip::showText(help->globalPos(), t->text, t->control, t->rect);
                m_showing = true;
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
