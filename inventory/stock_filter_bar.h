#pragma once

#include <QVariantList>
#include <QWidget>

class ListControl;
class QComboBox;
class QLabel;
class QLineEdit;
class uo_button_xp;

// x places and widths of the controls, in layout units of the sheet; `top` is where the
// bar's row starts on the sheet.
struct StockFilterLayout {
    int top = 28;
    int st_1_x = 128;
    int ddlb_1_x = 261, ddlb_1_width = 1088;
    int st_2_x = 905;
    int sle_1_x = 1129, sle_1_width = 457;
    int st_3_x = 1659;
    int sle_2_x = 1879, sle_2_width = 1170;
    int cb_6_x = 3072, cb_6_width = 270;
};

// The bar of the stock-out and transfer sheets, below their pickers at `top`.
StockFilterLayout movement_filter_layout(int top);

// The bar over a stock list (`dw_bjkc_ck` and its kin, whose SELECT takes the three patterns
// p_kf, p_cfwz, p_bjmc): a warehouse picked from the warehouses (`dw_kf_pop`), a hidden
// storage place, part of a material name, and 查询.
//
// A sheet makes it as a child, places it, and in its open event calls open(list): the list
// and the hidden warehouse list are bound to `sqlca`, the list gets every stock row
// ("%", "%", "%") and the warehouse names fill `ddlb_1` (sorted; nothing picked). 查询
// retrieves the list again with "%" + each field's text + "%", taken as typed ('%' and '_'
// act as wildcards); query() does the same for a sheet that refreshes after a movement.
class StockFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit StockFilterBar(QWidget *sheet, const StockFilterLayout &layout = StockFilterLayout());

    QLabel *st_1;          // 仓库
    QComboBox *ddlb_1;     // warehouse names
    QLabel *st_2;          // 存放位置 (hidden)
    QLineEdit *sle_1;      // storage place (hidden, so always empty)
    QLabel *st_3;          // 物料名称
    QLineEdit *sle_2;      // part of a material name
    uo_button_xp *cb_6;    // 查询
    ListControl *dw_3;     // dw_kf_pop, hidden: the source of ddlb_1

    // The open steps for `list` (see above). Returns the list's retrieve result.
    int open(ListControl *list);
    // The three patterns from the fields: warehouse, place, material.
    QVariantList patterns() const;
    // Retrieves the list again with patterns(); the retrieve's result.
    int query();

public slots:
    void cb_6_clicked();

signals:
    // After each retrieve that 查询 or query() ran.
    void queried(int rows);

private:
    ListControl *m_list = nullptr;
};
