#pragma once

#include "query_sheet.h"

// 协议查询: the contracts with the number and name of their project, narrowed by a part of the contract name and a range of contract end days.
class w_cx_ht : public QuerySheet {
    Q_OBJECT

public:
    explicit w_cx_ht(QWidget *parent = nullptr);

protected:
    QString name_column() const override { return QStringLiteral("xyxx.xymc"); }
    QString date_column() const override { return QStringLiteral("xyxx.xyzz"); }
};
