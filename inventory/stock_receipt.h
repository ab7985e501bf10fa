#pragma once

#include <QString>
#include <QVariant>

class Transaction;

// The stock row of one material in one warehouse as a receipt finds it.
struct StockBefore {
    bool exists = false;   // a row for (seq_id, store_id) is there
    qint64 count = 0;      // dev_count; NULL reads 0
    QVariant price;        // dev_dj; NULL counts 0
};

// What a receipt does to that row.
struct ReceiptResult {
    enum Kind { Insert, Update, Refused, PriceOutOfRange };
    Kind kind = Refused;
    qint64 count = 0;      // the new dev_count
    double price = 0;      // the new dev_dj, 6 places, rounded half up
};

// The moving-average receipt of `quantity` at `price` (NULL counts 0) into `before`:
// - no row: a new row with quantity @ price;
// - a row at 0 or less: count n + q at the received price;
// - otherwise (n×c + q×p) ÷ (n + q); a negative quantity takes out at most what is on hand,
//   and taking out all of it leaves 0 at the old price.
// The price is kept to 6 places (kStockPricePlaces), so small receipts still move it.
// Refused: quantity 0, more taken out than is on hand, or a count that does not fit;
// PriceOutOfRange: a received or resulting price that the stock price cannot hold.
ReceiptResult compute_receipt(const StockBefore &before, qint64 quantity, const QVariant &price);

// Reads the stock row (seq_id, store_id), computes the receipt and writes it (UPDATE, or INSERT
// with state "良好" and an empty place), in the caller's unit of work: nothing is committed and
// nothing is shown. True when the row is written. On false the caller fails its unit;
// t.SQLErrText says why, and `refused` (when given) is true for a refusal the user can mend
// (a Chinese sentence naming the material) rather than a database failure.
bool receive_stock(Transaction &t, qint64 seq_id, const QString &store_id, qint64 quantity,
                   const QVariant &price, bool *refused = nullptr);
