#pragma once

#include <QDate>
#include <QString>

class Transaction;

// The statements of the stock movements, each run in the caller's unit of work and each
// checked: a stock or queue row that is gone since the list was read, or a decrement that
// touches no row, fails the movement. On false, t.SQLErrText says why and `refused` (when
// given) tells a refusal the user can mend (a sentence naming the material) from a database
// failure; the caller then fails its unit, so nothing of the movement stays.

// Who and when, for the log rows.
struct MovementStamp {
    QDate today;
    QString operator_name;
};

// One stock row issued to a contract: a "出库" log row of the issuing warehouse and its place
// at the row's stored price, the count lowered (it may fall below 0), and an `xmwl` row.
// Refused when the project or its contract is gone.
bool issue_stock(Transaction &t, qint64 seq_id, const QString &store_id, qint64 quantity,
                 const QString &xmbh, const QString &xybh, const MovementStamp &stamp,
                 bool *refused = nullptr);

// One queued return (`xmwlfk` row `queue_id`) taken into `target`: a "返库" log row ("0",
// "a") at the queued price, the queue lowered, the moving-average receipt. At most the
// queued quantity.
bool return_queued(Transaction &t, qint64 queue_id, qint64 quantity, const QString &target,
                   const MovementStamp &stamp, bool *refused = nullptr);

// One stock row moved into `target`: a "调拨" log row of the source warehouse and its place
// at the stored price, the source lowered, the receipt into the target at that price. At
// most the source's stored count, and never into its own warehouse.
bool transfer_stock(Transaction &t, qint64 seq_id, const QString &source, qint64 quantity,
                    const QString &target, const MovementStamp &stamp, bool *refused = nullptr);

// Removes every stock row whose count is exactly 0 (rows below 0 stay).
bool purge_empty_stock(Transaction &t);
