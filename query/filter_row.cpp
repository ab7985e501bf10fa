/*
 * Helpers that build and wire the filter row shared by the ledger query sheets. The factories
 * create captions, day fields, the name field and the 查询 button with the row's fonts and object
 * names. name_filter_row and wire_filter_row then give the fields accessible names, a tab order
 * and an event filter. The owner's filter hands key events to filter_row_enter, which moves focus
 * or runs the query. show_query_sheet_active sets up the frame and globals when a sheet becomes
 * active.
 */
#include "filter_row.h"

#include "activemenu.h"
#include "date_mask_edit.h"
#include "fonts.h"
#include "globals.h"
#include "query_list.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>

QFont filter_font() { return arial_font(12); }

QLabel *filter_label(QWidget *parent, const char *name, const QString &text, int x, int y, int w,
                     int h)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    let_clicks_through(l);
    l->setFont(filter_font());
    place_units(l, x, y, w, h);
    return l;
}

DateMaskEdit *filter_day(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *e = new DateMaskEdit(QStringLiteral("yyyy年mm月dd日"), parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(filter_font());
    e->set_spin(true);
    // The day field's height is fixed at 100 layout units; callers choose only its position and
    // width.
    place_units(e, x, y, w, 100);
    return e;
}

QLineEdit *filter_name(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("sle_1"));
    e->setFont(filter_font());
    return e;
}

uo_button_xp *filter_button(QWidget *parent)
{
    auto *b = new uo_button_xp(parent);
    b->setObjectName(QStringLiteral("cb_1"));
    b->setText(QStringLiteral("查询(&C)"));
    b->set_picname(QStringLiteral(".\\sysbmp\\cx.ico"));
    return b;
}

QLabel *detail_caption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("st_2"));
    let_clicks_through(l);
    l->setFont(song_font(12));
    // The teal is set on a copy of the label's palette and written back, so the label's other
    // colours stay as they were.
    QPalette teal = l->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    l->setPalette(teal);
    return l;
}

void name_filter_row(QLabel *name_caption, QWidget *name, QLabel *days_caption, QWidget *first,
                     QLabel *to, QWidget *last)
{
    // The name caption and field may be null, and then only the two day fields are named; the day
    // captions and fields are used as given.
    if (name_caption && name)
        name_field_by_label(name, name_caption);
    name_field_by_label(first, days_caption);
    name_field_by_label(last, to, days_caption->text());
}

void wire_filter_row(QObject *filter, QWidget *name, QWidget *main_list, QWidget *first,
                     QWidget *last, QWidget *button)
{
    // All three fields report their events to `filter`; QuerySheet, for one, passes them on to
    // filter_row_enter.
    for (QWidget *w : {name, first, last})
        w->installEventFilter(filter);
    QWidget::setTabOrder(name, main_list);
    QWidget::setTabOrder(main_list, last);
    QWidget::setTabOrder(last, button);
    // The chain ends at the first day, so Tab from the button returns to the start of the range.
    QWidget::setTabOrder(button, first);
}

// no_date() is itself a valid QDate, so isValid alone would not keep the empty field from bounding
// the range.
bool is_day_bound(const QDate &d) { return d.isValid() && d != DateMaskEdit::no_date(); }

bool filter_row_enter(QObject *watched, const QEvent *event, QWidget *name, QWidget *first,
                      QWidget *last, const QAbstractButton *button,
                      const std::function<void()> &query)
{
    // Anything but a key press, or any key other than Return or keypad Enter, is left for the
    // caller's own handling.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == name) {
        first->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == first) {
        last->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == last) {
        // Enter in the last day is consumed even while the button is disabled; no query runs, and
        // the key goes nowhere else.
        if (button->isEnabled())
            query();
        return true;
    }
    return false;
}

QString query_sheet_hint()
{
    return QStringLiteral("双击查询出的信息可对信息排序，右健单击可进行自定义查询");
}

void show_query_sheet_active(QueryList *main_list)
{
    // When gw_mdi holds no frame, the hint is skipped, but the list still becomes g_dw and the
    // menu is still activated.
    if (auto *frame = gw_mdi.data())
        frame->statusBar()->showMessage(query_sheet_hint());
    g_dw = main_list;
    activemenu(QStringLiteral("0705"), main_list);
}
