/*
 * Collects the stock rows a user typed a quantity into, and runs a movement's database steps as
 * one unit of work on sqlca. When the unit fails, it tells the user why in a message box.
 */
#include "movement_run.h"

#include "dialog_service.h"
#include "dw/list_control.h"
#include "globals.h"
#include "inventory_controls.h"

QVector<StockLine> typed_stock_lines(const ListControl *list)
{
    QVector<StockLine> lines;
    for (int r = 1; r <= list->row_count(); ++r) {
        const qint64 quantity = typed_count(list, r, QStringLiteral("bp_dev_store_dev_num"));
        // An empty cell reads as 0. Any quantity below 1, including a negative one, skips the row.
        if (quantity < 1)
            continue;
        lines.append({list->get_item(r, QStringLiteral("seq_id")).toLongLong(),
                      list->get_item_string(r, QStringLiteral("store_id")), quantity});
    }
    return lines;
}

bool run_movement(const QString &verb, const std::function<bool(bool *refused)> &steps)
{
    bool refused = false;
    bool ok;
    {
        UnitOfWork work(sqlca);
        // The steps run only when the unit started. A false from either one marks the unit failed.
        ok = work.started() && steps(&refused);
        if (!ok)
            work.fail();
        // finish is called on every path, before ok is read. A failed finish also makes the result
        // false. The box opens only after the unit's scope has closed.
        ok = work.finish() && ok;
    }
    if (!ok) {
        if (refused)
            message_box(QStringLiteral("提示"), sqlca.SQLErrText, MsgIcon::Information);
        else
            message_box(QStringLiteral("错误"), verb + QStringLiteral("失败：") + sqlca.SQLErrText,
                        MsgIcon::StopSign);
    }
    return ok;
}
