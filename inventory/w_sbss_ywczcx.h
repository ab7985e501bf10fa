#pragma once

#include <QDate>
#include <QVariantList>
#include <QWidget>

class InventoryList;
class ListControl;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class uo_button_xp;

// 业务处理查询: the stock-operation log, narrowed by warehouse, material name, handler, kind
// (入库 also lists purchase stock-ins, 出库 also sales stock-outs) and an inclusive range of
// days. Read-only. Log rows whose warehouse number names no warehouse (returns carry "0")
// are listed while no warehouse is picked.
class w_sbss_ywczcx : public QWidget {
    Q_OBJECT

public:
    explicit w_sbss_ywczcx(QWidget *parent = nullptr);

    static constexpr int design_width = 3424;
    static constexpr int design_height = 1756;
    QSize sizeHint() const override;

    QLabel *st_1;          // 仓库
    QComboBox *ddlb_1;     // warehouse names
    QLabel *st_2;          // 存放位置 (hidden)
    QLineEdit *sle_1;      // storage place (hidden, so always empty)
    QLabel *st_3;          // 物料名称
    QLineEdit *sle_2;      // part of a material name
    QLabel *st_4;          // 经手人
    QLineEdit *sle_3;      // part of the handler's name
    QLabel *st_5;          // 业务类型
    QComboBox *ddlb_2;     // 入库 / 出库
    QLabel *st_6;          // 处理日期
    QLineEdit *em_1;       // first day, yyyy-mm-dd
    QFrame *ln_1;
    QLineEdit *em_2;       // last day
    uo_button_xp *cb_6;    // 查询
    InventoryList *dw_1;   // dw_bjczjlcx
    ListControl *dw_3;     // dw_kf_pop, hidden: the source of ddlb_1

    // The seven retrieval arguments from the fields; false (with a message) when a date
    // field holds something that is no date.
    bool arguments(QVariantList &args) const;

public slots:
    void open();
    void activate();
    void cb_6_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
};
