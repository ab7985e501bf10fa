#pragma once

#include <QWidget>

class InventoryList;
class QPushButton;
class StockFilterBar;

// 库存盘点: stock rows corrected by hand with the sheet's own buttons (no toolbar, no log
// rows). The save finds each changed or deleted row by its key and the count and price it
// was read with, so a movement since then fails the save instead of being overwritten; a row
// without material or warehouse, or a material and warehouse that already have a row, is
// refused before anything is written. 打印 prints the list at once.
class w_sj_bjkc : public QWidget {
    Q_OBJECT

public:
    explicit w_sj_bjkc(QWidget *parent = nullptr);

    static constexpr int design_width = 3424;
    static constexpr int design_height = 1900;
    QSize sizeHint() const override;

    StockFilterBar *bar;   // st_1, ddlb_1, st_2, sle_1, st_3, sle_2, cb_6 and the warehouse source
    QPushButton *cb_22;    // 打印
    InventoryList *dw_1;   // dw_bjkcpd
    QPushButton *cb_1;     // 增加物料
    QPushButton *cb_2;     // 删除物料
    QPushButton *cb_3;     // 放弃操作
    QPushButton *cb_4;     // 保存操作
    QPushButton *cb_5;     // 退出

    // The save of 保存操作; true when the changes are committed (or there were none).
    bool save();

public slots:
    void open();
    void cb_22_clicked();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();

private:
    // The message for the first row the save must refuse, or "".
    QString refusal() const;
};
