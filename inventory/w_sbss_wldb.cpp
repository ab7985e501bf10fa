/*
 * Moves typed quantities of stock from their source warehouses into one target warehouse. open
 * hands the stock list to the filter bar and fills the target list. activate registers the stock
 * list with the command toolbar. cb_10_clicked checks that a target is picked and that the typed
 * text is accepted. It then runs every row's transfer and a purge of emptied stock inside one
 * run_movement call, and queries again only when that call succeeds.
 */
#include "w_sbss_wldb.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "globals.h"
#include "inventory_controls.h"
#include "movement_run.h"
#include "stock_filter_bar.h"
#include "stock_movements.h"
#include "target_warehouse_list.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QLabel>

w_sbss_wldb::w_sbss_wldb(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("物料出库"));
    resize(sizeHint());
    r_1 = inv_band(this, 620);
    st_4 = inv_prompt(this, "st_4", QStringLiteral("请选择物料调拨到那个仓库"), 69, 56, 654, 280);
    dw_6 = new TargetWarehouseList(this);
    place_units(dw_6, 773, 20, 1435, 540);
    bar = new StockFilterBar(this, movement_filter_layout(660));
    dw_1 = inv_list(this, "dw_1", "dw_bjkc_db", 18, 780, 3351, 940);
    dw_1->set_highlight_on_click(false);
    cb_10 = inv_button(this, "cb_10", QStringLiteral("调拨"), 1294, 1748, 599, 144);
    connect(cb_10, &QPushButton::clicked, this, &w_sbss_wldb::cb_10_clicked, Qt::QueuedConnection);
}

QSize w_sbss_wldb::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sbss_wldb::open()
{
    bar->open(dw_1);
    dw_6->set_trans_object(&sqlca);
    dw_6->refresh();
    move(0, 0);
}

void w_sbss_wldb::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void w_sbss_wldb::closeEvent(QCloseEvent *event)
{
    closebutton();
    QWidget::closeEvent(event);
}

// With no target picked nothing is read or written. accept_text must then return 1 before the
// lines are collected, so a cell it rejects stops the move.
void w_sbss_wldb::cb_10_clicked()
{
    const QString tishi = QStringLiteral("提示");
    const QString target = dw_6->target();
    if (target.isEmpty()) {
        message_box(tishi, QStringLiteral("请首先选择物料要返回的仓库"), MsgIcon::Information);
        return;
    }
    if (dw_1->accept_text() != 1)
        return;
    const QVector<StockLine> lines = typed_stock_lines(dw_1);
    // The same date and user stamp every row moved by this click.
    const MovementStamp stamp{QDate::currentDate(), g_username};
    // The lambda stops at the first transfer that returns false, so neither later rows nor the
    // purge run after it. `refused` is handed to each transfer.
    const bool ok = run_movement(QStringLiteral("调拨"), [&](bool *refused) {
        for (const StockLine &l : lines)
            if (!transfer_stock(sqlca, l.seq_id, l.store_id, l.quantity, target, stamp, refused))
                return false;
        return purge_empty_stock(sqlca);
    });
    // On a failure nothing stays; the typed quantities stay, to be mended.
    if (!ok)
        return;
    message_box(tishi, QStringLiteral("调拨完成"), MsgIcon::Information);
    bar->query();
}
