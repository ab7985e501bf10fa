#pragma once

#include <QWidget>

class InventoryList;
class QFrame;
class QLabel;
class TargetWarehouseList;
class uo_button_xp;

// 物料返库: the return queue of every project and contract. The user types the quantities
// to take back, picks the target warehouse and presses 返库: per line a "返库" log row, the
// queue lowered and the moving-average receipt into the target at the queued price; all of
// it one unit of work, "返库完成" after its commit. At most the queued quantity.
class w_sbss_wlfk : public QWidget {
    Q_OBJECT

public:
    explicit w_sbss_wlfk(QWidget *parent = nullptr);

    static constexpr int design_width = 3424;
    static constexpr int design_height = 2088;
    QSize sizeHint() const override;

    QFrame *r_1;
    QLabel *st_1;               // 请选择物料返回的仓库
    TargetWarehouseList *dw_6;  // dw_sj_ck: the target
    InventoryList *dw_1;        // d_wlgl_fk: the queue with the quantity to take back
    uo_button_xp *cb_10;        // 返库

public slots:
    void open();
    void activate();
    void cb_10_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
};
