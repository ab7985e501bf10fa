#pragma once

#include <QWidget>

class InventoryList;
class QPushButton;

// 仓库信息维护: the warehouses, kept with the sheet's own five buttons (it takes no part in
// the command toolbar). The save refuses, with a message and before writing anything, an
// empty number, a number two warehouses would share, and deleting or renumbering a warehouse
// that stock or log rows name.
class w_sj_ckwh : public QWidget {
    Q_OBJECT

public:
    explicit w_sj_ckwh(QWidget *parent = nullptr);

    static constexpr int design_width = 1979;
    static constexpr int design_height = 1620;
    QSize sizeHint() const override;

    InventoryList *dw_1;   // dw_sj_ck
    QPushButton *cb_1;     // 增加仓库
    QPushButton *cb_2;     // 拆除仓库
    QPushButton *cb_3;     // 放弃操作
    QPushButton *cb_4;     // 保存操作
    QPushButton *cb_5;     // 退出

    // The save of 保存操作; true when the changes are committed (or there were none).
    bool save();

public slots:
    void open();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();

private:
    // The message for the first change the save must refuse, or "".
    QString refusal() const;
};
