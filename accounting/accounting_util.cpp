/*
 * Two helpers the accounting windows share: one fires the activate event of the frame's active MDI
 * sheet again, and the other wraps a SELECT as a derived table.
 */
#include "accounting_util.h"

#include "globals.h"
#include "user_event.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

void reactivate_active_sheet()
{
    QMdiArea *area = gw_mdi ? gw_mdi->findChild<QMdiArea *>() : nullptr;
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    if (sub && sub->widget())
        trigger_event(sub->widget(), "activate");
}

QString outer_select(const QString &select)
{
    return QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") AS tj");
}
