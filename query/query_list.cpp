/*
 * Implements QueryList's reactions to list events by overriding ListControl's handlers. clicked
 * handles four things in order: the row highlight, the header sort, the detail retrieve and the
 * command target, and then it lets ListControl handle the click. rbuttondown opens the general
 * query on the saved SELECT. retrieverow and retrieveend post progress events to the MDI frame.
 */
#include "query_list.h"

#include "globals.h"
#include "header_sort.h"
#include "user_event.h"
#include "w_public_wncx.h"

#include <QMainWindow>

QueryList::QueryList(QWidget *parent) : ListControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    set_retrieve_row_events(true);
}

void QueryList::save_select() { i_s_select = get_sqlselect(); }

void QueryList::set_detail(QueryList *detail, const QString &key_column)
{
    m_detail = detail;
    m_key_column = key_column;
    m_command_target = true;
}

QString QueryList::sort_column_of(const QString &header) const
{
    const ListDef &def = store()->definition();
    // The last two characters of the header's name are cut off, so a header "je_t" looks for a
    // column or computed field named "je", ignoring case.
    const QString named = header.left(header.size() - 2);
    const ListObject *text = def.object(header);
    for (const ListObject &o : def.objects)
        if ((o.kind == ListObjectKind::Column || o.kind == ListObjectKind::Compute)
            && o.name.compare(named, Qt::CaseInsensitive) == 0)
            return o.name;
    if (!text)
        return {};
    // A header named after nothing (t_2 over a balance) sorts the field it stands over.
    const int middle = text->x + text->width / 2;
    // Example: a header at x 100 with width 200 has middle 200, so a visible detail field spanning
    // 150 to 300 contains it and is chosen.
    for (const ListObject &o : def.objects)
        if ((o.kind == ListObjectKind::Column || o.kind == ListObjectKind::Compute)
            && o.band == ListBand::Detail && o.visible && o.x <= middle && middle < o.x + o.width)
            return o.name;
    return {};
}

void QueryList::header_sort(const QString &header)
{
    select_row(0, false);
    const QString column = sort_column_of(header);
    if (column.isEmpty())
        return;
    // The arrow stands at the right end of the header text.
    const int x = describe(header + QStringLiteral(".x")).toInt()
                  + describe(header + QStringLiteral(".width")).toInt() - 70;
    sort_by_header(this, i_str_oldcol, column, x);
}

int QueryList::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    // Row 0 is a click outside the data rows, such as on a header; only a real row on a non-empty
    // list gets the highlight.
    if (row > 0 && row_count() > 0) {
        select_row(0, false);
        select_row(row, true);
    }
    // A header whose text is "!" never sorts.
    if (row == 0 && describe(dwo + QStringLiteral(".band")) == QLatin1String("header")
        && describe(dwo + QStringLiteral(".text")) != QLatin1String("!"))
        header_sort(dwo);
    if (m_detail) {
        // The detail list is emptied on every click, even on a header, and it is filled again only
        // for a row within the current row count.
        m_detail->reset();
        if (row > 0 && row <= row_count())
            m_detail->retrieve({get_item(row, m_key_column)});
    }
    if (m_command_target)
        g_datawindow = this;
    return ListControl::clicked(xpos, ypos, row, dwo);
}

int QueryList::rbuttondown(int xpos, int ypos, int row, const QString &dwo)
{
    ListControl::rbuttondown(xpos, ypos, row, dwo);
    open_wncx(this, i_s_select);
    return 0;
}

int QueryList::retrieverow(int row)
{
    // Example: with progress_every at 50, rows 50, 100 and 150 each post one ue_stepit, and rows
    // in between post nothing.
    if (row % progress_every == 0)
        ::post_event(gw_mdi.data(), "ue_stepit");
    return 0;
}

int QueryList::retrieveend(int rowcount)
{
    ListControl::retrieveend(rowcount);
    ::post_event(gw_mdi.data(), "user_resetp");
    return 0;
}
