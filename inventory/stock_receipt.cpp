#include "stock_receipt.h"

#include "amounts.h"
#include "transaction.h"

namespace {
double price_of(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

// Whether the database could tell; `gone` is then the refusal when the material or the
// warehouse of a new stock row is not there, empty when both are.
bool find_missing_parent(Transaction &t, qint64 seq_id, const QString &store_id, QString *gone)
{
    QVariantList n;
    if (!t.select_into(QStringLiteral("SELECT (SELECT count(*) FROM bp_dev_info WHERE seq_id = ?), "
                                      "(SELECT count(*) FROM bp_store_info WHERE store_id = ?)"),
                       {seq_id, store_id}, n))
        return false;
    gone->clear();
    if (n.value(0).toLongLong() == 0)
        *gone = QStringLiteral("物料（编号 %1）已不存在（可能已在别处删除），不能入库。").arg(seq_id);
    else if (n.value(1).toLongLong() == 0)
        *gone = QStringLiteral("仓库“%1”已不存在（可能已在别处删除），不能入库。").arg(store_id);
    return true;
}
} // namespace

ReceiptResult compute_receipt(const StockBefore &before, qint64 quantity, const QVariant &price)
{
    ReceiptResult r;
    const double p = price_of(price);
    const qint64 n = before.exists ? before.count : 0;
    if (quantity == 0)
        return r;
    if (!fits_column(p, kStockPricePlaces)) {
        r.kind = ReceiptResult::PriceOutOfRange;
        r.price = p;
        return r;
    }
    // A negative receipt takes out of what is on hand, never more.
    if (quantity < 0 && (n <= 0 || -quantity > n))
        return r;
    qint64 s = 0;
    if (__builtin_add_overflow(n, quantity, &s))
        return r;
    r.count = s;
    const double c = price_of(before.price);
    double a;
    if (!before.exists || n <= 0)
        a = p;   // nothing on hand to average with
    else if (s == 0)
        a = c;   // all taken out: the row keeps its price
    else
        a = (double(n) * c + double(quantity) * p) / double(s);
    // Rounded at the 6th place so binary noise never reaches the file.
    r.price = round_decimal(a, kStockPricePlaces);
    if (!fits_column(r.price, kStockPricePlaces)) {
        r.kind = ReceiptResult::PriceOutOfRange;
        return r;
    }
    r.kind = before.exists ? ReceiptResult::Update : ReceiptResult::Insert;
    return r;
}

bool receive_stock(Transaction &t, qint64 seq_id, const QString &store_id, qint64 quantity,
                   const QVariant &price, bool *refused)
{
    if (refused)
        *refused = false;
    QVariantList row;
    if (!t.select_into(QStringLiteral("SELECT dev_count, dev_dj FROM bp_dev_store "
                                      "WHERE seq_id = ? AND store_id = ?"),
                       {seq_id, store_id}, row))
        return false;
    StockBefore before;
    before.exists = t.SQLCode == 0;
    if (before.exists) {
        before.count = row.value(0).isNull() ? 0 : row.value(0).toLongLong();
        before.price = row.value(1);
    }
    const ReceiptResult r = compute_receipt(before, quantity, price);
    switch (r.kind) {
    case ReceiptResult::Refused:
    case ReceiptResult::PriceOutOfRange: {
        QVariantList name;
        t.select_into(QStringLiteral("SELECT dev_name FROM bp_dev_info WHERE seq_id = ?"), {seq_id},
                      name);
        const QString what = name.value(0).toString().trimmed();
        if (refused)
            *refused = true;
        if (r.kind == ReceiptResult::PriceOutOfRange)
            t.set_status(-1, amount_refusal(QStringLiteral("“%1”的库存单价").arg(what), r.price, kStockPricePlaces));
        else
            t.set_status(-1, quantity == 0
                                 ? QStringLiteral("数量不能为0。")
                                 : QStringLiteral("“%1”在该仓库的库存数量只有 %2，不能减少 %3。")
                                       .arg(what)
                                       .arg(before.count)
                                       .arg(-quantity));
        return false;
    }
    case ReceiptResult::Insert:
        // A new row needs its material and warehouse, which another copy of the program may
        // have deleted since the sheet listed them; the row would be shown by no list.
        if (QString gone; !find_missing_parent(t, seq_id, store_id, &gone)) {
            return false;
        } else if (!gone.isEmpty()) {
            if (refused)
                *refused = true;
            t.set_status(-1, gone);
            return false;
        }
        if (!t.exec(QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_state, dev_count, dev_dj) "
                                   "VALUES (?, ?, '良好', ?, ?)"),
                    {seq_id, store_id, r.count, r.price}))
            return false;
        break;
    case ReceiptResult::Update:
        if (!t.exec(QStringLiteral("UPDATE bp_dev_store SET dev_count = ?, dev_dj = ? "
                                   "WHERE seq_id = ? AND store_id = ?"),
                    {r.count, r.price, seq_id, store_id}))
            return false;
        break;
    }
    if (t.SQLNRows != 1) {
        t.set_status(-1, QStringLiteral("库存没有写入"));
        return false;
    }
    return true;
}
