#pragma once

#include "command_target.h"
#include "list_header.h"
#include "list_store.h"
#include "list_view.h"

#include <QPointer>
#include <QWidget>

#include <optional>

enum class MsgIcon;

class ListDelegate;
class ListFormView;
class ListModel;
class ListPreview;
class QStackedWidget;
class Transaction;

// The visual list: a list object shown and edited on a sheet, over a ListStore that holds
// its rows. Grid and tabular lists are a table (one Qt model over the store, delegates for
// the edit styles) with the header band above and the summary and footer bands below;
// free-form lists are drawn as forms; with DataWindow.Print.Preview on, the list shows its
// pages instead.
//
// Calls mirror what the windows call on a list (retrieve, get_row, set_column, accept_text
// …); rows and columns are 1-based. Events are virtual functions named as the windows name
// them: each default emits the matching `…_event` signal, whose handlers may set the result
// through `result`, and returns that result. A window's list derives from this class and
// overrides the events it scripts; user events are slots triggered by name (trigger_event).
//
// Editing follows the list: the current cell of an editable column (tab order above 0,
// list not read-only) takes typing; the value is taken when the user leaves the cell or the
// window calls accept_text, after the column's type check and the itemchanged event.
// A refused value stays in the cell with the itemerror message.
class ListControl : public QWidget, public CommandTarget, protected ListViewHost,
                    protected ListBandHost {
    Q_OBJECT

public:
    enum class RowFocusIndicator { Off, FocusRect, Hand };

    explicit ListControl(QWidget *parent = nullptr);
    ~ListControl() override;

    ListStore *store() const { return m_store; }

    // --- list object and rows (forwarded to the store) -------------------------------
    int set_dataobject(const QString &name);
    void set_definition(const ListDef &def);
    QString dataobject() const { return m_store->dataobject(); }
    int set_trans_object(Transaction *transaction);
    int retrieve(const QVariantList &args = {}) { return m_store->retrieve(args); }
    int insert_row(int before = 0) { return m_store->insert_row(before); }
    int delete_row(int row = 0) { return m_store->delete_row(row); }
    int reset() { return m_store->reset(); }
    int row_count() const { return m_store->row_count(); }
    int modified_count() const { return m_store->modified_count(); }
    int deleted_count() const { return m_store->deleted_count(); }
    // Takes the pending edit first when `accept` (a refused one fails the update).
    int update(bool accept = true, bool reset_flag = true);
    int set_sort(const QString &criteria) { return m_store->set_sort(criteria); }
    int sort() { return m_store->sort(); }
    int set_filter(const QString &expression) { return m_store->set_filter(expression); }
    int filter() { return m_store->filter(); }
    int find(const QString &expression, int start, int end) const
    {
        return m_store->find(expression, start, end);
    }
    QString describe(const QString &attributes) const { return m_store->describe(attributes); }
    QString modify(const QString &clauses) { return m_store->modify(clauses); }
    QVariant get_item(int row, const QString &column) const { return m_store->get_item(row, column); }
    QString get_item_string(int row, const QString &column) const
    {
        return m_store->get_item_string(row, column);
    }
    double get_item_number(int row, const QString &column) const
    {
        return m_store->get_item_number(row, column);
    }
    QDate get_item_date(int row, const QString &column) const
    {
        return m_store->get_item_date(row, column);
    }
    int set_item(int row, const QString &column, const QVariant &value)
    {
        return m_store->set_item(row, column, value);
    }
    ListStore *get_child(const QString &column) { return m_store->get_child(column); }
    // `secondary` shows this list's rows (the print preview of a list, for example).
    int share_data(ListControl *secondary);
    int share_data_off() { return m_store->share_data_off(); }
    QString get_sqlselect() const { return m_store->get_sqlselect(); }
    int set_sqlselect(const QString &sql) { return m_store->set_sqlselect(sql); }

    // --- current row and column, selection ----------------------------------------------
    int get_row() const { return m_store->get_row(); }
    int set_row(int row);
    // Makes the row current and scrolls it into view. 1 or -1.
    int scroll_to_row(int row);
    // Column by number (store order) or name; only shown columns can be current. 1 or -1.
    int set_column(int column);
    int set_column(const QString &name);
    int get_column() const { return m_column; }
    QString get_column_name() const;
    // The text in the cell being edited (the value itself when nothing is being edited).
    QString get_text() const;
    int select_row(int row, bool on) { return m_store->select_row(row, on); }
    bool is_selected(int row) const { return m_store->is_selected(row); }
    int get_selected_row(int after = 0) const { return m_store->get_selected_row(after); }
    int set_row_focus_indicator(RowFocusIndicator kind);
    RowFocusIndicator row_focus_indicator() const { return m_indicator; }

    // --- editing -----------------------------------------------------------------------
    // Takes the pending edit into the row. 1, or -1 when it was refused (it stays in the
    // cell). Inside itemchanged it puts the value being checked into the row.
    int accept_text();
    int set_focus();
    bool is_read_only() const { return m_store->definition().read_only; }
    void set_read_only(bool on);
    // Enter moves on like Tab (the enter event's default, for lists that ask for it).
    void set_enter_as_tab(bool on) { m_enter_as_tab = on; }
    bool enter_as_tab() const { return m_enter_as_tab; }
    // Tab pressed in the list, as the keyboard sends it.
    void send_tab(bool backward = false);

    // --- printing ------------------------------------------------------------------------
    // Prints with the list's print attributes to the printer named by set_printer_name, else
    // the program's current printer (printer_service.h), whose paper and orientation stand
    // where the list leaves them open; the PDF stand-in writes a file the user names.
    // 1, or -1; `cancelled` tells a file dialog the user cancelled from a failure, which the
    // list says itself ("打印失败" under "错误", with the reason).
    int print(bool *cancelled = nullptr);
    int print_to_pdf(const QString &path);
    void set_printer_name(const QString &name) { m_printer_name = name; }
    // Pages of the printout with the current attributes.
    int page_count() const;
    bool is_previewing() const;

    // --- user events ---------------------------------------------------------------------
    // Runs the user event `name` (a slot without arguments); false when it is not declared.
    bool trigger_event(const QString &name);
    bool post_event(const QString &name);

    // CommandTarget
    ListStore *command_store() override { return m_store; }
    int print_list() override { return print(); }

    // --- events ------------------------------------------------------------------------------
    // Positions are layout units from the list's top-left; `row` is 0 outside the rows
    // (header, summary, footer, the room below the last row); `dwo` names the object under
    // the pointer ("datawindow" where there is none).
    // clicked: 1 keeps the current row and column where they are.
    virtual int clicked(int xpos, int ypos, int row, const QString &dwo);
    virtual int doubleclicked(int xpos, int ypos, int row, const QString &dwo);
    virtual int rbuttondown(int xpos, int ypos, int row, const QString &dwo);
    // A changed value about to be taken: 0 takes it, 1 refuses it (itemerror follows, the
    // value stays in the cell), 2 drops it and lets the user move on.
    virtual int itemchanged(int row, const QString &column, const QString &data);
    // A value refused by its type or by itemchanged: 0 refuses it with a message, 1 refuses it
    // silently, 2 takes it after all (when it fits the type), 3 drops it and moves on.
    virtual int itemerror(int row, const QString &column, const QString &data);
    virtual int itemfocuschanged(int row, const QString &column);
    virtual int rowfocuschanged(int currentrow);
    virtual int editchanged(int row, const QString &column, const QString &data);
    // Enter in the list: 1 consumes the key. By default Enter moves like Tab where the list
    // asks for it (set_enter_as_tab), else to the same column of the next row.
    virtual int enter();
    virtual int retrievestart();
    // 1 stops reading further rows. Only reported while set_retrieve_row_events is on or a
    // handler is connected to retrieverow_event.
    virtual int retrieverow(int row);
    virtual int retrieveend(int rowcount);
    // 1 keeps the list from showing its own error box.
    virtual int dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                        int row);
    void set_retrieve_row_events(bool on);
    // Not an event of the windows: the editor of a cell, just made, for a list that wants
    // more of it than its edit style gives (a password column hiding what is typed).
    virtual void editor_opened(QWidget *editor, int row, const QString &column);

signals:
    void clicked_event(int xpos, int ypos, int row, const QString &dwo, int *result);
    void doubleclicked_event(int xpos, int ypos, int row, const QString &dwo, int *result);
    void rbuttondown_event(int xpos, int ypos, int row, const QString &dwo, int *result);
    void itemchanged_event(int row, const QString &column, const QString &data, int *result);
    void itemerror_event(int row, const QString &column, const QString &data, int *result);
    void itemfocuschanged_event(int row, const QString &column);
    void rowfocuschanged_event(int currentrow);
    void editchanged_event(int row, const QString &column, const QString &data);
    void enter_event(int *result);
    void retrievestart_event();
    void retrieverow_event(int row, int *result);
    void retrieveend_event(int rowcount);
    void dberror_event(long code, const QString &text, const QString &sql, ListBuffer buffer,
                       int row, int *result);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    // Presses in the cell being edited.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ListViewHost
    bool view_mouse(QAbstractItemView *view, QMouseEvent *event, bool double_click) override;
    bool view_key(QAbstractItemView *view, QKeyEvent *event) override;
    void view_current_changed(QAbstractItemView *view, const QModelIndex &current) override;
    void view_focus_in(QAbstractItemView *view) override;
    void view_begin_commit() override;
    void view_end_commit() override;
    bool view_take_rejected() override;
    QModelIndex view_tab(QAbstractItemView *view, bool backward) override;
    void view_paint_over(QAbstractItemView *view, QPainter &p) override;
    // The rules of a ruled list over the rows in sight.
    void paint_row_rules(QPainter &p);

    // ListBandHost
    const ListStore &band_store() const override { return *m_store; }
    const ListGeometry &band_geometry() const override;
    ListPaint band_paint() const override;
    int band_scroll() const override;
    void band_mouse(QWidget *widget, ListBand band, QMouseEvent *event, bool double_click,
                    const ListItem *hit) override;

private:
    struct Pending {
        int row = 0, column = 0;
        QVariant value, old;
        bool applied = false;
    };

    QAbstractItemView *view() const;
    QWidget *editor() const;
    void commit(QWidget *editor);
    void drop_editor();
    bool apply_edit(int row, int column, const QString &data);
    bool item_error(int row, int column, const QString &data, const QVariant &value, bool typed,
                    const QString &why = QString());
    // Says the refusal of `data` in the cell, once for the press or key that gave it.
    void say_refusal(int row, int column, const QString &data, const QString &text, MsgIcon icon);
    bool editor_event(QWidget *editor, QEvent *event);
    // A left press on `w`, the cell's editor or a part of it, is a click on the cell.
    void editor_pressed(QWidget *w, QMouseEvent *event);
    bool handle_key(QKeyEvent *event);
    // Moves to the next (previous) field in tab order, on to the next row after the last.
    bool tab(bool backward);
    bool move_row(int delta);
    QModelIndex tab_target(const QModelIndex &from, bool backward) const;
    void set_current_cell(int row, int section);
    void open_editor_if_focused();
    void fire_mouse(QWidget *widget, QMouseEvent *event, bool double_click, int row,
                    const QString &dwo);
    QPoint layout_point(QWidget *widget, const QPointF &pos) const;
    QPoint foreground_origin() const;
    // Leaves the cell being edited for a move the program makes: a refused value is dropped.
    void leave_cell();
    void start_edit(const QModelIndex &index);
    const ListItem *foreground_hit(QWidget *widget, const QPointF &pos, QVector<ListItem> *items) const;
    ListDelegate *make_delegate();
    void on_definition_changed();
    void on_store_row(int row);
    void relayout();
    void sync_sections();
    void update_bands();
    // The list object and its fields, to tell new rows from a new layout.
    QStringList field_names() const;
    // Scrolls both views sideways back to where they stood (grid, form).
    void restore_side(QPair<int, int> x);
    // The printer the list prints on: its own, else the program's current one.
    QString print_target() const;

    QPointer<ListStore> m_store;
    ListModel *m_model = nullptr;
    ListDelegate *m_delegate = nullptr;       // the grid's; the form has its own
    ListDelegate *m_form_delegate = nullptr;
    QStackedWidget *m_stack = nullptr;
    ListGridView *m_grid = nullptr;
    ListHeader *m_header = nullptr;
    ListFormView *m_form = nullptr;
    ListBandBar *m_form_header = nullptr;
    ListBandBar *m_summary = nullptr;
    ListBandBar *m_footer = nullptr;
    ListForeground *m_foreground = nullptr;
    ListPreview *m_preview = nullptr;

    int m_column = 0;            // current column (store number); 0 for none
    RowFocusIndicator m_indicator = RowFocusIndicator::Off;
    bool m_enter_as_tab = false;
    bool m_view_to_store = false;
    bool m_validating = false;
    int m_commit_depth = 0;
    bool m_rejected = false;
    // The refusal said last, and the user's press or key it was said for.
    struct SaidRefusal {
        int row = 0, column = 0;
        QString data;
        quint64 gesture = 0;
    };
    std::optional<SaidRefusal> m_said;
    bool m_in_itemchanged = false;
    bool m_row_events = false;
    bool m_closing = false;
    QMetaObject::Connection m_row_connection;
    int m_focus_row = -1;        // cell last reported by itemfocuschanged
    QString m_focus_name;
    Pending m_pending;
    QStringList m_kept_fields;   // across a reset of the rows
    QPair<int, int> m_kept_x;
    QString m_printer_name;
};
