#pragma once

#include "query_sheet.h"

// 项目应收查询: the receivables of the projects' contracts with their balances and totals, and the receipts of the one clicked.
class w_cx_ys : public QuerySheet {
    Q_OBJECT

public:
    explicit w_cx_ys(QWidget *parent = nullptr);

protected:
    QString name_column() const override { return QStringLiteral("xyxx.xymc"); }
    QString date_column() const override { return QStringLiteral("ystz.ysrq"); }
};
