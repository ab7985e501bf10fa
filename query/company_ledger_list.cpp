/*
 * A query list whose click either highlights one data row or sorts by a header. A header sort
 * names an arrow bitmap p_sort and remembers the column in m_oldcol, so that the next click on the
 * same header reverses the order. Retrieval posts progress events to the frame every 50 rows and a
 * reset event at the end.
 */
#include "company_ledger_list.h"

#include "globals.h"
#include "user_event.h"

#include <QMainWindow>

namespace {
const QString up_bmp = QStringLiteral(".\\sysbmp\\up.bmp");
const QString down_bmp = QStringLiteral(".\\sysbmp\\down.bmp");
}

CompanyLedgerList::CompanyLedgerList(QWidget *parent) : ListControl(parent)
{
    set_retrieve_row_events(true);
}

int CompanyLedgerList::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    // Rows outside 1..row_count, and header texts whose text is "!", fall through without
    // highlighting or sorting.
    if (row > 0 && row <= row_count()) {
        select_row(0, false);
        select_row(row, true);
    } else if (row == 0 && describe(dwo + QStringLiteral(".band")) == QLatin1String("header")
               && describe(dwo + QStringLiteral(".text")) != QLatin1String("!")) {
        sort_by_header(dwo);
    }
    return ListControl::clicked(xpos, ypos, row, dwo);
}

void CompanyLedgerList::sort_by_header(const QString &header)
{
    select_row(0, false);
    // Drops the last two characters of the header name, e.g. "ye_t" gives the column "ye".
    const QString column = header.left(header.size() - 2);
    const ListObject *o = store()->definition().object(column);
    if (!o)
        return;
    // A computed field sorts by what it computes.
    const QString key = o->kind == ListObjectKind::Compute ? o->expression : column;
    // A new column recreates the arrow pointing up and sorts ascending. The same column reads the
    // arrow's file and flips both the arrow and the direction.
    if (column != m_oldcol) {
        modify(QStringLiteral("destroy p_sort"));
        m_oldcol = column;
        // The 65-unit arrow starts 70 units before the header's right edge, so it ends 5 units
        // inside it.
        const int x = describe(header + QStringLiteral(".x")).toInt()
                      + describe(header + QStringLiteral(".width")).toInt() - 70;
        modify(QStringLiteral("create bitmap(band=foreground filename=\"") + up_bmp
               + QStringLiteral("\" x=\"") + QString::number(x)
               + QStringLiteral("\" y=\"17\" height=\"65\" width=\"65\" border=\"0\" name=p_sort "
                                "visible=\"1\")"));
        set_sort(key + QStringLiteral(" A"));
    } else {
        const bool up = describe(QStringLiteral("p_sort.filename")) == up_bmp;
        modify(QStringLiteral("p_sort.filename='") + (up ? down_bmp : up_bmp) + QLatin1Char('\''));
        set_sort(key + (up ? QStringLiteral(" D") : QStringLiteral(" A")));
    }
    sort();
}

int CompanyLedgerList::retrieverow(int row)
{
    // For example, rows 50, 100 and 150 each post one ue_stepit.
    if (row % 50 == 0)
        ::post_event(gw_mdi.data(), "ue_stepit");
    return ListControl::retrieverow(row);
}

int CompanyLedgerList::retrieveend(int rowcount)
{
    ::post_event(gw_mdi.data(), "user_resetp");
    return ListControl::retrieveend(rowcount);
}
