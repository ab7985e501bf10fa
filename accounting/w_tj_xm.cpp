/*
 * Implements 项目核算 and its result list. dw_2 holds the projects or contracts to pick, dw_1 holds
 * the statistics, and the radio buttons swap both dataobjects together in switch_mode. A pick in
 * dw_2 or the all button sets is_xmbh and is_xybh. run_statistics then stores the period in d_b_rq
 * and d_l_rq and retrieves dw_1 with the arguments of the current mode. A double click on a result
 * row opens w_tj_lscx with that row's keys and the stored period.
 */
#include "w_tj_xm.h"

#include "accounting_util.h"
#include "activemenu.h"
#include "date_mask_edit.h"
#include "f_xt_resize.h"
#include "filter_row.h"
#include "globals.h"
#include "query_list.h"
#include "u_datawindow.h"
#include "units.h"
#include "uo_button_xp.h"
#include "uo_savetoexcel.h"
#include "w_tj_lscx.h"
#include "window_registry.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

w_tj_xm_result::w_tj_xm_result(w_tj_xm *w) : QueryList(w), m_w(w)
{
    set_command_target(true);
}

int w_tj_xm_result::doubleclicked(int xpos, int ypos, int row, const QString &dwo)
{
    // The base double click runs first; the detail opens only for a data row, so row 0 or a row
    // past row_count opens nothing.
    const int result = QueryList::doubleclicked(xpos, ypos, row, dwo);
    if (row > 0 && row <= row_count())
        m_w->open_detail(row);
    return result;
}

namespace {

DateMaskEdit *period_field(QWidget *parent, const char *name, int x, int width)
{
    auto *e = new DateMaskEdit(QStringLiteral("yyyy年mm月dd日"), parent);
    e->setObjectName(QLatin1String(name));
    e->set_spin(true);
    place_units(e, x, 60, width, 100);
    return e;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    let_clicks_through(l);
    place_units(l, x, y, w, h);
    return l;
}

} // namespace

w_tj_xm::w_tj_xm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("统计"));
    resize(sizeHint());

    cb_1 = new uo_button_xp(this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("统计所有项目"));
    cb_1->place(3433, 60, 512, 96);
    em_3 = period_field(this, "em_3", 2651, 649);
    st_5 = label(this, "st_5", QStringLiteral("至"), 2537, 72, 105, 76);
    em_2 = period_field(this, "em_2", 1856, 645);
    st_3 = label(this, "st_3", QStringLiteral("统计时间段"), 1463, 72, 379, 76);
    name_filter_row(nullptr, nullptr, st_3, em_2, st_5, em_3);
    rb_2 = new QRadioButton(QStringLiteral("按协议统计"), this);
    rb_2->setObjectName(QStringLiteral("rb_2"));
    place_units(rb_2, 722, 68, 462, 92);
    rb_1 = new QRadioButton(QStringLiteral("按项目统计"), this);
    rb_1->setObjectName(QStringLiteral("rb_1"));
    place_units(rb_1, 69, 68, 462, 92);
    rb_1->setChecked(true);
    dw_2 = new u_datawindow(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->set_dataobject(QStringLiteral("d_tj_xmlb"));
    place_units(dw_2, 0, 208, 1243, 2208);
    uo_1 = new uo_savetoexcel(this);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    place_units(uo_1, 2935, 704, 1179, 576);
    uo_1->hide();
    dw_1 = new w_tj_xm_result(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->set_dataobject(QStringLiteral("d_tj_lrxm"));
    place_units(dw_1, 1257, 208, 3346, 2208);
    gb_1 = new QGroupBox(this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    place_units(gb_1, 5, 8, 1234, 184);
    gb_1->lower();

    const auto q = Qt::QueuedConnection;
    connect(cb_1, &QPushButton::clicked, this, &w_tj_xm::cb_1_clicked, q);
    connect(rb_1, &QRadioButton::clicked, this, &w_tj_xm::rb_1_clicked, q);
    connect(rb_2, &QRadioButton::clicked, this, &w_tj_xm::rb_2_clicked, q);
    // The list ancestor's click handling has run when this signal comes.
    connect(dw_2, &ListControl::clicked_event, this,
            [this](int x, int y, int row, const QString &dwo, int *) { dw_2_clicked(x, y, row, dwo); });
}

w_tj_xm::~w_tj_xm() = default;

QSize w_tj_xm::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_tj_xm::open()
{
    dw_1->set_trans_object(&sqlca);
    dw_2->set_trans_object(&sqlca);
    // Only the pick list is retrieved on opening; the statistics stay empty until a pick or the
    // all button.
    dw_2->retrieve();
    keep_select();
    xt_record_design(this);
}

void w_tj_xm::activate()
{
    show_query_sheet_active(dw_1);
    // Inside an MDI subwindow the parent is not a window, so the subwindow is the one moved to the
    // corner; otherwise the widget moves itself.
    if (QWidget *sub = parentWidget(); sub && sub->isWindow() == false)
        sub->move(0, 0);
    else
        move(0, 0);
}

void w_tj_xm::read_period()
{
    d_b_rq = em_2->date_value();
    d_l_rq = em_3->date_value();
    // An empty field falls back to the same day as the member's default, so two empty fields give
    // the whole default period.
    if (d_b_rq == DateMaskEdit::no_date())
        d_b_rq = QDate(1990, 1, 1);
    if (d_l_rq == DateMaskEdit::no_date())
        d_l_rq = QDate(2050, 12, 31);
}

void w_tj_xm::cb_1_clicked()
{
    if (!check_date_fields({em_2, em_3}))
        return;
    // % means every project; in contract mode is_xybh becomes % as well, while project mode leaves
    // it as it was, because that mode's retrieve does not take it.
    is_xmbh = QStringLiteral("%");
    if (rb_2->isChecked())
        is_xybh = QStringLiteral("%");
    run_statistics();
}

void w_tj_xm::dw_2_clicked(int, int, int row, const QString &)
{
    dw_2->select_row(0, false);
    dw_2->select_row(row, true);
    // The highlight moves before the checks, so it changes even when the date check fails and
    // nothing is retrieved.
    if (row < 1 || !check_date_fields({em_2, em_3}))
        return;
    if (rb_1->isChecked()) {
        is_xmbh = dw_2->get_item_string(row, QStringLiteral("xmbh"));
    } else {
        is_xmbh = dw_2->get_item_string(row, QStringLiteral("xyxx_xmbh"));
        is_xybh = dw_2->get_item_string(row, QStringLiteral("xybh"));
    }
    run_statistics();
}

void w_tj_xm::run_statistics()
{
    // The period is read again on each run, so the stored period is the one of the last
    // statistics, and open_detail reuses it.
    read_period();
    if (rb_1->isChecked())
        dw_1->retrieve({is_xmbh, d_b_rq, d_l_rq});
    else
        dw_1->retrieve({is_xmbh, is_xybh, d_b_rq, d_l_rq});
}

void w_tj_xm::switch_mode()
{
    const bool by_project = rb_1->isChecked();
    // dw_2 is retrieved at once with the new pick list, while dw_1 only gets its new definition
    // and binding here and is not retrieved.
    dw_2->set_dataobject(by_project ? QStringLiteral("d_tj_xmlb") : QStringLiteral("d_tj_xylb"));
    dw_2->set_trans_object(&sqlca);
    dw_2->retrieve();
    dw_1->set_dataobject(by_project ? QStringLiteral("d_tj_lrxm") : QStringLiteral("d_tj_lrxy"));
    dw_1->set_trans_object(&sqlca);
    keep_select();
    cb_1->setText(by_project ? QStringLiteral("统计所有项目") : QStringLiteral("统计所有协议"));
}

void w_tj_xm::keep_select()
{
    // For example, a grouped SELECT s becomes SELECT * FROM (s) AS tj, and 万能查询 can add a WHERE on
    // its sums.
    dw_1->i_s_select = outer_select(dw_1->get_sqlselect());
}

void w_tj_xm::rb_1_clicked()
{
    switch_mode();
}

void w_tj_xm::rb_2_clicked()
{
    switch_mode();
}

void w_tj_xm::open_detail(int row)
{
    const QString xmbh = dw_1->get_item_string(row, QStringLiteral("xmbhz"));
    const QString xybh = dw_1->get_item_string(row, QStringLiteral("xybhz"));
    const bool by_project = rb_1->isChecked();
    const QDate from = d_b_rq, to = d_l_rq;
    open_window(QStringLiteral("w_tj_lscx"));
    auto *detail = window_ref_as<w_tj_lscx>(QStringLiteral("w_tj_lscx"));
    if (!detail)
        return;
    if (by_project)
        detail->wf_findbyxm(xmbh, from, to);
    else
        detail->wf_findbyxybh(xmbh, xybh, from, to);
}

void w_tj_xm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    f_xt_resize(this);
}

void w_tj_xm::closeEvent(QCloseEvent *e)
{
    closebutton();
    QWidget::closeEvent(e);
}
