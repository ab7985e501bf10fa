#pragma once

#include "company_ledger_query.h"

// 应收查询: the company's sales receivables, each with its receipts.
class w_cx_ys_qy : public CompanyLedgerQuery {
    Q_OBJECT

public:
    explicit w_cx_ys_qy(QWidget *parent = nullptr);
};
