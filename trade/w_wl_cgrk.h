#pragma once

#include "trade_document_sheet.h"

// 采购入库: a purchase document's lines go into stock at the moving-average price; the
// document's total becomes the supplier's payable, and each line can be posted as an
// expenditure of the company journal.
class w_wl_cgrk : public TradeDocumentSheet {
    Q_OBJECT

public:
    explicit w_wl_cgrk(QWidget *parent = nullptr);
};
