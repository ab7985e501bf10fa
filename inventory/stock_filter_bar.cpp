/*
 * Builds the filter bar over a stock list: a warehouse picker, a hidden place field, a
 * material-name field and 查询. open() binds the list and the hidden warehouse list to sqlca,
 * retrieves every row and fills the picker. 查询 and query() then retrieve again with the bar's
 * patterns and emit queried.
 */
#include "stock_filter_bar.h"

#include "dw/list_control.h"
#include "globals.h"
#include "inventory_controls.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The bar's labels and fields stand on one line.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x)
{
    // Labels sit 12 units below the top of the bar and are 76 high, while edits start at 0 and are
    // 92 high, so the label text lines up with the fields.
    return inv_label(parent, name, text, x, 12, 220, 76);
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int width)
{
    return inv_edit(parent, name, x, 0, width, 92);
}

} // namespace

StockFilterLayout movement_filter_layout(int top)
{
    // Only the values set here differ from StockFilterLayout's defaults. st_1_x, st_2_x, the sle_1
    // place and size, and cb_6_width keep their defaults.
    StockFilterLayout l;
    l.top = top;
    l.ddlb_1_x = 283;
    l.ddlb_1_width = 910;
    l.st_3_x = 1531;
    l.sle_2_x = 1751;
    l.sle_2_width = 1189;
    l.cb_6_x = 2971;
    return l;
}

StockFilterBar::StockFilterBar(QWidget *sheet, const StockFilterLayout &l) : QWidget(sheet)
{
    setObjectName(QStringLiteral("stock_filter_bar"));
    // The width reaches past the farther of the button and the material field. For the movement
    // layout that is max(2971+270, 1751+1189)+20 = 3261 units.
    place_units(this, 0, l.top, qMax(l.cb_6_x + l.cb_6_width, l.sle_2_x + l.sle_2_width) + 20, 100);
    st_1 = label(this, "st_1", QStringLiteral("仓库"), l.st_1_x);
    ddlb_1 = inv_drop_down(this, "ddlb_1", QStringLiteral("仓库"), l.ddlb_1_x, 0, l.ddlb_1_width);
    st_2 = label(this, "st_2", QStringLiteral("存放位置"), l.st_2_x);
    sle_1 = edit(this, "sle_1", l.sle_1_x, l.sle_1_width);
    // The place field is created but hidden, so its text stays empty and its pattern is "%%".
    st_2->hide();
    sle_1->hide();
    st_3 = label(this, "st_3", QStringLiteral("物料名称"), l.st_3_x);
    sle_2 = edit(this, "sle_2", l.sle_2_x, l.sle_2_width);
    sle_2->setAccessibleName(QStringLiteral("物料名称"));
    cb_6 = inv_button(this, "cb_6", QStringLiteral("查询"), l.cb_6_x, 0, l.cb_6_width);
    dw_3 = new ListControl(this);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->set_dataobject(QStringLiteral("dw_kf_pop"));
    dw_3->hide();
    // Because the connection is queued, the retrieve runs after the click's own handling has
    // returned.
    connect(cb_6, &QPushButton::clicked, this, &StockFilterBar::cb_6_clicked, Qt::QueuedConnection);
}

int StockFilterBar::open(ListControl *list)
{
    m_list = list;
    list->set_trans_object(&sqlca);
    dw_3->set_trans_object(&sqlca);
    // Both lists are bound to sqlca above, before either one retrieves.
    const int rows = list->retrieve({QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("%")});
    fill_warehouse_names(ddlb_1, dw_3);
    return rows;
}

QVariantList StockFilterBar::patterns() const
{
    const QString pct = QStringLiteral("%");
    // With nothing picked, currentText is empty and the warehouse pattern is "%%". Picking "A库"
    // gives "%A库%".
    return {pct + ddlb_1->currentText() + pct, pct + sle_1->text() + pct, pct + sle_2->text() + pct};
}

int StockFilterBar::query()
{
    // Before open() there is no list, so the result is -1 and no queried signal is sent.
    if (!m_list)
        return -1;
    const int rows = m_list->retrieve(patterns());
    emit queried(rows);
    return rows;
}

void StockFilterBar::cb_6_clicked()
{
    query();
}
