#pragma once

#include "dw/list_control.h"

#include <functional>

class Transaction;

// The ancestor of the editable lists of the sheets. It gives every such list one protocol,
// reached through user events triggered by name (the toolbar's command buttons and the
// sheets' own buttons): add a row, delete the current row after a question, save with a
// COMMIT or a rollback, discard by retrieving again; Enter moves on as Tab does; the list
// shows no database-error box of its own for a save (the save says what went wrong); a click
// on a column's header text sorts by that column with an arrow in the header; any click
// makes the list the command target g_datawindow.
//
// A sheet sets the list object and binds the list to sqlca before any of these events runs.
// A descendant that scripts one of the events overrides it and calls this class's first.
class u_datawindow : public ListControl {
    Q_OBJECT

public:
    explicit u_datawindow(QWidget *parent = nullptr);
    ~u_datawindow() override;

    // The column the last header click sorted by.
    QString i_str_oldcol;

    // Asked by user_cunchu inside the save's unit of work, before anything is written: a
    // non-empty answer refuses the save with that text and keeps the rows as typed (a sheet
    // whose rows hang on a parent row checks that the parent still exists).
    std::function<QString(Transaction &)> save_check;

    int clicked(int xpos, int ypos, int row, const QString &dwo) override;
    int dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                int row) override;
    int enter() override;

public slots:
    // Save: nothing when nothing changed; else update and COMMIT with "成功保存", or a
    // rollback of this save's own statements, the rows kept as they were, and the check's
    // refusal or the warning with the database's reason.
    virtual void user_cunchu();
    // Discard: retrieves again (with the last retrieval arguments).
    virtual void user_fangqi();
    // Delete the current row after a question; the database row goes at the next save.
    virtual void user_shanchu();
    // Add: a new row at the end, current, its first column the user types into, focus on
    // the list.
    virtual void user_tianjia();
    virtual void user_qian();
    virtual void user_hou();

private:
    int first_typed_column() const;
    void header_sort(const QString &object);
};
