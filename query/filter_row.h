#pragma once

#include <QString>

#include <functional>

class DateMaskEdit;
class QDate;
class QAbstractButton;
class QEvent;
class QFont;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class QueryList;
class uo_button_xp;

// The filter row the ledger query sheets share: a name, a first and a last day and 查询.

// Captions and fields of the row are Arial 12.
QFont filter_font();
QLabel *filter_label(QWidget *parent, const char *name, const QString &text, int x, int y, int w,
                     int h);
// A day field (年月日 mask, spin buttons) at layout units x, y with width w.
DateMaskEdit *filter_day(QWidget *parent, const char *name, int x, int y, int w);

// The name field sle_1 and the button cb_1 (查询(&C) with its picture), not yet placed.
QLineEdit *filter_name(QWidget *parent);
uo_button_xp *filter_button(QWidget *parent);
// The 宋体 12 teal caption st_2 over the detail list.
QLabel *detail_caption(QWidget *parent, const QString &text);
// The row's fields named after their captions for a screen reader: the name, the first day
// by the days' caption, the last day by that caption and its own "至".
void name_filter_row(QLabel *name_caption, QWidget *name, QLabel *days_caption, QWidget *first,
                     QLabel *to, QWidget *last);
// Tab goes name, main list, last day, button, first day; `filter` sees the row's keys.
void wire_filter_row(QObject *filter, QWidget *name, QWidget *main_list, QWidget *first,
                     QWidget *last, QWidget *button);

// A day of the row bounds the range: a date, and not the empty field's 1900-01-01.
bool is_day_bound(const QDate &d);

// Enter walks the row: name, first day, last day, then the query (only while the button is
// enabled). True where the event was an Enter the row took.
bool filter_row_enter(QObject *watched, const QEvent *event, QWidget *name, QWidget *first,
                      QWidget *last, const QAbstractButton *button,
                      const std::function<void()> &query);

// The status line's hint while a query sheet is active.
QString query_sheet_hint();
// What a query sheet does on becoming active: the hint, its main list as the one printing and
// the query menu act on.
void show_query_sheet_active(QueryList *main_list);
