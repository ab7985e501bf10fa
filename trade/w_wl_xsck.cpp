/*
 * The sales sheet: a TradeDocumentSheet on the sale kind that also answers item changes in its
 * line list by refilling the line's price from stock.
 */
#include "w_wl_xsck.h"

#include "globals.h"
#include "u_datawindow.h"

w_wl_xsck::w_wl_xsck(QWidget *parent) : TradeDocumentSheet(sale_kind(), parent)
{
    connect(dw_1, &ListControl::itemchanged_event, this,
            [this](int row, const QString &column, const QString &data, int *result) {
                *result = dw_1_itemchanged(row, column, data);
            });
}

int w_wl_xsck::dw_1_itemchanged(int row, const QString &column, const QString &data)
{
    const bool material = column.compare(QLatin1String("seq_id"), Qt::CaseInsensitive) == 0;
    const bool warehouse = column.compare(QLatin1String("store_id"), Qt::CaseInsensitive) == 0;
    if (!material && !warehouse)
        return 0;
    // The changed column's value comes from data, the other column's from the row; an empty
    // material becomes NULL rather than 0.
    const QVariant seq_id = material ? (data.isEmpty() ? QVariant() : QVariant(data.toLongLong())) : dw_1->get_item(row, QStringLiteral("seq_id"));
    const QVariant store_id = warehouse ? QVariant(data) : dw_1->get_item(row, QStringLiteral("store_id"));
    dw_1->set_item(row, QStringLiteral("dev_dj"), stock_price(sqlca, seq_id, store_id));
    return 0;
}
