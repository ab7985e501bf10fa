/*
 * Runs the issue sheet. Open fills the project drop-down from the hidden project list, and picking
 * a project retrieves its contracts into the second drop-down. The issue button turns the typed
 * quantities into issue_stock calls and then purge_empty_stock, all inside one run_movement unit.
 * A hidden contract drop-down counts as no contract. After a committed run, the filter bar queries
 * again.
 */
#include "w_sbss_ck.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "globals.h"
#include "inventory_controls.h"
#include "movement_run.h"
#include "stock_filter_bar.h"
#include "stock_movements.h"
#include "units.h"
#include "uo_button_xp.h"

#include <QCloseEvent>
#include <QComboBox>

w_sbss_ck::w_sbss_ck(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("物料出库"));
    resize(sizeHint());
    r_1 = inv_band(this, 176);
    ddlb_2 = inv_drop_down(this, "ddlb_2", QStringLiteral("项目"), 82, 44, 1605);
    ddlb_3 = inv_drop_down(this, "ddlb_3", QStringLiteral("协议"), 1797, 40, 1545);
    bar = new StockFilterBar(this, movement_filter_layout(232));
    dw_1 = inv_list(this, "dw_1", "dw_bjkc_ck", 18, 360, 3351, 1360);
    // The lines to issue come from typed_stock_lines, not from a highlighted row.
    dw_1->set_highlight_on_click(false);
    cb_10 = inv_button(this, "cb_10", QStringLiteral("出库"), 1294, 1748, 599, 144);
    // dw_4 and dw_5 stay hidden and only hold the rows behind the two drop-downs.
    dw_4 = new ListControl(this);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->set_dataobject(QStringLiteral("d_xmxx"));
    dw_4->hide();
    dw_5 = new ListControl(this);
    dw_5->setObjectName(QStringLiteral("dw_5"));
    dw_5->set_dataobject(QStringLiteral("d_xyxx"));
    dw_5->hide();
    connect(ddlb_2, qOverload<int>(&QComboBox::activated), this, &w_sbss_ck::ddlb_2_selectionchanged);
    // Queued, so cb_10_clicked runs from the event loop after the click signal returns.
    connect(cb_10, &QPushButton::clicked, this, &w_sbss_ck::cb_10_clicked, Qt::QueuedConnection);
}

QSize w_sbss_ck::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sbss_ck::open()
{
    bar->open(dw_1);
    // dw_5 gets its transaction here but retrieves only once a project is picked.
    dw_4->set_trans_object(&sqlca);
    dw_4->retrieve();
    dw_5->set_trans_object(&sqlca);
    ddlb_3->hide();
    ddlb_2->clear();
    // The prompt at index 0 carries no item data, so currentData stays invalid until a real
    // project is chosen.
    ddlb_2->addItem(QStringLiteral("请选择需要物料的项目"));
    // A project without a number could take no material: it is not offered.
    for (int r = 1; r <= dw_4->row_count(); ++r) {
        const QString xmbh = dw_4->get_item_string(r, QStringLiteral("xmbh"));
        if (xmbh.trimmed().isEmpty())
            continue;
        ddlb_2->addItem(dw_4->get_item_string(r, QStringLiteral("xmmc")) + QStringLiteral("      项目编号: ") + xmbh,
                        xmbh);
    }
    ddlb_2->setCurrentIndex(0);
    move(0, 0);
}

void w_sbss_ck::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void w_sbss_ck::closeEvent(QCloseEvent *event)
{
    closebutton();
    QWidget::closeEvent(event);
}

void w_sbss_ck::ddlb_2_selectionchanged(int index)
{
    const QVariant xmbh = ddlb_2->itemData(index);
    ddlb_3->clear();
    ddlb_3->addItem(QStringLiteral("请选择协议"));
    // Choosing the prompt entry empties the contract list instead of retrieving.
    if (xmbh.isValid())
        dw_5->retrieve({xmbh.toString()});
    else
        dw_5->reset();
    for (int r = 1; r <= dw_5->row_count(); ++r) {
        const QString xybh = dw_5->get_item_string(r, QStringLiteral("xybh"));
        if (xybh.trimmed().isEmpty())
            continue;
        ddlb_3->addItem(dw_5->get_item_string(r, QStringLiteral("xymc")) + QStringLiteral("      协议编号:") + xybh,
                        xybh);
    }
    // Shown only when at least one numbered contract was added beyond the prompt.
    ddlb_3->setVisible(ddlb_3->count() > 1);
    ddlb_3->setCurrentIndex(0);
}

void w_sbss_ck::cb_10_clicked()
{
    const QString tishi = QStringLiteral("提示");
    // A refused entry stays in its cell with its message; nothing is issued.
    if (dw_1->accept_text() != 1)
        return;
    const QVector<StockLine> lines = typed_stock_lines(dw_1);
    const QVariant xmbh = ddlb_2->currentData();
    const QVariant xybh = ddlb_3->isHidden() ? QVariant() : ddlb_3->currentData();
    // Project and contract are demanded only when some line was typed. With no lines, the run
    // still purges stock rows at 0.
    if (!lines.isEmpty()) {
        if (!xmbh.isValid()) {
            message_box(tishi, QStringLiteral("请首先选择项目"), MsgIcon::Information);
            return;
        }
        if (!xybh.isValid()) {
            message_box(tishi, QStringLiteral("请首先选择协议"), MsgIcon::Information);
            return;
        }
    }
    const MovementStamp stamp{QDate::currentDate(), g_username};
    // A false from any issue or from the purge fails the whole unit. `refused` is passed on so
    // each issue can mark a refusal the user can mend.
    const bool ok = run_movement(QStringLiteral("出库"), [&](bool *refused) {
        for (const StockLine &l : lines)
            if (!issue_stock(sqlca, l.seq_id, l.store_id, l.quantity, xmbh.toString(), xybh.toString(), stamp,
                             refused))
                return false;
        return purge_empty_stock(sqlca);
    });
    // On a failure nothing stays; the typed quantities stay, to be mended.
    if (!ok)
        return;
    message_box(tishi, QStringLiteral("出库完成"), MsgIcon::Information);
    // Queries again so the lowered counts and the purged rows show.
    bar->query();
}
