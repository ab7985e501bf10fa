/*
 * Answers whether other rows still name a material or a warehouse, each with one EXISTS query read
 * through the caller's transaction. The helper turns a failed read into true, so callers refuse a
 * removal rather than act on an answer they never got.
 */
#include "stock_references.h"

#include "transaction.h"

#include <QVariantList>

namespace {
bool any(Transaction &t, const QString &sql, const QVariantList &binds)
{
    QVariantList row;
    if (!t.select_into(sql, binds, row))
        return true;
    // SQLCode 0 is the found case. The OR of the EXISTS terms is nonzero when any table names the
    // key.
    return t.SQLCode == 0 && row.value(0).toInt() != 0;
}
} // namespace

bool material_in_use(Transaction &t, qint64 seq_id)
{
    return any(t,
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM bp_dev_store WHERE seq_id = ?) "
                              "OR EXISTS (SELECT 1 FROM bp_dev_opration_log WHERE seq_id = ?) "
                              "OR EXISTS (SELECT 1 FROM xmwl WHERE seq_id = ?) "
                              "OR EXISTS (SELECT 1 FROM xmwlfk WHERE seq_id = ?)"),
               {seq_id, seq_id, seq_id, seq_id});
}

bool warehouse_in_use(Transaction &t, const QString &store_id)
{
    return any(t,
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM bp_dev_store WHERE store_id = ?) "
                              "OR EXISTS (SELECT 1 FROM bp_dev_opration_log WHERE store_id = ?)"),
               {store_id, store_id});
}
