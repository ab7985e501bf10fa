#include "stock_filter_bar.h"

#include "dw/list_control.h"
#include "globals.h"
#include "uo_button_xp.h"
#include "units.h"
#include "window_util.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QFont arial9()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(arial9());
    place_units(l, x, 12, 220, 76);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(arial9());
    place_units(e, x, 0, width, 92);
    return e;
}

} // namespace

StockFilterBar::StockFilterBar(QWidget *sheet, const StockFilterLayout &l) : QWidget(sheet)
{
    setObjectName(QStringLiteral("stock_filter_bar"));
    place_units(this, 0, l.top, qMax(l.cb_6_x + l.cb_6_width, l.sle_2_x + l.sle_2_width) + 20, 100);
    st_1 = label(this, "st_1", QStringLiteral("仓库"), l.st_1_x);
    ddlb_1 = new QComboBox(this);
    ddlb_1->setObjectName(QStringLiteral("ddlb_1"));
    ddlb_1->setEditable(false);
    ddlb_1->setFont(arial9());
    ddlb_1->setAccessibleName(QStringLiteral("仓库"));
    place_units(ddlb_1, l.ddlb_1_x, 0, l.ddlb_1_width, 92);
    st_2 = label(this, "st_2", QStringLiteral("存放位置"), l.st_2_x);
    sle_1 = edit(this, "sle_1", l.sle_1_x, l.sle_1_width);
    st_2->hide();
    sle_1->hide();
    st_3 = label(this, "st_3", QStringLiteral("物料名称"), l.st_3_x);
    sle_2 = edit(this, "sle_2", l.sle_2_x, l.sle_2_width);
    sle_2->setAccessibleName(QStringLiteral("物料名称"));
    cb_6 = new uo_button_xp(this);
    cb_6->setObjectName(QStringLiteral("cb_6"));
    cb_6->setText(QStringLiteral("查询"));
    cb_6->place(l.cb_6_x, 0, l.cb_6_width);
    dw_3 = new ListControl(this);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->set_dataobject(QStringLiteral("dw_kf_pop"));
    dw_3->hide();
    connect(cb_6, &QPushButton::clicked, this, &StockFilterBar::cb_6_clicked, Qt::QueuedConnection);
}

int StockFilterBar::open(ListControl *list)
{
    m_list = list;
    list->set_trans_object(&sqlca);
    dw_3->set_trans_object(&sqlca);
    const int rows = list->retrieve({QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("%")});
    dw_3->retrieve();
    ddlb_1->clear();
    for (int r = 1; r <= dw_3->row_count(); ++r)
        ddlb_1->addItem(dw_3->get_item_string(r, QStringLiteral("store_name")));
    // The entries stand sorted, and nothing is picked until the user picks.
    ddlb_1->model()->sort(0);
    ddlb_1->setCurrentIndex(-1);
    return rows;
}

QVariantList StockFilterBar::patterns() const
{
    const QString pct = QStringLiteral("%");
    return {pct + ddlb_1->currentText() + pct, pct + sle_1->text() + pct, pct + sle_2->text() + pct};
}

int StockFilterBar::query()
{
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
