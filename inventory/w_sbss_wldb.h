#pragma once

#include <QWidget>

class InventoryList;
class QFrame;
class QLabel;
class StockFilterBar;
class TargetWarehouseList;
class uo_button_xp;

// Transfer between warehouses (its title is 物料出库, as the stock-out's). The user picks the
// target warehouse, types quantities into the stock list and presses 调拨: per row a "调拨"
// log row of the source, the source lowered and the moving-average receipt into the target
// at the source's stored price; then every stock row at 0 removed; all of it one unit of
// work, "调拨完成" after its commit. At most the source's count, never into its own warehouse.
class w_sbss_wldb : public QWidget {
    Q_OBJECT

public:
    explicit w_sbss_wldb(QWidget *parent = nullptr);

    static constexpr int design_width = 3424;
    static constexpr int design_height = 2088;
    QSize sizeHint() const override;

    QFrame *r_1;
    QLabel *st_4;               // 请选择物料调拨到那个仓库
    TargetWarehouseList *dw_6;  // dw_sj_ck: the target
    StockFilterBar *bar;        // st_1, ddlb_1, st_2, sle_1, st_3, sle_2, cb_6, dw_3
    InventoryList *dw_1;        // dw_bjkc_db: the stock with the quantity to move
    uo_button_xp *cb_10;        // 调拨

public slots:
    void open();
    void activate();
    void cb_10_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
};
