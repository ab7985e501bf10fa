#pragma once

#include <QWidget>

class InventoryList;
class ListControl;
class QComboBox;
class QFrame;
class StockFilterBar;
class uo_button_xp;

// 物料出库: stock issued to one contract of one project. The user picks the project and the
// contract (each entry carries its number as item data), types issue quantities into the
// stock list and presses 出库: per row a "出库" log row, the stock lowered and an `xmwl` row
// at the stock row's stored price, then every stock row at 0 removed; all of it one unit of
// work, "出库完成" after its commit.
class w_sbss_ck : public QWidget {
    Q_OBJECT

public:
    explicit w_sbss_ck(QWidget *parent = nullptr);

    static constexpr int design_width = 3424;
    static constexpr int design_height = 2088;
    QSize sizeHint() const override;

    QFrame *r_1;
    QComboBox *ddlb_2;     // projects: name + "      项目编号: " + number; data: the number
    QComboBox *ddlb_3;     // contracts of the picked project; data: the contract number
    StockFilterBar *bar;   // st_1, ddlb_1, st_2, sle_1, st_3, sle_2, cb_6, dw_3
    InventoryList *dw_1;   // dw_bjkc_ck: the stock with the issue quantity
    uo_button_xp *cb_10;   // 出库
    ListControl *dw_4;     // d_xmxx, hidden: the projects behind ddlb_2
    ListControl *dw_5;     // d_xyxx, hidden: the contracts behind ddlb_3

public slots:
    void open();
    void activate();
    void ddlb_2_selectionchanged(int index);
    void cb_10_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
};
