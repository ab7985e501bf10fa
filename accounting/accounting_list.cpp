/*
 * Handles clicks on the accounting lists. A data row keeps a single highlight, and a header text
 * sorts on the field beneath it. In every case the base list's click handling runs next, and then
 * the list becomes g_datawindow.
 */
#include "accounting_list.h"

#include "accounting_util.h"
#include "globals.h"

AccountingList::AccountingList(QString *oldcol, QWidget *parent)
    : ListControl(parent), m_oldcol(oldcol)
{
}

int AccountingList::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    if (row > 0 && row <= row_count()) {
        // Deselecting row 0 clears every row, so only the clicked row stays highlighted.
        select_row(0, false);
        select_row(row, true);
    } else if (row == 0 && describe(dwo + QStringLiteral(".band")) == QLatin1String("header")
               && describe(dwo + QStringLiteral(".text")) != QLatin1String("!")) {
        // Header texts such as t_3 name no column: the field beneath them is meant.
        const QString field = field_beneath(this, dwo);
        if (!field.isEmpty())
            sort_by_header(this, field, *m_oldcol);
        else
            select_row(0, false);
    }
    const int result = ListControl::clicked(xpos, ypos, row, dwo);
    g_datawindow = this;
    return result;
}
