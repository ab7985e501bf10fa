/*
 * Writes one row of the stock-operation log inside the caller's transaction and checks that
 * exactly one row went in.
 */
#include "stock_log.h"

#include "amounts.h"
#include "transaction.h"

bool insert_stock_log(Transaction &t, const StockLogRow &row)
{
    // A missing or NULL price stays SQL NULL. Any other price is rounded to kStockPricePlaces.
    const QVariant price = row.dev_dj.isNull() || !row.dev_dj.isValid()
                               ? QVariant()
                               : QVariant(round_decimal(row.dev_dj.toDouble(), kStockPricePlaces));
    if (!t.exec(QStringLiteral("INSERT INTO bp_dev_opration_log (seq_id, store_id, store_place, dev_state, "
                               "dev_count, opration_type, opration_time, opration_name, dev_dj) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {row.seq_id, row.store_id,
                 row.store_place.isNull() ? QStringLiteral("") : row.store_place, row.dev_state, row.dev_count,
                 row.opration_type, row.opration_time.toString(Qt::ISODate), row.opration_name,
                 price}))
        return false;
    // A statement that runs but reports anything other than one row still fails, with a status
    // text the caller can show.
    if (t.SQLNRows != 1) {
        t.set_status(-1, QStringLiteral("操作记录没有写入"));
        return false;
    }
    return true;
}
