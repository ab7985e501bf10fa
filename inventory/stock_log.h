#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Transaction;

// One row of the stock-operation log `bp_dev_opration_log`. The log is only ever inserted
// into; the day is stored as yyyy-MM-dd.
struct StockLogRow {
    qint64 seq_id = 0;
    QString store_id;
    QString store_place;   // '' when the movement has no place
    QVariant dev_state;    // NULL on stock-in rows, "良好" on the movements' rows
    qint64 dev_count = 0;
    QString opration_type; // "入库", "出库", "返库", "调拨", "出库采购入库", "销售出库"
    QDate opration_time;
    QString opration_name;
    QVariant dev_dj;       // NULL when no price was given; else kept to 6 places, as stock prices are
};

// Inserts the row in the caller's unit of work; false (t.SQLErrText) when it was not written.
bool insert_stock_log(Transaction &t, const StockLogRow &row);
