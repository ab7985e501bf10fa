#pragma once

#include "trade_document_sheet.h"

// 销售出库: a sales document's lines leave stock without changing its price; the document's
// total becomes the buyer's receivable, and each line can be posted as an income of the
// company journal. A line's cost price follows the stock of its material and warehouse.
class w_wl_xsck : public TradeDocumentSheet {
    Q_OBJECT

public:
    explicit w_wl_xsck(QWidget *parent = nullptr);

    // Choosing a line's material or warehouse fills its cost price from the stock (0 where
    // the warehouse holds none of it); the chosen value is taken.
    int dw_1_itemchanged(int row, const QString &column, const QString &data);
};
