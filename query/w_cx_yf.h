#pragma once

#include "query_sheet.h"

// 项目应付查询: the payables of the projects' contracts with their balances and totals, and the payments of the one clicked.
class w_cx_yf : public QuerySheet {
    Q_OBJECT

public:
    explicit w_cx_yf(QWidget *parent = nullptr);

protected:
    QString name_column() const override { return QStringLiteral("xyxx.xymc"); }
    QString date_column() const override { return QStringLiteral("yftz.yfrq"); }
};
