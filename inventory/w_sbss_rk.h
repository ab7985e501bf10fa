#pragma once

#include <QWidget>

class InventoryList;
class QLabel;
class QLineEdit;
class uo_button_xp;

// 物料入库: the user finds a material (name filter, 查询), clicks it to prepare the stock-in
// line, picks the warehouse, types quantity, price and perhaps another handler, and presses
// 入库. The log row and the moving-average receipt are one unit of work; "已入库" follows its
// commit, and the line is emptied so that nothing is received twice.
class w_sbss_rk : public QWidget {
    Q_OBJECT

public:
    explicit w_sbss_rk(QWidget *parent = nullptr);

    static constexpr int design_width = 3397;
    static constexpr int design_height = 2028;
    QSize sizeHint() const override;

    QLabel *st_1;          // 物料名称
    QLineEdit *sle_1;      // material name filter
    uo_button_xp *cb_2;    // 查询
    InventoryList *dw_1;   // dw_bjjbxx: the materials
    uo_button_xp *cb_1;    // 入库
    InventoryList *dw_2;   // dw_bjrk: the stock-in line

public slots:
    void open();
    void activate();
    void cb_1_clicked();
    void cb_2_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void dw_1_clicked(int row);
};
