/*
 * Implements 流水明细, a top-level window owned by the frame, with an export button, a hidden workbook
 * helper and a query list. wf_findbyxm and wf_findbyxybh both go through show_lines. It sets the
 * dataobject, binds sqlca, stores the SELECT and then retrieves. Each window activation runs
 * activate again, and closing hands the command buttons back to the sheet beneath.
 */
#include "w_tj_lscx.h"

#include "accounting_util.h"
#include "activemenu.h"
#include "f_xt_resize.h"
#include "filter_row.h"
#include "globals.h"
#include "query_list.h"
#include "units.h"
#include "uo_button_xp.h"
#include "uo_savetoexcel.h"
#include "window_util.h"
#include "workbook_export.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMainWindow>

w_tj_lscx::w_tj_lscx(QWidget *parent)
    // Owned by the frame, so it goes when the program ends.
    : QWidget(parent ? parent : static_cast<QWidget *>(gw_mdi.data()), Qt::Window)
{
    setWindowTitle(QStringLiteral("流水明细"));
    // setWindowFlags replaces the flags given to the constructor, so Qt::Window is listed again;
    // no maximize button is offered.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    cb_1 = new uo_button_xp(this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("导出数据"));
    cb_1->place(27, 16, 361, 96);
    uo_1 = new uo_savetoexcel(this);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    place_units(uo_1, 2935, 704, 1179, 576);
    uo_1->hide();
    dw_1 = new QueryList(this);
    dw_1->set_command_target(true);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    place_units(dw_1, 18, 132, 4603, 2332);

    set_fixed_size_units(this, design_width, design_height);
    connect(cb_1, &QPushButton::clicked, this, &w_tj_lscx::cb_1_clicked, Qt::QueuedConnection);
}

w_tj_lscx::~w_tj_lscx() = default;

void w_tj_lscx::open()
{
    // Centred rather than moved to the corner like the sheets, since this is a window of its own.
    center_on_screen(this);
    xt_record_design(this);
}

void w_tj_lscx::wf_findbyxm(const QString &xmbh, const QDate &lbg, const QDate &lend)
{
    show_lines(QStringLiteral("d_tj_lsz_xmbh"), {xmbh, lbg, lend});
}

void w_tj_lscx::wf_findbyxybh(const QString &xmbh, const QString &xybh, const QDate &lbg,
                              const QDate &lend)
{
    show_lines(QStringLiteral("d_tj_lsz_xybh"), {xmbh, xybh, lbg, lend});
}

void w_tj_lscx::show_lines(const QString &dataobject, const QVariantList &args)
{
    dw_1->set_dataobject(dataobject);
    dw_1->set_trans_object(&sqlca);
    // 万能查询 narrows the lines from this SELECT.
    dw_1->save_select();
    dw_1->retrieve(args);
}

void w_tj_lscx::activate()
{
    show_query_sheet_active(dw_1);
}

void w_tj_lscx::cb_1_clicked()
{
    export_list_with_dialog(dw_1->store());
}

bool w_tj_lscx::event(QEvent *e)
{
    // Activation is handled first, and the event still reaches QWidget unchanged.
    if (e->type() == QEvent::WindowActivate)
        activate();
    return QWidget::event(e);
}

void w_tj_lscx::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    f_xt_resize(this);
}

void w_tj_lscx::closeEvent(QCloseEvent *e)
{
    closebutton();
    // The sheet beneath gets its command buttons and targets back.
    reactivate_active_sheet();
    QWidget::closeEvent(e);
}
