#pragma once

#include "dw/list_control.h"

#include <QPointer>
#include <QWidget>

class u_query;

// The condition list: one row per condition (field, relation, value, and the field's type
// kept out of sight). Enter in the value of the last row adds the next row; elsewhere Enter
// moves on like Tab. Choosing a field refills the value pick list for it.
class u_query_term : public ListControl {
    Q_OBJECT

public:
    explicit u_query_term(u_query *owner);

    int enter() override;
    int itemchanged(int row, const QString &column, const QString &data) override;
    int rowfocuschanged(int currentrow) override;
    // The field drop-down shows each field's database name and then its label.
    void editor_opened(QWidget *editor, int row, const QString &column) override;

private:
    u_query *m_owner;
};

// The condition builder of the general query dialog. init() takes the list to narrow and
// offers its columns as fields (labelled by tag, else by their header text, else by their
// database name); setwhere() turns the complete rows into SQL, puts it into the base SELECT
// it is given and makes that the list's SELECT.
class u_query : public QWidget {
    Q_OBJECT

public:
    explicit u_query(QWidget *parent = nullptr);

    static constexpr int design_width = 1486;
    static constexpr int design_height = 424;

    ListControl *dw_fildlist;   // the offered fields, not shown
    u_query_term *dw_term;      // the conditions

    QString termtext;              // the SELECT setwhere set last
    QPointer<ListControl> dwdest;  // the list being narrowed

    // 0; -1 when the field column offers no drop-down (nothing is linked, no row added).
    int init(ListControl *dawin);
    // Appends an empty condition; returns the current row afterwards.
    int addrow();
    // Deletes the current condition. 0.
    int delrow();
    // Makes `sqltext` with the complete conditions added the SELECT of the list. 0, or -1 after
    // "输入的数值类型不对！" (a value that does not fit its field, which becomes current) or
    // "输入的条件不对！" with the reason (a SELECT the list refused); the list's SELECT is then
    // untouched.
    int setwhere(const QString &sqltext);
    // The conditions of the complete rows as SQL joined by AND; false with *bad_row set when a
    // value does not fit its field.
    bool conditions(QString *sql, int *bad_row);

    // Refills the value pick list with the values the field of `row` can take: the entries of
    // the list column's drop-down list or of its code table.
    void fill_values(int row);
    // The row of the field list for a database name (the first); 0 when none.
    int field_row(const QString &fildname) const;
};
