/*
 * Carries out the stock movements inside the caller's unit of work: issuing to a project contract,
 * returning from the return queue, transferring between warehouses, and deleting stock rows that
 * reached zero. Each movement reads the rows it depends on and refuses, through set_status, input
 * the stock cannot meet. It then logs the movement with insert_stock_log and changes the counts. A
 * refusal the user can mend sets `refused`. A vanished row or a failed statement leaves `refused`
 * false.
 */
#include "stock_movements.h"

#include "amounts.h"
#include "stock_log.h"
#include "stock_receipt.h"
#include "transaction.h"

#include <QVariantList>

namespace {

// refuse marks `refused` when a pointer is given, and fail does not. Both put the text into the
// transaction's status and return false.
bool refuse(Transaction &t, bool *refused, const QString &why)
{
    if (refused)
        *refused = true;
    t.set_status(-1, why);
    return false;
}

bool fail(Transaction &t, const QString &why)
{
    t.set_status(-1, why);
    return false;
}

QString material_name(Transaction &t, qint64 seq_id)
{
    QVariantList name;
    // The lookup's result is not checked. An empty or missing name falls back to the seq_id as
    // text, for example "1042".
    t.select_into(QStringLiteral("SELECT dev_name FROM bp_dev_info WHERE seq_id = ?"), {seq_id}, name);
    const QString n = name.value(0).toString().trimmed();
    return n.isEmpty() ? QString::number(seq_id) : n;
}

struct StockRow {
    qint64 count = 0;
    QVariant price;
    QString place;
};

// The stock row as stored now; false when it is gone.
bool read_stock(Transaction &t, qint64 seq_id, const QString &store_id, StockRow &row)
{
    QVariantList r;
    if (!t.select_into(QStringLiteral("SELECT dev_count, dev_dj, store_place FROM bp_dev_store "
                                      "WHERE seq_id = ? AND store_id = ?"),
                       {seq_id, store_id}, r))
        return false;
    // SQLCode 100 means no row was found. A stock row that vanished is a failure, not a refusal.
    if (t.SQLCode == 100)
        return fail(t, QStringLiteral("“%1”在该仓库的库存记录已不存在，请重新查询。")
                           .arg(material_name(t, seq_id)));
    // A NULL count reads as 0.
    row.count = r.value(0).isNull() ? 0 : r.value(0).toLongLong();
    row.price = r.value(1);
    row.place = r.value(2).toString();
    return true;
}

bool one_row(Transaction &t, const QString &what)
{
    // Exactly one affected row counts as success. Zero rows (a row gone, or a guard that no longer
    // holds) or several rows fail with `what`.
    if (t.SQLNRows == 1)
        return true;
    return fail(t, what);
}

} // namespace

bool issue_stock(Transaction &t, qint64 seq_id, const QString &store_id, qint64 quantity,
                 const QString &xmbh, const QString &xybh, const MovementStamp &stamp,
                 bool *refused)
{
    // `refused` is cleared first, so a true value left over from an earlier call cannot turn a
    // database failure into a refusal.
    if (refused)
        *refused = false;
    // Material issued to a contract deleted since the pickers were filled would be shown
    // nowhere: such an issue takes nothing.
    QVariantList contract;
    // The count is of matching contracts, and a contract counts only while its project exists. A
    // count of 0 is refused before any stock is touched.
    if (!t.select_into(QStringLiteral("SELECT count(*) FROM xyxx WHERE xmbh = ? AND xybh = ? "
                                      "AND EXISTS (SELECT 1 FROM xmxx WHERE xmbh = ?)"),
                       {xmbh, xybh, xmbh}, contract))
        return false;
    if (contract.value(0).toLongLong() == 0)
        return refuse(t, refused,
                      QStringLiteral("项目“%1”的协议“%2”已不存在（可能已在别处删除），不能出库。").arg(xmbh, xybh));
    StockRow stock;
    if (!read_stock(t, seq_id, store_id, stock))
        return false;
    // The contract's materials keep 2 places: the stock price rounded half up.
    const QVariant contract_price =
        stock.price.isNull() ? QVariant() : QVariant(round_decimal(stock.price.toDouble(), 2));
    // The material is looked up only to name it in a refusal.
    if (!contract_price.isNull() && !fits_column(contract_price.toDouble()))
        return refuse(t, refused,
                      amount_refusal(QStringLiteral("“%1”的库存单价").arg(material_name(t, seq_id)), contract_price));
    // The price goes out as stored at this moment, in the log and on the contract alike.
    if (!insert_stock_log(t, {seq_id, store_id, stock.place, QStringLiteral("良好"), quantity,
                              QStringLiteral("出库"), stamp.today, stamp.operator_name, stock.price}))
        return false;
    // one_row catches a stock row deleted between read_stock and this update.
    if (!t.exec(QStringLiteral("UPDATE bp_dev_store SET dev_count = dev_count - ? "
                               "WHERE seq_id = ? AND store_id = ?"),
                {quantity, seq_id, store_id})
        || !one_row(t, QStringLiteral("库存没有减少")))
        return false;
    // The contract row records the rounded price, while the log above keeps the stored one.
    return t.exec(QStringLiteral("INSERT INTO xmwl (xmbh, xybh, seq_id, dev_count, dev_dj) VALUES (?, ?, ?, ?, ?)"),
                  {xmbh, xybh, seq_id, quantity, contract_price})
           && one_row(t, QStringLiteral("项目物料记录没有写入"));
}

bool return_queued(Transaction &t, qint64 queue_id, qint64 quantity, const QString &target,
                   const MovementStamp &stamp, bool *refused)
{
    if (refused)
        *refused = false;
    QVariantList q;
    if (!t.select_into(QStringLiteral("SELECT seq_id, dev_count, dev_dj FROM xmwlfk WHERE id = ?"), {queue_id}, q))
        return false;
    // A queue record that is gone is a failure, not a refusal.
    if (t.SQLCode == 100)
        return fail(t, QStringLiteral("返库记录已不存在，请重新打开返库窗口。"));
    const qint64 seq_id = q.value(0).toLongLong();
    const qint64 queued = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
    const QVariant price = q.value(2);
    // For example, returning 5 when 3 are queued is refused before anything is written.
    if (quantity > queued)
        return refuse(t, refused,
                      QStringLiteral("“%1”的返库数量 %2 大于待返库数量 %3，不能返库。")
                          .arg(material_name(t, seq_id))
                          .arg(quantity)
                          .arg(queued));
    if (!insert_stock_log(t, {seq_id, QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("良好"), quantity,
                              QStringLiteral("返库"), stamp.today, stamp.operator_name, price}))
        return false;
    // The check and the lowering are one statement, so no quantity goes twice.
    if (!t.exec(QStringLiteral("UPDATE xmwlfk SET dev_count = dev_count - ? WHERE id = ? AND dev_count >= ?"),
                {quantity, queue_id, quantity})
        || !one_row(t, QStringLiteral("返库记录没有减少")))
        return false;
    // The stock is then received into `target` at the queue's price, in the same unit of work, and
    // receive_stock is given the same `refused`.
    return receive_stock(t, seq_id, target, quantity, price, refused);
}

bool transfer_stock(Transaction &t, qint64 seq_id, const QString &source, qint64 quantity,
                    const QString &target, const MovementStamp &stamp, bool *refused)
{
    if (refused)
        *refused = false;
    // A transfer to its own warehouse is refused before any read.
    if (source == target)
        return refuse(t, refused,
                      QStringLiteral("“%1”已在所选的仓库中，不能调拨到它自己的仓库。").arg(material_name(t, seq_id)));
    StockRow stock;
    if (!read_stock(t, seq_id, source, stock))
        return false;
    // The check uses the count read just now. The update's dev_count >= ? condition repeats it in
    // the statement itself, so a count lowered in the meantime makes one_row fail.
    if (quantity > stock.count)
        return refuse(t, refused,
                      QStringLiteral("“%1”的调拨数量 %2 大于库存数量 %3，不能调拨。")
                          .arg(material_name(t, seq_id))
                          .arg(quantity)
                          .arg(stock.count));
    if (!insert_stock_log(t, {seq_id, source, stock.place, QStringLiteral("良好"), quantity,
                              QStringLiteral("调拨"), stamp.today, stamp.operator_name, stock.price}))
        return false;
    if (!t.exec(QStringLiteral("UPDATE bp_dev_store SET dev_count = dev_count - ? "
                               "WHERE seq_id = ? AND store_id = ? AND dev_count >= ?"),
                {quantity, seq_id, source, quantity})
        || !one_row(t, QStringLiteral("库存没有减少")))
        return false;
    // The moved stock keeps the source warehouse's stored price.
    return receive_stock(t, seq_id, target, quantity, stock.price, refused);
}

bool purge_empty_stock(Transaction &t)
{
    // Zero deleted rows still counts as success. Only a failed statement returns false.
    return t.exec(QStringLiteral("DELETE FROM bp_dev_store WHERE dev_count = 0"));
}
