#pragma once

#include <QString>
#include <QVector>

#include <functional>

class ListControl;

// A stock row the user typed a quantity of at least 1 into.
struct StockLine {
    qint64 seq_id;
    QString store_id;
    qint64 quantity;
};

// The rows of a stock list (columns seq_id, store_id and the typed bp_dev_store_dev_num)
// with a quantity to move; the others are passed over.
QVector<StockLine> typed_stock_lines(const ListControl *list);

// Runs `steps` on `sqlca` as one unit of work; on false nothing of it stays and the user is
// told why: a refusal he can mend (`refused` set) in a box "提示", a database failure in a
// box "错误" as "<verb>失败：" and the reason. True once committed.
bool run_movement(const QString &verb, const std::function<bool(bool *refused)> &steps);
