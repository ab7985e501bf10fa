#include "w_cx_lsz.h"

#include "activemenu.h"
#include "date_mask_edit.h"
#include "globals.h"
#include "u_datawindow.h"

w_cx_lsz::w_cx_lsz(QWidget *parent)
    : JournalSheet(QStringLiteral("项目流水"), new u_datawindow, QStringLiteral("d_cx_lsz"), parent)
{
}

void w_cx_lsz::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("07"), dw_1);
}

int w_cx_lsz::closequery()
{
    // Nothing here is ever written, so there is nothing to ask about.
    return 0;
}

QDate w_cx_lsz::start_date() const
{
    const QDate d = em_1->date_value();
    return d == DateMaskEdit::no_date() ? QDate(2000, 1, 1) : d;
}
