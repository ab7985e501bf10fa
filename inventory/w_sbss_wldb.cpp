#include "w_sbss_wldb.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "globals.h"
#include "stock_filter_bar.h"
#include "stock_movements.h"
#include "target_warehouse_list.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

namespace {
struct TransferLine {
    qint64 seq_id;
    QString source;
    qint64 quantity;
};
} // namespace

w_sbss_wldb::w_sbss_wldb(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("物料出库"));
    resize(sizeHint());
    r_1 = new QFrame(this);
    r_1->setObjectName(QStringLiteral("r_1"));
    r_1->setAutoFillBackground(true);
    QPalette p = r_1->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    r_1->setPalette(p);
    place_units(r_1, 0, 4, 3378, 620);
    st_4 = inv_label(this, "st_4", QStringLiteral("请选择物料调拨到那个仓库"), 69, 56, 654, 280);
    QFont big = st_4->font();
    big.setPointSize(16);
    st_4->setFont(big);
    st_4->setWordWrap(true);
    dw_6 = new TargetWarehouseList(this);
    place_units(dw_6, 773, 20, 1435, 540);
    StockFilterLayout l;
    l.top = 660;
    l.ddlb_1_x = 283;
    l.ddlb_1_width = 910;
    l.st_3_x = 1531;
    l.sle_2_x = 1751;
    l.sle_2_width = 1189;
    l.cb_6_x = 2971;
    bar = new StockFilterBar(this, l);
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
    QVector<TransferLine> lines;
    for (int r = 1; r <= dw_1->row_count(); ++r) {
        const QVariant typed = dw_1->get_item(r, QStringLiteral("bp_dev_store_dev_num"));
        const qint64 quantity = typed.isNull() ? 0 : typed.toLongLong();
        if (quantity >= 1)
            lines.append({dw_1->get_item(r, QStringLiteral("seq_id")).toLongLong(),
                          dw_1->get_item_string(r, QStringLiteral("store_id")), quantity});
    }
    const MovementStamp stamp{QDate::currentDate(), g_username};
    bool refused = false;
    bool ok;
    {
        UnitOfWork work(sqlca);
        ok = work.started();
        for (const TransferLine &l : lines) {
            if (!ok)
                break;
            ok = transfer_stock(sqlca, l.seq_id, l.source, l.quantity, target, stamp, &refused);
        }
        ok = ok && purge_empty_stock(sqlca);
        if (!ok)
            work.fail();
        ok = work.finish() && ok;
    }
    if (!ok) {
        // Nothing stays; the typed quantities stay, to be mended.
        message_box(refused ? tishi : QStringLiteral("错误"),
                    refused ? sqlca.SQLErrText : QStringLiteral("调拨失败：") + sqlca.SQLErrText,
                    refused ? MsgIcon::Information : MsgIcon::StopSign);
        return;
    }
    message_box(tishi, QStringLiteral("调拨完成"), MsgIcon::Information);
    bar->query();
}
