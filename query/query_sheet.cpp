/*
 * Builds a ledger query sheet from a QuerySheetDesign and runs its queries. The constructor first
 * lays out the filter row, the main list and, where the design names one, the detail caption and
 * list, and then wires the row. open() must run before the first query, because it binds both
 * lists to sqlca and saves the SELECT that query_select splices its conditions onto. Each 查询
 * rebuilds the conditions from the fields and retrieves dw_1 again.
 */
#include "query_sheet.h"

#include "activemenu.h"
#include "date_mask_edit.h"
#include "f_xt_resize.h"
#include "filter_row.h"
#include "globals.h"
#include "query_list.h"
#include "query_splice.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
{
    // The sheet's captions are disabled but keep their text colour.
    QLabel *l = filter_label(parent, name, text, x, y, w, h);
    keep_text_colour_when_disabled(l);
    l->setEnabled(false);
    return l;
}

DateMaskEdit *date_edit(QWidget *parent, const char *name, int x, int w)
{
    // Every date field of the sheet sits at layout y 76, on the row's line, and takes its height
    // of 100 from filter_day.
    return filter_day(parent, name, x, 76, w);
}

} // namespace

QuerySheet::QuerySheet(const QuerySheetDesign &design, QWidget *parent)
    : QWidget(parent), m_design(design)
{
    setWindowTitle(QString::fromUtf8(design.title));
    setProperty("tag", QString::fromUtf8(design.title));
    resize(units::x_to_px(design.width), units::y_to_px(design.height));

    gb_1 = new QGroupBox(this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    place_units(gb_1, 18, 0, 4448, design.group_height);
    st_1 = label(this, "st_1", QString::fromUtf8(design.name_label), 82, 88, 311, 76);
    // The name field starts 90 units past the caption's measured width, but never before x 400,
    // and it always ends at x 1472. Example: a caption measuring 250 units puts the field at 400
    // with width 1072, while one of 350 puts it at 440.
    st_1->adjustSize();
    const int name_right = qMax(400, int(units::px_to_x(st_1->width())) + 90);
    sle_1 = filter_name(this);
    place_units(sle_1, name_right, 76, 1472 - name_right, 100);
    st_3 = label(this, "st_3", QString::fromUtf8(design.date_label), design.date_label_x, 88,
                 design.date_label_width, 76);
    em_1 = date_edit(this, "em_1", 2053, 645);
    st_5 = label(this, "st_5", QStringLiteral("至"), 2734, 88, 105, 76);
    em_2 = date_edit(this, "em_2", 2848, 649);
    cb_1 = filter_button(this);
    cb_1->place(design.button_x, 72, 352, 108);
    // The connection is queued, so the query runs only after the click's own handling has
    // finished.
    connect(cb_1, &QAbstractButton::clicked, this, &QuerySheet::cb_1_clicked, Qt::QueuedConnection);

    dw_1 = new QueryList(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->set_dataobject(QString::fromLatin1(design.main_list));
    place_units(dw_1, 18, design.main_y, 4603, design.main_height);
    if (design.detail_list) {
        // The detail list starts 16 units below the main list and reaches to 104 units above the
        // sheet's bottom; its caption sits a further 16 units down.
        const int top = design.main_y + design.main_height + 16;
        st_2 = detail_caption(this, QString::fromUtf8(design.detail_caption));
        place_units(st_2, 41, top + 16, 311, 96);
        dw_2 = new QueryList(this);
        dw_2->setObjectName(QStringLiteral("dw_2"));
        dw_2->set_dataobject(QString::fromLatin1(design.detail_list));
        place_units(dw_2, 366, top, 4251, design.height - top - 104);
    }
    wire_filter_row(this, sle_1, dw_1, em_1, em_2, cb_1);
    name_filter_row(st_1, sle_1, st_3, em_1, st_5, em_2);
}

QSize QuerySheet::sizeHint() const
{
    return QSize(units::x_to_px(m_design.width), units::y_to_px(m_design.height));
}

void QuerySheet::open()
{
    dw_1->set_trans_object(&sqlca);
    dw_1->save_select();
    if (dw_2) {
        dw_2->set_trans_object(&sqlca);
        dw_2->save_select();
        dw_1->set_detail(dw_2, QString::fromLatin1(m_design.detail_key));
    } else {
        // Without a detail list, set_detail never runs, so the main list is made the command
        // target directly.
        dw_1->set_command_target(true);
    }
    xt_record_design(this);
}

void QuerySheet::activate()
{
    show_query_sheet_active(dw_1);
    // Inside an MDI subwindow, the whole subwindow is moved to the frame's top-left corner.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->move(0, 0);
}

QString QuerySheet::query_select(const QString &name, const QDate &from, const QDate &to) const
{
    QStringList conditions;
    const QString n = name.trimmed();
    if (!n.isEmpty())
        conditions << name_column() + QStringLiteral(" LIKE ")
                          + query_sql::text_literal(QLatin1Char('%') + n + QLatin1Char('%'));
    // Days compare as date(column), so a value with a time of day counts on its day.
    if (is_day_bound(from))
        conditions << QStringLiteral("date(%1) >= ").arg(date_column())
                          + query_sql::text_literal(from.toString(Qt::ISODate));
    if (is_day_bound(to))
        conditions << QStringLiteral("date(%1) <= ").arg(date_column())
                          + query_sql::text_literal(to.toString(Qt::ISODate));
    // The conditions are joined with AND and spliced onto the SELECT saved at open. With no
    // conditions, splice returns that SELECT unchanged, so every row comes back.
    return query_sql::splice(dw_1->i_s_select, conditions.join(QStringLiteral(" AND ")));
}

void QuerySheet::cb_1_clicked()
{
    // An invalid date field stops the query before the list's SELECT changes.
    if (!check_date_fields({em_1, em_2}))
        return;
    dw_1->set_sqlselect(query_select(sle_1->text(), em_1->date_value(), em_2->date_value()));
    dw_1->set_trans_object(&sqlca);
    dw_1->retrieve();
}

bool QuerySheet::eventFilter(QObject *watched, QEvent *event)
{
    if (filter_row_enter(watched, event, sle_1, em_1, em_2, cb_1, [this] { cb_1_clicked(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void QuerySheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    f_xt_resize(this);
}

int QuerySheet::closequery()
{
    // Closing always goes through closebutton and is never refused: closequery returns 0, and
    // closeEvent accepts the event.
    closebutton();
    return 0;
}

void QuerySheet::closeEvent(QCloseEvent *event)
{
    closequery();
    event->accept();
}
