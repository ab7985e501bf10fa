/*
 * Builds the company receivables and payables query sheets from one CompanyLedgerKind, which
 * supplies their captions and list objects. open() gives both lists the transaction, saves their
 * SELECTs and keeps dw_1's as i_s_select. It also makes dw_2 the detail of dw_1, linked by ykdh.
 * Each query validates the two days, then sets dw_1's SELECT to i_s_select plus a WHERE clause
 * built from the name and the days, and retrieves. Enter in the filter row is handled by
 * filter_row_enter, which can run the query.
 */
#include "company_ledger_query.h"

#include "activemenu.h"
#include "company_ledger_where.h"
#include "date_mask_edit.h"
#include "f_xt_resize.h"
#include "filter_row.h"
#include "globals.h"
#include "query_list.h"
#include "units.h"
#include "uo_button_xp.h"
#include "uo_savetoexcel.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

const CompanyLedgerKind &company_receivables_kind()
{
    // A function-local static, built on the first call and returned by reference; its fields
    // follow the struct's order.
    static const CompanyLedgerKind k{QStringLiteral("应收查询"), QStringLiteral("购买人名称"),
                                     QStringLiteral("应收日期"), QStringLiteral("收款记录"),
                                     QStringLiteral("d_cx_wlxs_ys"), QStringLiteral("d_wlxs_ss")};
    return k;
}

const CompanyLedgerKind &company_payables_kind()
{
    static const CompanyLedgerKind k{QStringLiteral("应付查询"), QStringLiteral("供应商名称"),
                                     QStringLiteral("应付日期"), QStringLiteral("付款记录"),
                                     QStringLiteral("d_cx_wlcg_yf"), QStringLiteral("d_wlcg_ss")};
    return k;
}

// Protected, so a sheet is made only through a subclass. Controls are placed in design units
// through place_units.
CompanyLedgerQuery::CompanyLedgerQuery(const CompanyLedgerKind &kind, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(kind.title);
    setProperty("tag", kind.title);
    resize(sizeHint());

    gb_1 = new QGroupBox(this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    place_units(gb_1, 18, 0, 4448, 204);
    st_1 = filter_label(this, "st_1", kind.name_label, 55, 64, 370, 76);
    sle_1 = filter_name(this);
    place_units(sle_1, 430, 52, 1220, 100);
    st_3 = filter_label(this, "st_3", kind.date_label, 1723, 64, 329, 76);
    em_1 = filter_day(this, "em_1", 2053, 52, 645);
    st_5 = filter_label(this, "st_5", QStringLiteral("至"), 2734, 64, 105, 76);
    em_2 = filter_day(this, "em_2", 2848, 52, 649);
    cb_1 = filter_button(this);
    cb_1->place(3620, 54, 402);
    dw_1 = new QueryList(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->set_dataobject(kind.ledger_list);
    place_units(dw_1, 18, 228, 3296, 2336);
    st_2 = detail_caption(this, kind.rows_label);
    place_units(st_2, 3342, 252, 402, 80);
    dw_2 = new QueryList(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->set_dataobject(kind.rows_list);
    place_units(dw_2, 3342, 344, 1257, 2220);
    uo_1 = new uo_savetoexcel(this);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->hide();
    // Lowered among its siblings so the group box lies behind the filter controls made after it.
    gb_1->lower();

    wire_filter_row(this, sle_1, dw_1, em_1, em_2, cb_1);
    name_filter_row(st_1, sle_1, st_3, em_1, st_5, em_2);
    setTabOrder(em_1, dw_2);
    // Buttons run after the event that clicked them, as every window's buttons do.
    connect(cb_1, &QPushButton::clicked, this, &CompanyLedgerQuery::cb_1_clicked,
            Qt::QueuedConnection);
}

CompanyLedgerQuery::~CompanyLedgerQuery() = default;

QSize CompanyLedgerQuery::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

// Must run before cb_1_clicked, which appends to i_s_select and relies on the lists having a
// transaction.
void CompanyLedgerQuery::open()
{
    dw_1->set_trans_object(&sqlca);
    dw_2->set_trans_object(&sqlca);
    dw_1->save_select();
    // The receipts' own SELECT, so that a general query on them narrows them.
    dw_2->save_select();
    i_s_select = dw_1->i_s_select;
    // Every click on the documents empties the receipts; a row click shows that document's.
    dw_1->set_detail(dw_2, QStringLiteral("ykdh"));
    xt_record_design(this);
}

void CompanyLedgerQuery::activate()
{
    show_query_sheet_active(dw_1);
    // The sheet goes back to the frame's top-left corner each time it becomes active.
    QWidget *sheet = parentWidget() && !isWindow() ? parentWidget() : this;
    if (sheet->pos() != QPoint(0, 0))
        sheet->move(0, 0);
}

void CompanyLedgerQuery::cb_1_clicked()
{
    if (!check_date_fields({em_1, em_2}))
        return;
    // Each query appends its WHERE clause to the saved SELECT, not to the previous query's, so
    // filters never pile up.
    dw_1->set_sqlselect(i_s_select
                        + company_ledger_where(sle_1->text(), em_1->date_value(), em_2->date_value()));
    dw_1->set_trans_object(&sqlca);
    dw_1->retrieve();
}

bool CompanyLedgerQuery::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key event once filter_row_enter has handled it.
    if (filter_row_enter(watched, event, sle_1, em_1, em_2, cb_1, [this] { cb_1_clicked(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CompanyLedgerQuery::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    f_xt_resize(this);
}

void CompanyLedgerQuery::closeEvent(QCloseEvent *event)
{
    // closebutton runs before the base close handling.
    closebutton();
    QWidget::closeEvent(event);
}
