#pragma once

#include "company_ledger_query.h"

// 应付查询: the company's purchase payables, each with its payments.
class w_cx_yf_qy : public CompanyLedgerQuery {
    Q_OBJECT

public:
    explicit w_cx_yf_qy(QWidget *parent = nullptr);
};
