/*
 * Shows the stock list under the stock filter bar, with no action of its own. Open hands the list
 * to the bar, and activate sets g_dw and passes the list to activemenu.
 */
#include "w_sbss_kctj.h"

#include "activemenu.h"
#include "globals.h"
#include "inventory_controls.h"
#include "stock_filter_bar.h"
#include "units.h"

#include <QCloseEvent>

w_sbss_kctj::w_sbss_kctj(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("库存统计"));
    resize(sizeHint());
    bar = new StockFilterBar(this);
    dw_1 = inv_list(this, "dw_1", "dw_bjkc_ck", 18, 140, 3351, 1480);
}

QSize w_sbss_kctj::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sbss_kctj::open()
{
    bar->open(dw_1);
    move(0, 0);
}

void w_sbss_kctj::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void w_sbss_kctj::closeEvent(QCloseEvent *event)
{
    closebutton();
    QWidget::closeEvent(event);
}
