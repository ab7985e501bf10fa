#pragma once

#include "ledger_sheet.h"

// 应付: the supplier payables of purchase documents and the payments made against each.
class w_wl_cgyf : public LedgerSheet {
    Q_OBJECT

public:
    explicit w_wl_cgyf(QWidget *parent = nullptr);
};
