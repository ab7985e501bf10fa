#pragma once

// Inside the list store: the rows and what a store keeps beside them. Only the list
// engine's own files include this.

#include "expression.h"
#include "list_store.h"

#include <QBitArray>
#include <QHash>
#include <QSqlQuery>
#include <map>
#include <unordered_map>
#include <vector>

// One column's cells, indexed by row slot, kept by type: 100 000 rows of ten columns stay
// well below the size of a QVariant per cell.
struct ColumnCells {
    HostType type = HostType::String;
    int places = 0;             // Decimal: the column's scale
    std::vector<QString> text;  // String
    std::vector<double> num;    // Long, Decimal, Number
    std::vector<qint64> when;   // Date: Julian day; DateTime: ms from the epoch day 0; Time: ms
    std::vector<bool> null;

    void resize(size_t n);
    QVariant get(int slot) const;
    // `value` must already be of the column's type (see to_column_type) or null.
    void put(int slot, const QVariant &value);
};

// The value as a column of `type` holds it: QString, double, QDate, QDateTime or QTime;
// null for NULL. `ok` is false when it cannot be converted.
QVariant to_column_type(const QVariant &value, HostType type, bool *ok = nullptr);
// ISO text, as dates are stored: "2026-12-12", "2026-12-12 08:30:00", "08:30:00".
QVariant to_storage(const QVariant &value, HostType type);

// The SELECT with every ":name" of an argument replaced by "?" (and "#yyyy-mm-dd#" by ISO
// text); `binds` receives the values in the order the markers stand.
QString bind_select(const QString &sql, const QVector<ListArgument> &args,
                    const QVariantList &values, QVariantList *binds);

// What a changed row remembers: which columns changed, and the value each changed column
// had before (a column not changed still holds its original value).
struct RowExtra {
    QBitArray modified;
    std::vector<std::pair<int, QVariant>> original;
};

// The rows of one list, shared by every store that shows them (share_data).
struct ListData {
    std::vector<ColumnCells> columns;
    std::vector<quint8> status;    // ItemStatus by slot
    std::vector<quint8> selected;  // by slot
    std::unordered_map<int, RowExtra> extra;
    std::vector<int> free_slots;
    std::vector<int> primary, filtered, deleted;
    QVector<ListStore *> stores;   // stores[0] owns the rows; the rest share them
    quint64 generation = 1;

    void init_columns(const ListDef &def);
    int column_count() const { return int(columns.size()); }
    int new_slot();
    void free_slot(int slot);
    void clear();
    std::vector<int> &buffer(ListBuffer b);
    const std::vector<int> &buffer(ListBuffer b) const;
    ItemStatus row_status(int slot) const { return ItemStatus(status[size_t(slot)]); }

    QVariant value(int slot, int col) const { return columns[size_t(col)].get(slot); }
    // The value as update() binds it: ISO text for dates, decimals rounded to `scale`.
    QVariant storage_value(int slot, int col, int scale) const;
    QVariant original(int slot, int col) const;
    bool column_modified(int slot, int col) const;
    // Records the change of a column (keeps the originals the first time).
    void mark_modified(int slot, int col);
    // The row as it now stands becomes its original: NotModified, no column marks.
    void settle(int slot);
    void changed() { ++generation; }
};

class SlotView;

class ListStore::Private {
public:
    explicit Private(ListStore *q);

    ListStore *q;
    ListDef def;
    std::shared_ptr<ListData> data;
    Transaction *trans = nullptr;
    QVariantList last_args;
    int current = 0;
    QString filter_text;
    QString sort_text;
    bool retrieved = false;
    std::map<QString, ListStore *> children;   // by lower-case column name

    // Computed fields, parsed and bound once per definition.
    struct Compute {
        const ListObject *object = nullptr;
        std::shared_ptr<Expression> expr;
    };
    mutable QVector<Compute> computes;
    mutable bool computes_ready = false;
    mutable int compute_depth = 0;
    // page() and pagecount() while a band is laid out for a page (ListPrintPage).
    mutable int print_page = 0;
    mutable int print_pages = 0;

    // Prepared statements of update(), reused while the connection stays the same.
    QString stmt_connection;
    std::map<QString, QSqlQuery> stmts;

    std::unique_ptr<SlotView> primary_view;

    ListData &rows() const { return *data; }
    int ncols() const { return data->column_count(); }
    // Slot of a row of a buffer; -1 when out of range.
    int slot(int row, ListBuffer buffer) const;
    // Column index (0-based) of a column name or "#n"; -1 when none.
    int column_index(const QString &name) const;
    // Computed field index by name; -1 when none.
    int compute_index(const QString &name) const;
    void prepare_computes() const;
    QVariant compute_value(const SlotView &view, int row, int k, bool *ok) const;
    // As compute_value, into the evaluator's own value (NULL on an error); false on an error.
    bool compute_into(const SlotView &view, int row, int k, ExprValue *out) const;

    QVariant item(int slot, int col, bool original) const;
    QString display(int slot, int col) const;
    ListStore *child_for_display(int col) const;

    // Emit a signal on every store that shows the rows.
    template <class F> void each(F f) const
    {
        const QVector<ListStore *> stores = data->stores;
        for (ListStore *s : stores)
            f(s);
    }
    void begin_reset() const;
    void end_reset() const;
    void fire_dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                      int row);
    void attach_fresh_data();
    void detach();
    bool apply_filter();
    bool apply_sort(QString *error);
    // Puts slot_list into a buffer before `before` (0 appends) / takes rows start..end out of
    // it, with the model signals for the primary buffer.
    bool place_slots(const std::vector<int> &slot_list, int before, ListBuffer dest);
    void take_slots(int start, int end, ListBuffer buffer);
    // Rows of `buffer` start..end (1-based, inclusive) as slot_list; false when out of range.
    bool slot_range(int start, int end, ListBuffer buffer, std::vector<int> *out) const;
    // For rows_copy and rows_move: the rows start..end of `source`, and whether `before` is a
    // place in the target's `dest` buffer (0 appends); false when either is out of range.
    bool transfer_range(int start, int end, ListBuffer source, const Private &target, int before,
                        ListBuffer dest, std::vector<int> *out) const;
};

// The rows of a buffer (or of any slot list) as the expression language sees them.
class SlotView : public ExprColumns {
public:
    SlotView(const ListStore::Private *p, const std::vector<int> *slot_list, quint64 generation = 0)
        : p(p), slot_list(slot_list), fixed_generation(generation) {}

    int column_index(const QString &name) const override;
    int row_count() const override { return int(slot_list->size()); }
    QVariant value(int row, int column) const override;
    int current_row() const override;
    int page() const override { return p->print_page; }
    int page_count() const override { return p->print_pages; }
    QVariant lookup_display(int row, int column) const override;
    quint64 generation() const override;
    bool cell(int row, int column, ExprCell *out) const override;
    bool computed(int row, int column, ExprValue *out) const override;

    int slot(int row) const { return (*slot_list)[size_t(row - 1)]; }

    const ListStore::Private *p;
    const std::vector<int> *slot_list;
    quint64 fixed_generation;
};
