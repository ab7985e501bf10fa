/*
 * Runs the receipt sheet. The material list is searched by name, and a click on a material starts
 * a one-row entry in dw_2 with its number, the operator and today's date. The receipt button
 * checks that entry, then writes a log row and the stock receipt in one run_movement unit. The
 * entry is cleared only after a successful run, so a failed one leaves it as typed.
 */
#include "w_sbss_rk.h"

#include "activemenu.h"
#include "amounts.h"
#include "dialog_service.h"
#include "globals.h"
#include "inventory_controls.h"
#include "movement_run.h"
#include "stock_log.h"
#include "stock_receipt.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

w_sbss_rk::w_sbss_rk(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("物料入库"));
    resize(sizeHint());
    st_1 = inv_label(this, "st_1", QStringLiteral("物料名称"), 55, 36, 306, 76);
    keep_text_colour_when_disabled(st_1);
    sle_1 = inv_edit(this, "sle_1", 398, 28, 1161, 92);
    sle_1->setAccessibleName(QStringLiteral("物料名称"));
    cb_2 = inv_button(this, "cb_2", QStringLiteral("查询"), 1637, 28, 288, 96);
    dw_1 = inv_list(this, "dw_1", "dw_bjjbxx", 18, 152, 3328, 1464);
    cb_1 = inv_button(this, "cb_1", QStringLiteral("入库"), 3109, 1700, 219, 120);
    dw_2 = inv_list(this, "dw_2", "dw_bjrk", 18, 1648, 3063, 228);
    dw_2->set_highlight_on_click(false);
    // Tab goes from the search box through the button and the material list to the receipt button
    // and then the entry.
    setTabOrder(sle_1, cb_2);
    setTabOrder(cb_2, dw_1);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, dw_2);
    const auto q = Qt::QueuedConnection;
    connect(cb_1, &QPushButton::clicked, this, &w_sbss_rk::cb_1_clicked, q);
    connect(cb_2, &QPushButton::clicked, this, &w_sbss_rk::cb_2_clicked, q);
    connect(dw_1, &ListControl::clicked_event, this,
            [this](int, int, int row, const QString &, int *) { dw_1_clicked(row); });
}

QSize w_sbss_rk::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sbss_rk::open()
{
    dw_1->set_trans_object(&sqlca);
    dw_2->set_trans_object(&sqlca);
    // A bare % pattern, the same that an empty search builds, so the sheet opens with every
    // material listed.
    dw_1->retrieve({QStringLiteral("%")});
    move(0, 0);
}

void w_sbss_rk::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void w_sbss_rk::closeEvent(QCloseEvent *event)
{
    closebutton();
    QWidget::closeEvent(event);
}

void w_sbss_rk::cb_2_clicked()
{
    // The typed text is wrapped in % on both sides, so it matches anywhere in the name.
    dw_1->retrieve({QStringLiteral("%") + sle_1->text() + QStringLiteral("%")});
}

void w_sbss_rk::dw_1_clicked(int row)
{
    // The list's own click has highlighted the row and made it current.
    if (row <= 0 || dw_1->row_count() <= 0)
        return;
    // The line's names come from the materials and warehouses as they are now.
    for (const char *column : {"seq_id", "store_id"})
        if (ListStore *child = dw_2->get_child(QLatin1String(column)))
            child->retrieve();
    // Any earlier entry is dropped, because the sheet holds a single line, row 1. The warehouse,
    // count and price are left for the user to fill in.
    dw_2->reset();
    dw_2->insert_row(0);
    dw_2->set_item(1, QStringLiteral("seq_id"), dw_1->get_item(row, QStringLiteral("seq_id")));
    dw_2->set_item(1, QStringLiteral("opration_name"), g_username);
    dw_2->set_item(1, QStringLiteral("opration_time"), QDate::currentDate());
    dw_2->set_item(1, QStringLiteral("opration_type"), QStringLiteral("入库"));
}

void w_sbss_rk::cb_1_clicked()
{
    const QString tishi = QStringLiteral("提示");
    // A refused entry stays in its cell with its message; nothing is written.
    if (dw_2->accept_text() != 1)
        return;
    // A null seq_id in row 1 means no material has been clicked since the last reset.
    if (dw_2->row_count() <= 0 || dw_2->store()->is_null(1, QStringLiteral("seq_id"))) {
        message_box(tishi, QStringLiteral("请首先选择要入库的物料"), MsgIcon::Information);
        return;
    }
    StockLogRow line;
    line.seq_id = dw_2->get_item(1, QStringLiteral("seq_id")).toLongLong();
    line.store_id = dw_2->get_item_string(1, QStringLiteral("store_id"));
    // The count is signed. A negative count passes on, and compute_receipt refuses it when more is
    // taken out than is on hand.
    line.dev_count = dw_2->get_item(1, QStringLiteral("dev_count")).toLongLong();
    line.opration_type = QStringLiteral("入库");
    line.opration_time = dw_2->get_item_date(1, QStringLiteral("opration_time"));
    line.opration_name = dw_2->get_item_string(1, QStringLiteral("opration_name"));
    line.dev_dj = dw_2->get_item(1, QStringLiteral("dev_dj"));
    if (line.store_id.trimmed().isEmpty()) {
        message_box(tishi, QStringLiteral("请选择入库的库房"), MsgIcon::Information);
        return;
    }
    if (line.dev_count == 0) {
        message_box(tishi, QStringLiteral("请填写物料入库数量"), MsgIcon::Information);
        return;
    }
    // A blank price is allowed, and the receipt counts it as 0.
    if (!line.dev_dj.isNull() && line.dev_dj.toDouble() < 0) {
        message_box(tishi, QStringLiteral("单价不能为负数"), MsgIcon::Information);
        return;
    }
    // The typed price becomes the stock price, so it must fit that column.
    if (const QString why = amount_refusal(QStringLiteral("单价"), line.dev_dj, kStockPricePlaces); !why.isEmpty()) {
        message_box(tishi, why, MsgIcon::Information);
        return;
    }
    // The log row is written first. If it or the receipt fails, the unit fails and neither row
    // stays.
    const bool ok = run_movement(QStringLiteral("入库"), [&](bool *refused) {
        return insert_stock_log(sqlca, line)
               && receive_stock(sqlca, line.seq_id, line.store_id, line.dev_count, line.dev_dj, refused);
    });
    // On a failure the line stays as typed, to be mended.
    if (!ok)
        return;
    message_box(tishi, QStringLiteral("已入库"), MsgIcon::Information);
    // The material list is not read again, because the receipt changes only stock and log rows.
    dw_2->reset();
}
