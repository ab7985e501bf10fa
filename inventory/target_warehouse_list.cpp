/*
 * Keeps a read-only warehouse list whose target is set only by a pick. Clicks, row-focus moves and
 * the first key move into the view all call pick, which sets m_picked and highlights that one row.
 * Refresh raises m_refreshing, so the current row that a retrieve sets picks nothing.
 */
#include "target_warehouse_list.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScopedValueRollback>

TargetWarehouseList::TargetWarehouseList(QWidget *parent) : InventoryList(parent)
{
    setObjectName(QStringLiteral("dw_6"));
    set_dataobject(QStringLiteral("dw_sj_ck"));
    // The warehouses are chosen here, never edited.
    set_read_only(true);
    set_highlight_on_click(false);
}

int TargetWarehouseList::refresh()
{
    // The guard holds m_refreshing true until return, so the focus and current-index handlers
    // ignore the row moves caused by retrieve and select_row.
    QScopedValueRollback<bool> guard(m_refreshing, true);
    const int rows = retrieve();
    m_picked = false;
    select_row(0, false);
    // Nor does a cell stand current, whose focus frame would look like a choice.
    for (QAbstractItemView *v : findChildren<QAbstractItemView *>())
        if (!qobject_cast<QHeaderView *>(v) && v->selectionModel())
            v->selectionModel()->clearCurrentIndex();
    return rows;
}

QString TargetWarehouseList::target() const
{
    const int row = get_row();
    // Rows count from 1. With no pick, or with the current row outside the list, there is no
    // target.
    if (!m_picked || row < 1 || row > row_count())
        return {};
    return get_item_string(row, QStringLiteral("store_id"));
}

void TargetWarehouseList::pick(int row)
{
    if (row < 1 || row > row_count())
        return;
    m_picked = true;
    // Every highlight is cleared first, so exactly one row shows as chosen.
    select_row(0, false);
    select_row(row, true);
}

int TargetWarehouseList::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    const int result = InventoryList::clicked(xpos, ypos, row, dwo);
    if (row > 0 && row_count() > 0) {
        set_row(row);
        pick(row);
    }
    return result;
}

int TargetWarehouseList::rowfocuschanged(int currentrow)
{
    const int result = InventoryList::rowfocuschanged(currentrow);
    if (!m_refreshing)
        pick(currentrow);
    return result;
}

void TargetWarehouseList::view_current_changed(QAbstractItemView *view, const QModelIndex &current)
{
    InventoryList::view_current_changed(view, current);
    if (!m_refreshing && !m_picked && current.isValid())
        pick(current.row() + 1);
}
