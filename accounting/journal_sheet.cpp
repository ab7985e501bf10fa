/*
 * Builds and runs the journal sheet shared by both journal windows. The constructor lays out the
 * date filter row, the query button and the list in design units. open() binds the list to sqlca
 * and retrieves for today, and the query button retrieves again once the dates pass their check.
 * The range comes from the virtual start_date and end_date, so a subclass can choose its own date
 * for an empty field. Closing asks the subclass's closequery before the base close runs.
 */
#include "journal_sheet.h"

#include "activemenu.h"
#include "date_mask_edit.h"
#include "f_xt_resize.h"
#include "filter_row.h"
#include "fonts.h"
#include "globals.h"
#include "u_datawindow.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

// Makes one date field of the filter row; only x differs, so both fields share the row's y, width
// and height.
DateMaskEdit *date_field(QWidget *parent, const char *name, int x)
{
    auto *e = new DateMaskEdit(QStringLiteral("yyyy-mm-dd"), parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(filter_font());
    place_units(e, x, 16, 448, 100);
    return e;
}

} // namespace

JournalSheet::JournalSheet(const QString &title, u_datawindow *list, const QString &dataobject,
                           QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(title);
    resize(sizeHint());

    st_1 = filter_label(this, "st_1", QStringLiteral("至"), 1065, 32, 87, 76);
    em_2 = date_field(this, "em_2", 1170);
    em_1 = date_field(this, "em_1", 590);
    st_6 = filter_label(this, "st_6", QStringLiteral("流水发生日期"), 101, 28, 453, 76);
    keep_text_colour_when_disabled(st_6);
    cb_6 = new uo_button_xp(this);
    cb_6->setObjectName(QStringLiteral("cb_6"));
    cb_6->setText(QStringLiteral("查询"));
    cb_6->setFont(song_font(12));
    cb_6->place(1888, 24, 288, 96);
    dw_1 = list;
    // The sheet becomes the list's Qt parent and so deletes it along with itself.
    dw_1->setParent(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->set_dataobject(dataobject);
    place_units(dw_1, 9, 148, 4613, 2160);

    name_filter_row(nullptr, nullptr, st_6, em_1, st_1, em_2);
    setTabOrder(cb_6, em_1);
    setTabOrder(em_1, em_2);
    setTabOrder(em_2, dw_1);
    // Buttons run after the event that clicked them, as every window's buttons do.
    connect(cb_6, &QPushButton::clicked, this, &JournalSheet::cb_6_clicked, Qt::QueuedConnection);
}

QSize JournalSheet::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void JournalSheet::open()
{
    move(0, 0);
    dw_1->set_trans_object(&sqlca);
    const QDate today = QDate::currentDate();
    em_1->set_date(today);
    em_2->set_date(today);
    retrieve_range();
    xt_record_design(this);
}

void JournalSheet::cb_6_clicked()
{
    if (dates_ok())
        retrieve_range();
}

bool JournalSheet::dates_ok()
{
    return check_date_fields({em_1, em_2});
}

QDate JournalSheet::start_date() const
{
    return em_1->date_value();
}

QDate JournalSheet::end_date() const
{
    const QDate d = em_2->date_value();
    // An empty end field gives a fixed far-future day, so the range stays open at the top.
    return d == DateMaskEdit::no_date() ? QDate(2050, 1, 1) : d;
}

void JournalSheet::retrieve_range()
{
    dw_1->retrieve({start_date(), end_date()});
}

void JournalSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    f_xt_resize(this);
}

void JournalSheet::closeEvent(QCloseEvent *event)
{
    // closebutton only runs once the close is going ahead.
    if (closequery() == 1) {
        event->ignore();
        return;
    }
    closebutton();
    QWidget::closeEvent(event);
}
