#pragma once

#include "list_def.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <memory>

class Transaction;
class ExprColumns;
struct ListData;

// Status of a row or of one of its columns.
enum class ItemStatus {
    NotModified,   // as retrieved (or as saved)
    DataModified,  // retrieved, then changed
    New,           // inserted, nothing set yet: an update skips it
    NewModified,   // inserted and given a value: an update inserts it
};

// The three row buffers of a list.
enum class ListBuffer { Primary, Filter, Delete };

// The non-visual list: rows read through a definition's SELECT, changed in memory and
// written back by update(). Rows and columns are 1-based, as the windows count them.
//
// Rows live in a ListData that stores may share (share_data): a secondary store shows the
// primary's rows, order and unsaved changes, and keeps its own definition copy for its
// presentation. The visual list sits on a store as a Qt model does on its data: the
// rows_*/about_to_reset/reset_done/item_changed signals follow Qt's begin/end protocol.
//
// Results follow the windows' habits: counts and row numbers, 1 for success, -1 for a
// failure; Describe answers "!" for an unknown attribute; Modify answers "" or an error text.
class ListStore : public QObject {
    Q_OBJECT

public:
    explicit ListStore(QObject *parent = nullptr);
    ~ListStore() override;

    // --- definition -------------------------------------------------------------------
    // Loads the list object `name` (":/dw/<name>.json") and drops every row. 1 or -1.
    int set_dataobject(const QString &name);
    // Takes `def` as this store's definition and drops every row.
    void set_definition(const ListDef &def);
    QString dataobject() const;
    // This store's definition, with every Modify applied so far.
    const ListDef &definition() const;

    void set_trans_object(Transaction *transaction);
    Transaction *trans_object() const;

    // --- retrieve ---------------------------------------------------------------------
    // Reads the rows of the SELECT, binding `args` to the definition's arguments in order
    // (each bound by name wherever it stands in the SELECT). No arguments on a list that takes
    // some reuses the last ones. Drops unsaved changes, applies the default filter and sort,
    // makes row 1 current. Returns the row count, or -1 (dberror fired, SQLCode -1).
    int retrieve(const QVariantList &args = {});
    QVariantList last_arguments() const;

    // --- rows -------------------------------------------------------------------------
    // Inserts a new row before `before` (0 appends) with the columns' initial values.
    // Returns its row number, -1 when `before` is out of range.
    int insert_row(int before = 0);
    // Moves the row (0: the current row) to the delete buffer; a row that was never
    // saved is dropped. 1 or -1.
    int delete_row(int row = 0);
    // Drops every row of every buffer without touching the database. 1.
    int reset();
    int row_count() const;
    // Rows an update would write: data-modified and new-modified rows of the primary and
    // filter buffers.
    int modified_count() const;
    int deleted_count() const;   // deleted rows that exist in the database
    int filtered_count() const;

    // Copies rows start..end of `source` into `target` (this store when null) before row
    // `before` (0 appends) of buffer `dest`; copies are new-modified rows. 1 or -1.
    int rows_copy(int start, int end, ListBuffer source, ListStore *target, int before,
                  ListBuffer dest);
    // As rows_copy, but the rows leave this store and keep their status.
    int rows_move(int start, int end, ListBuffer source, ListStore *target, int before,
                  ListBuffer dest);
    // Drops rows start..end of a buffer without recording them as deleted. 1 or -1.
    int rows_discard(int start, int end, ListBuffer buffer);

    // --- current row and selection ----------------------------------------------------
    int get_row() const;                 // 0 when there is none
    int set_row(int row);                // 1, or -1 when out of range
    // row 0 stands for every row.
    int select_row(int row, bool on);
    bool is_selected(int row) const;
    // The first selected row after `after`; 0 when none.
    int get_selected_row(int after = 0) const;

    // --- items ------------------------------------------------------------------------
    // Column by 1-based number, or a column or computed field by name (case-insensitive).
    // `original` reads the value as retrieved. An invalid row or column gives a null value
    // and `ok` false.
    QVariant get_item(int row, int column, ListBuffer buffer = ListBuffer::Primary,
                      bool original = false, bool *ok = nullptr) const;
    QVariant get_item(int row, const QString &column, ListBuffer buffer = ListBuffer::Primary,
                      bool original = false, bool *ok = nullptr) const;
    QString get_item_string(int row, const QString &column,
                            ListBuffer buffer = ListBuffer::Primary, bool original = false) const;
    QString get_item_string(int row, int column, ListBuffer buffer = ListBuffer::Primary,
                            bool original = false) const;
    double get_item_number(int row, const QString &column,
                           ListBuffer buffer = ListBuffer::Primary, bool original = false) const;
    double get_item_number(int row, int column, ListBuffer buffer = ListBuffer::Primary,
                           bool original = false) const;
    QDate get_item_date(int row, const QString &column,
                        ListBuffer buffer = ListBuffer::Primary, bool original = false) const;
    QDateTime get_item_datetime(int row, const QString &column,
                                ListBuffer buffer = ListBuffer::Primary,
                                bool original = false) const;
    QTime get_item_time(int row, const QString &column,
                        ListBuffer buffer = ListBuffer::Primary, bool original = false) const;
    // Whether the item is NULL (the windows test IsNull on what they read).
    bool is_null(int row, const QString &column, ListBuffer buffer = ListBuffer::Primary) const;

    // Sets a column, converting the value to the column's type (text is parsed; decimals
    // are rounded half-up to the column's scale; a string longer than the column's limit
    // is refused). Marks the item and row modified. 1, or -1 with nothing changed.
    int set_item(int row, int column, const QVariant &value,
                 ListBuffer buffer = ListBuffer::Primary);
    int set_item(int row, const QString &column, const QVariant &value,
                 ListBuffer buffer = ListBuffer::Primary);

    // What the list shows for a column in a row: the code table's or drop-down child's
    // display value, else the value under the column's display format.
    QString display_text(int row, int column) const;
    QString display_text(int row, const QString &column) const;

    // Status of a row (column 0) or of one column.
    ItemStatus get_item_status(int row, int column, ListBuffer buffer = ListBuffer::Primary) const;
    // Follows the host's transitions: a row set to NotModified loses its column marks and
    // its values become its originals; New/NewModified make a retrieved row count as one
    // to insert. 1 or -1.
    int set_item_status(int row, int column, ListBuffer buffer, ItemStatus status);

    // --- filter, sort, find -------------------------------------------------------------
    // An empty filter shows every row. set_* only record the text (1, or -1 when it does
    // not parse); filter() and sort() apply it.
    int set_filter(const QString &expression);
    QString filter_text() const;
    int filter();
    // "col A, expr D": columns or expressions, each followed by A (ascending) or D.
    int set_sort(const QString &criteria);
    QString sort_text() const;
    int sort();
    // The first row in start..end (end < start searches backwards) where `expression` is
    // true; 0 when none, negative when the expression is wrong.
    int find(const QString &expression, int start, int end) const;

    // --- sharing and children -----------------------------------------------------------
    // `secondary` shows this store's rows from now on (its own rows go). 1 or -1.
    int share_data(ListStore *secondary);
    // Ends sharing: a secondary is left empty; a primary keeps its rows and its
    // secondaries are left empty. 1.
    int share_data_off();
    bool is_sharing() const;

    // The drop-down child list of a column with a drop-down child style, as a store of its
    // own (retrieved with this list when its SELECT takes no arguments, else filled by the
    // window). Null when the column has no such style.
    ListStore *get_child(const QString &column);

    // --- update -----------------------------------------------------------------------
    // Writes the changes: deletes first, then inserts and updates in buffer order, one
    // statement per row by key, every value bound. No COMMIT. On success (1) statuses are
    // reset when `reset_flag`; on failure (-1) dberror fires, the transaction's SQLCode is -1
    // and the buffers stay as they were. `accept` is for the visual list's pending edit.
    int update(bool accept = true, bool reset_flag = true);
    // Clears the delete buffer and makes every row NotModified. 1.
    int reset_update();

    // --- SELECT -----------------------------------------------------------------------
    QString get_sqlselect() const;
    // Replaces the SELECT for later retrieves (the definition's columns stay). 1 or -1.
    int set_sqlselect(const QString &sql);

    // --- presentation ---------------------------------------------------------------------
    // Answers one or more blank-separated attribute paths, one answer per line ("\n").
    QString describe(const QString &attributes) const;
    // Applies blank-separated clauses; "" on success, else the error text with nothing
    // changed.
    QString modify(const QString &clauses);

    // Writes the primary buffer as tab-separated text, with the column names as first line
    // when `headings`. An empty path asks the user for one. 1 or -1.
    int save_as(const QString &path, bool headings);

    // The rows as the expression language sees them (primary buffer).
    const ExprColumns &expr_columns() const;

signals:
    // Retrieve progress; set *cancel to stop reading further rows.
    void retrieve_start();
    void retrieve_row(int row, bool *cancel);
    void retrieve_end(int rows);
    // A database error. Set *action to 1 to keep the visual list from showing its box.
    void dberror(long code, const QString &text, const QString &sql, ListBuffer buffer, int row,
                 int *action);
    // Every statement update() runs, before it runs, with its bound values.
    void sql_preview(const QString &sql, const QVariantList &binds);

    // Model notifications (primary buffer, 1-based rows).
    void rows_about_to_be_inserted(int first, int last);
    void rows_inserted(int first, int last);
    void rows_about_to_be_removed(int first, int last);
    void rows_removed(int first, int last);
    void about_to_reset();
    void reset_done();
    void item_changed(int row, int column);   // column 0: the whole row (status, computed)
    void current_row_changed(int row);
    // select_row is about to run on a valid row (or every row): the highlight as it stands.
    void selection_about_to_change();
    void selection_changed();
    // Modify changed the definition (presentation or SELECT).
    void definition_changed();

public:
    class Private;   // the engine's own (list_data.h)

private:
    friend class ListPrintPage;
    std::unique_ptr<Private> d;
};

// While it lives, page() and pagecount() in the store's computed fields give these numbers
// (laying out a band for a page); otherwise both are 0.
class ListPrintPage {
public:
    ListPrintPage(const ListStore &store, int page, int pages);
    ~ListPrintPage();
    ListPrintPage(const ListPrintPage &) = delete;
    ListPrintPage &operator=(const ListPrintPage &) = delete;

private:
    const ListStore::Private *m_d;
    int m_page, m_pages;
};

// The save dialog for a tab-separated text file, asked only when `path` is empty; false
// when the user cancelled.
bool choose_text_file(QString &path);
