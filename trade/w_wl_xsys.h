#pragma once

#include "ledger_sheet.h"

// 应收: the customer receivables of sales documents and the receipts booked against each.
class w_wl_xsys : public LedgerSheet {
    Q_OBJECT

public:
    explicit w_wl_xsys(QWidget *parent = nullptr);
};
