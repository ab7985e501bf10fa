/*
 * Takes queued return quantities back into a chosen warehouse. open binds the queue list and the
 * target list to sqlca and reads both. cb_10_clicked accepts the typed text and requires a target.
 * Inside one run_movement call it returns each row whose typed quantity is at least 1. After
 * success it reads the queue again, so the lowered quantities show.
 */
#include "w_sbss_wlfk.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "globals.h"
#include "inventory_controls.h"
#include "movement_run.h"
#include "stock_movements.h"
#include "target_warehouse_list.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QLabel>

w_sbss_wlfk::w_sbss_wlfk(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("物料返库"));
    resize(sizeHint());
    r_1 = inv_band(this, 560);
    st_1 = inv_prompt(this, "st_1", QStringLiteral("请选择物料返回的仓库"), 69, 44, 558, 228);
    dw_6 = new TargetWarehouseList(this);
    place_units(dw_6, 773, 8, 1435, 540);
    dw_1 = inv_list(this, "dw_1", "d_wlgl_fk", 18, 584, 3351, 1136);
    dw_1->set_highlight_on_click(false);
    cb_10 = inv_button(this, "cb_10", QStringLiteral("返库"), 1294, 1748, 599, 144);
    // The button's own font is copied, resized to 12 points and set back, so its other font
    // settings stay as inv_button left them.
    QFont f = cb_10->font();
    f.setPointSize(12);
    cb_10->setFont(f);
    connect(cb_10, &QPushButton::clicked, this, &w_sbss_wlfk::cb_10_clicked, Qt::QueuedConnection);
}

QSize w_sbss_wlfk::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sbss_wlfk::open()
{
    dw_1->set_trans_object(&sqlca);
    dw_6->set_trans_object(&sqlca);
    dw_1->retrieve();
    dw_6->refresh();
    move(0, 0);
}

void w_sbss_wlfk::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void w_sbss_wlfk::closeEvent(QCloseEvent *event)
{
    closebutton();
    QWidget::closeEvent(event);
}

void w_sbss_wlfk::cb_10_clicked()
{
    const QString tishi = QStringLiteral("提示");
    if (dw_1->accept_text() != 1)
        return;
    const QString target = dw_6->target();
    if (target.isEmpty()) {
        message_box(tishi, QStringLiteral("请首先选择物料要返回的仓库"), MsgIcon::Information);
        return;
    }
    const MovementStamp stamp{QDate::currentDate(), g_username};
    const bool ok = run_movement(QStringLiteral("返库"), [&](bool *refused) {
        // Rows count from 1. A row whose typed dev_num is below 1 is skipped: typed 0 on row 1 and
        // 3 on row 2 returns only row 2's 3. The first return_queued that fails ends the lambda
        // with false.
        for (int r = 1; r <= dw_1->row_count(); ++r) {
            const qint64 quantity = typed_count(dw_1, r, QStringLiteral("dev_num"));
            if (quantity >= 1
                && !return_queued(sqlca, dw_1->get_item(r, QStringLiteral("id")).toLongLong(), quantity, target,
                                  stamp, refused))
                return false;
        }
        return true;
    });
    // On a failure nothing stays; the typed quantities stay, to be mended.
    if (!ok)
        return;
    message_box(tishi, QStringLiteral("返库完成"), MsgIcon::Information);
    // Reading again drops the typed quantities and shows the queue as the database now holds it.
    dw_1->retrieve();
}
