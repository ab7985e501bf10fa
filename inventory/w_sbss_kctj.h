#pragma once

#include <QWidget>

class InventoryList;
class StockFilterBar;

// 库存统计: the stock on hand, one line per material and warehouse with its count and
// moving-average price, narrowed by the stock filter bar. Read-only: the issue-quantity
// column of its list object takes typing that nothing ever reads.
class w_sbss_kctj : public QWidget {
    Q_OBJECT

public:
    explicit w_sbss_kctj(QWidget *parent = nullptr);

    static constexpr int design_width = 3424;
    static constexpr int design_height = 1756;
    QSize sizeHint() const override;

    StockFilterBar *bar;   // st_1, ddlb_1, st_2, sle_1, st_3, sle_2, cb_6, dw_3
    InventoryList *dw_1;   // dw_bjkc_ck

public slots:
    void open();
    void activate();

protected:
    void closeEvent(QCloseEvent *event) override;
};
