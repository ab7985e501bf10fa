/*
 * Keeps a list's rows and lets several stores share them. Row values live in a ListData held by
 * shared pointer: per-column cell vectors are indexed by slot, while the primary, filtered and
 * deleted buffers list slots in row order. A 1-based row number is therefore turned into a slot
 * before any cell is read. The first store in data->stores owns the rows, and detach and
 * share_data move stores between ListData objects. Each change sends its Qt signals to the stores
 * reached through each() and keeps their current rows in step, while SlotView adapts one slot list
 * to the expression engine.
 */
#include "list_data.h"

#include "expr_value.h"

#include "db_failure.h"
#include "dialog_service.h"
#include "transaction.h"

#include <QMetaMethod>

// --- SlotView ----------------------------------------------------------------------------

int SlotView::column_index(const QString &name) const
{
    // Computed fields are numbered after the real columns: with 5 columns, computed field k = 2
    // gets index 7.
    const int c = p->column_index(name);
    if (c >= 0)
        return c;
    const int k = p->compute_index(name);
    return k < 0 ? -1 : p->ncols() + k;
}

QVariant SlotView::value(int row, int column) const
{
    // Row 0 is accepted only for computed fields; a real column there reads as NULL.
    if (row < 0 || row > row_count() || column < 0)
        return {};
    if (column < p->ncols())
        return row == 0 ? QVariant() : p->data->value(slot(row), column);
    // Row 0 is the line of the header, summary or footer band: a total there may be built
    // from other totals.
    bool ok = true;
    return p->compute_value(*this, row, column - p->ncols(), &ok);
}

int SlotView::current_row() const
{
    // Only the view over primary reports the store's current row. Views over other lists, such as
    // the filter's, report 0.
    return slot_list == &p->data->primary ? p->current : 0;
}

QVariant SlotView::lookup_display(int row, int column) const
{
    if (row < 1 || row > row_count() || column < 0)
        return {};
    // Computed fields return their value as it is; real columns go through display(), with its
    // code tables and drop-down lookups.
    if (column >= p->ncols())
        return value(row, column);
    return p->display(slot(row), column);
}

// Hands the stored cell over as it is kept, without a QVariant.
bool SlotView::cell(int row, int column, ExprCell *out) const
{
    if (row < 1 || row > row_count() || column < 0 || column >= p->ncols())
        return false;
    const ColumnCells &c = p->data->columns[size_t(column)];
    const size_t i = size_t(slot(row));
    // NULL is tested before the type, so a null cell of any type reports Null.
    if (c.null[i]) {
        out->type = ExprCell::Null;
        return true;
    }
    switch (c.type) {
    case HostType::String:
        out->type = ExprCell::Text;
        // Points into the column's text vector, so it is only usable while that vector is left
        // unchanged.
        out->text = &c.text[i];
        break;
    case HostType::Long:
    case HostType::Decimal:
    case HostType::Number:
        out->type = ExprCell::Number;
        out->number = c.num[i];
        // Whole numbers and decimals are exact; a number column holds a double.
        out->places = c.type == HostType::Long ? 0 : c.type == HostType::Decimal ? c.places : -1;
        break;
    case HostType::Date:
    case HostType::DateTime:
    case HostType::Time:
        // Both keep Julian days for dates and ms from day 0 for date-times.
        out->type = c.type == HostType::Date       ? ExprCell::Date
                    : c.type == HostType::DateTime ? ExprCell::DateTime
                                                   : ExprCell::Time;
        out->stamp = c.when[i];
        break;
    }
    return true;
}

bool SlotView::computed(int row, int column, ExprValue *out) const
{
    if (row < 0 || row > row_count() || column < p->ncols())
        return false;
    p->compute_into(*this, row, column - p->ncols(), out);
    return true;
}

quint64 SlotView::generation() const
{
    return fixed_generation ? fixed_generation : p->data->generation;
}

// --- Private -----------------------------------------------------------------------------

ListStore::Private::Private(ListStore *q) : q(q), data(std::make_shared<ListData>())
{
    // The new store is the only, and so the owning, entry of its fresh data.
    data->stores.append(q);
    primary_view.reset(new SlotView(this, &data->primary));
}

int ListStore::Private::slot(int row, ListBuffer buffer) const
{
    // Returns -1 for any row outside 1..size of the chosen buffer, row 0 included.
    const std::vector<int> &b = data->buffer(buffer);
    if (row < 1 || size_t(row) > b.size())
        return -1;
    return b[size_t(row - 1)];
}

int ListStore::Private::column_index(const QString &name) const
{
    const QString n = name.trimmed();
    // "#n" addresses a column by its 1-based number: "#3" gives index 2, while "#0" or a number
    // past the last column gives -1.
    if (n.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int c = n.mid(1).toInt(&ok);
        return ok && c >= 1 && c <= ncols() ? c - 1 : -1;
    }
    const int c = def.column_number(n);
    return c >= 1 && c <= ncols() ? c - 1 : -1;
}

void ListStore::Private::prepare_computes() const
{
    if (computes_ready)
        return;
    // Set before parsing, so a bind that looks up a computed field reenters, finds the list
    // already made and does not rebuild it. A field whose expression does not parse or bind keeps
    // a null expr and later yields an empty value.
    computes_ready = true;
    computes.clear();
    for (const ListObject *o : def.computes()) {
        Compute c;
        c.object = o;
        computes.append(c);
    }
    // Parsed after every field is listed, so one computed field may name another.
    for (Compute &c : computes) {
        c.expr = Expression::parse(c.object->expression);
        if (c.expr && !c.expr->bind(*primary_view))
            c.expr.reset();
    }
}

int ListStore::Private::compute_index(const QString &name) const
{
    prepare_computes();
    const QString n = name.trimmed();
    // The name match ignores case, and the first matching field wins.
    for (int k = 0; k < computes.size(); ++k)
        if (computes[k].object->name.compare(n, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QVariant ListStore::Private::compute_value(const SlotView &view, int row, int k, bool *ok) const
{
    ExprValue v;
    *ok = compute_into(view, row, k, &v);
    return expr_to_variant(v);
}

bool ListStore::Private::compute_into(const SlotView &view, int row, int k, ExprValue *out) const
{
    prepare_computes();
    // compute_depth counts nested evaluations. Computed fields that name each other in a loop
    // therefore stop with an empty value and false once more than 16 levels are running, instead
    // of recursing without end.
    if (k < 0 || k >= computes.size() || !computes[k].expr || compute_depth > 16) {
        *out = ExprValue();
        return false;
    }
    ++compute_depth;
    const bool ok = computes[k].expr->evaluate_value(view, row, out);
    --compute_depth;
    return ok;
}

// Sets the page numbers for the object's lifetime and remembers the earlier ones. The destructor
// restores them, so nested instances unwind in reverse order.
ListPrintPage::ListPrintPage(const ListStore &store, int page, int pages)
    : m_d(store.d.get()), m_page(m_d->print_page), m_pages(m_d->print_pages)
{
    m_d->print_page = page;
    m_d->print_pages = pages;
}

ListPrintPage::~ListPrintPage()
{
    m_d->print_page = m_page;
    m_d->print_pages = m_pages;
}

QVariant ListStore::Private::item(int slot, int col, bool original) const
{
    return original ? data->original(slot, col) : data->value(slot, col);
}

ListStore *ListStore::Private::child_for_display(int col) const
{
    // Only a drop-down child column has a child. The child is retrieved here only when it never
    // was, holds no rows, is not external, needs no arguments and has a transaction.
    const ListObject *o = def.column(col + 1);
    if (!o || o->column.edit_style != EditStyle::DropDownChild)
        return nullptr;
    ListStore *child = q->get_child(o->name);
    if (!child)
        return nullptr;
    Private *cd = child->d.get();
    if (!cd->retrieved && child->row_count() == 0 && !cd->def.is_external()
        && cd->def.arguments.isEmpty() && cd->trans)
        child->retrieve();
    return child;
}

QString ListStore::Private::display(int slot, int col) const
{
    const ListObject *o = def.column(col + 1);
    const QVariant v = data->value(slot, col);
    if (!o)
        return {};
    const ListColumnInfo &c = o->column;
    // NULL never goes through a code table or drop-down lookup.
    if (v.isNull())
        return ::display_text(v, o->format);   // a format may say what NULL shows
    // The child's first primary row whose data column equals the value gives the text, shown
    // through the child's own display(). With no match, or a missing column, the value falls
    // through to this column's format.
    if (c.edit_style == EditStyle::DropDownChild) {
        if (ListStore *child = child_for_display(col)) {
            Private *cd = child->d.get();
            const int dc = cd->column_index(c.dddw_data_column);
            const int sc = cd->column_index(c.dddw_display_column.isEmpty() ? c.dddw_data_column
                                                                            : c.dddw_display_column);
            if (dc >= 0 && sc >= 0) {
                const ListData &cr = *cd->data;
                for (int s : cr.primary)
                    if (expr_equal(cr.value(s, dc), v))
                        return cd->display(s, sc);
            }
        }
    } else if (!c.values.isEmpty()) {
        // A code matches when its data text equals the value's text. For a non-string column it
        // also matches when it converts to an equal value of the column type.
        const QString text = host_string(v);
        for (const CodeValue &cv : c.values)
            if (cv.data == text || (c.type != HostType::String
                                    && expr_equal(to_column_type(cv.data, c.type), v)))
                return cv.display;
    }
    return ::display_text(v, o->format);
}

void ListStore::Private::begin_reset() const
{
    each([](ListStore *s) { emit s->about_to_reset(); });
}

void ListStore::Private::end_reset() const
{
    each([](ListStore *s) {
        // The current row is reset before the signals, to 1 when rows remain and 0 otherwise, so
        // reset_done receivers already see the new value.
        s->d->current = s->d->data->primary.empty() ? 0 : 1;
        emit s->reset_done();
        emit s->current_row_changed(s->d->current);
    });
}

void ListStore::Private::fire_dberror(long code, const QString &text, const QString &sql,
                                      ListBuffer buffer, int row)
{
    // Receivers answer through the action pointer. Anything other than 1, including the case where
    // no receiver is connected, makes the store show the error in a stop-sign message box itself.
    int action = 0;
    emit q->dberror(code, text, sql, buffer, row, &action);
    // A list whose dberror does not answer 1 reports the error itself, in words the user reads.
    if (action != 1) {
        // The file lets a bare I/O error on a full disk be called a full disk.
        const Transaction *t = q->trans_object();
        message_box(QStringLiteral("数据库错误"),
                    QStringLiteral("数据库操作没有完成：") + explain_db_error(text, t ? t->path() : QString()),
                    MsgIcon::StopSign);
    }
}

void ListStore::Private::attach_fresh_data()
{
    // Builds fresh empty data from this store's definition, with a new primary view. Computed
    // fields are rebuilt later, because the old ones were bound to the old view.
    data = std::make_shared<ListData>();
    data->stores.append(q);
    data->init_columns(def);
    primary_view.reset(new SlotView(this, &data->primary));
    computes_ready = false;
}

// Leaves the shared rows: the owner hands nothing on; every store that showed its rows is
// left with rows of its own (empty).
void ListStore::Private::detach()
{
    if (data->stores.size() <= 1)
        return;
    // When the owner leaves, it keeps the rows and each other store gets fresh empty data with
    // full reset signals. When a non-owner leaves, it takes fresh data and sends no signals;
    // share_data_off sends them itself.
    if (data->stores.first() == q) {
        const QVector<ListStore *> others = data->stores.mid(1);
        data->stores.resize(1);
        for (ListStore *s : others) {
            emit s->about_to_reset();
            s->d->attach_fresh_data();
            s->d->current = 0;
            emit s->reset_done();
            emit s->current_row_changed(0);
        }
    } else {
        data->stores.removeAll(q);
        attach_fresh_data();
    }
}

bool ListStore::Private::slot_range(int start, int end, ListBuffer buffer,
                                    std::vector<int> *out) const
{
    // The range is inclusive and 1-based: start 2, end 4 on a five-row buffer copies the slots at
    // indexes 1 to 3. An empty or reversed range fails.
    const std::vector<int> &b = data->buffer(buffer);
    if (start < 1 || end < start || size_t(end) > b.size())
        return false;
    out->assign(b.begin() + (start - 1), b.begin() + end);
    return true;
}

// --- ListStore ---------------------------------------------------------------------------

ListStore::ListStore(QObject *parent) : QObject(parent), d(new Private(this)) {}

ListStore::~ListStore()
{
    // Children first: they may share rows with this store.
    for (auto &c : d->children)
        delete c.second;
    d->children.clear();
    // Detaching takes this store out of the shared stores list. If it owned the rows, the others
    // are given fresh empty data.
    d->detach();
}

int ListStore::set_dataobject(const QString &name)
{
    ListDef def;
    QString error;
    // A definition that fails to load is logged and leaves the store as it was.
    if (!ListDef::load(name, &def, &error)) {
        qWarning("list object %s: %s", qPrintable(name), qPrintable(error));
        return -1;
    }
    set_definition(def);
    return 1;
}

void ListStore::set_definition(const ListDef &def)
{
    d->begin_reset();
    // Detaching first means the column reset below touches only this store's rows. An owner keeps
    // its data while the others move to fresh data, and a non-owner gets fresh data.
    d->detach();
    // Children were built from the old columns' drop-down settings, so they are dropped; get_child
    // recreates them on demand.
    for (auto &c : d->children)
        delete c.second;
    d->children.clear();
    d->def = def;
    // The visual list keeps pointers to the objects: they must live in this store's own copy,
    // not in one it shares with the caller, which a later write would leave behind.
    d->def.objects.detach();
    // Filter and sort text come from the new definition but are applied only when filter() or
    // sort() is called.
    d->filter_text = def.filter;
    d->sort_text = def.sort;
    d->last_args.clear();
    d->retrieved = false;
    d->stmts.clear();
    d->data->init_columns(def);
    d->computes_ready = false;
    d->end_reset();
    emit definition_changed();
}

QString ListStore::dataobject() const { return d->def.name; }
const ListDef &ListStore::definition() const { return d->def; }

void ListStore::set_trans_object(Transaction *transaction)
{
    // Cached statements are cleared only when a different transaction is set. Children are
    // switched to the same transaction.
    if (d->trans != transaction)
        d->stmts.clear();
    d->trans = transaction;
    for (auto &c : d->children)
        c.second->set_trans_object(transaction);
}

Transaction *ListStore::trans_object() const { return d->trans; }
QVariantList ListStore::last_arguments() const { return d->last_args; }

int ListStore::insert_row(int before)
{
    ListData &rd = d->rows();
    const int n = int(rd.primary.size());
    // Row n + 1 is the end, so "before row 1" also works on an empty list.
    if (before < 0 || before > n + 1)
        return -1;
    // before 0 and before n + 1 both append: with 3 rows, either gives row 4.
    const int row = before == 0 ? n + 1 : before;
    const int s = rd.new_slot();
    for (int c = 0; c < d->ncols(); ++c) {
        const ListColumnInfo &ci = d->def.column(c + 1)->column;
        const QString init = ci.initial.trimmed();
        if (init.isEmpty())
            continue;
        QVariant v;
        // "today" gives the date, or its midnight for a date-time column, and "now" gives the
        // current date-time. Any other text is converted to the column type.
        if (init.compare(QLatin1String("today"), Qt::CaseInsensitive) == 0)
            v = ci.type == HostType::DateTime ? QVariant(QDateTime(QDate::currentDate(), QTime(0, 0)))
                                              : QVariant(QDate::currentDate());
        else if (init.compare(QLatin1String("now"), Qt::CaseInsensitive) == 0)
            v = QDateTime::currentDateTime();
        else
            v = init;
        rd.columns[size_t(c)].put(s, to_column_type(v, ci.type));
    }
    d->each([row](ListStore *st) { emit st->rows_about_to_be_inserted(row, row); });
    rd.primary.insert(rd.primary.begin() + (row - 1), s);
    rd.changed();
    // A current row at or after the insert point moves down one. Current 3 becomes 4 for an insert
    // at 2 or 3, and stays 3 for an insert at 4.
    d->each([row](ListStore *st) {
        if (st->d->current >= row)
            ++st->d->current;
        emit st->rows_inserted(row, row);
    });
    return row;
}

int ListStore::delete_row(int row)
{
    if (row == 0)
        row = d->current;
    ListData &rd = d->rows();
    const int s = d->slot(row, ListBuffer::Primary);
    if (s < 0)
        return -1;
    d->each([row](ListStore *st) { emit st->rows_about_to_be_removed(row, row); });
    rd.primary.erase(rd.primary.begin() + (row - 1));
    const ItemStatus st = rd.row_status(s);
    // A New or NewModified row's slot is freed outright. Any other row moves to the deleted
    // buffer, which deleted_count reports.
    if (st == ItemStatus::New || st == ItemStatus::NewModified)
        rd.free_slot(s);
    else
        rd.deleted.push_back(s);
    rd.changed();
    const int n = int(rd.primary.size());
    d->each([row, n](ListStore *store) {
        int &cur = store->d->current;
        // With five rows and current 5, deleting row 5 moves current to 4. Deleting row 3 with
        // current 3 keeps 3, which is now the next row, and deleting the only row gives 0.
        if (cur > row || cur > n)
            --cur;
        emit store->rows_removed(row, row);
        emit store->current_row_changed(cur);
    });
    return 1;
}

int ListStore::reset()
{
    d->begin_reset();
    // The cleared data is the shared object, so every store sharing it loses its rows.
    d->data->clear();
    d->end_reset();
    return 1;
}

int ListStore::row_count() const { return int(d->data->primary.size()); }

int ListStore::modified_count() const
{
    const ListData &rd = d->rows();
    int n = 0;
    // Only rows in primary and filtered are counted; deleted rows are not.
    for (const std::vector<int> *b : {&rd.primary, &rd.filtered})
        for (int s : *b) {
            const ItemStatus st = rd.row_status(s);
            if (st == ItemStatus::DataModified || st == ItemStatus::NewModified)
                ++n;
        }
    return n;
}

int ListStore::deleted_count() const { return int(d->data->deleted.size()); }
int ListStore::filtered_count() const { return int(d->data->filtered.size()); }

namespace {

} // namespace

bool ListStore::Private::place_slots(const std::vector<int> &slot_list, int before, ListBuffer dest)
{
    Private *target = this;
    std::vector<int> &b = target->data->buffer(dest);
    const int n = int(b.size());
    // Unlike insert_row, before must be at most the buffer size, and 0 appends. Only the primary
    // buffer sends row signals and shifts current rows, by the number of slots placed.
    if (before < 0 || before > n)
        return false;
    const int first = before == 0 ? n + 1 : before;
    const int last = first + int(slot_list.size()) - 1;
    const bool primary = dest == ListBuffer::Primary;
    if (primary)
        target->each([&](ListStore *st) { emit st->rows_about_to_be_inserted(first, last); });
    b.insert(b.begin() + (first - 1), slot_list.begin(), slot_list.end());
    target->data->changed();
    if (primary)
        target->each([&](ListStore *st) {
            if (st->d->current >= first)
                st->d->current += int(slot_list.size());
            emit st->rows_inserted(first, last);
        });
    return true;
}

// Does not check the range; callers validate it first with slot_range.
void ListStore::Private::take_slots(int start, int end, ListBuffer buffer)
{
    Private *source = this;
    std::vector<int> &b = source->data->buffer(buffer);
    const bool primary = buffer == ListBuffer::Primary;
    if (primary)
        source->each([&](ListStore *st) { emit st->rows_about_to_be_removed(start, end); });
    b.erase(b.begin() + (start - 1), b.begin() + end);
    source->data->changed();
    if (primary) {
        const int n = int(b.size());
        source->each([&](ListStore *st) {
            int &cur = st->d->current;
            // A current row past the range moves up by its length, and one inside it moves to
            // start, capped by the new size. With 10 rows and rows 3..5 removed, current 7 becomes
            // 4 and current 4 becomes 3; removing 8..10 with current 9 gives 7.
            if (cur > end)
                cur -= end - start + 1;
            else if (cur >= start)
                cur = qMin(start, n);
            emit st->rows_removed(start, end);
            emit st->current_row_changed(cur);
        });
    }
}

// Only checks that the source range exists and that before fits the destination buffer (it may
// equal its size). Nothing moves here.
bool ListStore::Private::transfer_range(int start, int end, ListBuffer source,
                                        const Private &target, int before, ListBuffer dest,
                                        std::vector<int> *out) const
{
    if (!slot_range(start, end, source, out))
        return false;
    return before >= 0 && size_t(before) <= target.rows().buffer(dest).size();
}

namespace {

// Copies one row's values into a new slot of `to`, converting column by column.
int copy_slot(const ListData &from, int s, ListData &to)
{
    // Copies the columns both sides have, each converted to the target column's type. Any further
    // target columns are left as new_slot made them.
    const int t = to.new_slot();
    const int n = qMin(from.column_count(), to.column_count());
    for (int c = 0; c < n; ++c)
        to.columns[size_t(c)].put(t, to_column_type(from.value(s, c), to.columns[size_t(c)].type));
    return t;
}

} // namespace

int ListStore::rows_copy(int start, int end, ListBuffer source, ListStore *target, int before,
                         ListBuffer dest)
{
    // A null target copies within this store. Copies are marked NewModified whatever the source
    // status was.
    if (!target)
        target = this;
    std::vector<int> slot_list;
    if (!d->transfer_range(start, end, source, *target->d, before, dest, &slot_list))
        return -1;
    ListData &to = target->d->rows();
    std::vector<int> copies;
    copies.reserve(slot_list.size());
    for (int s : slot_list) {
        const int t = copy_slot(d->rows(), s, to);
        to.status[size_t(t)] = quint8(ItemStatus::NewModified);
        copies.push_back(t);
    }
    target->d->place_slots(copies, before, dest);
    return 1;
}

int ListStore::rows_move(int start, int end, ListBuffer source, ListStore *target, int before,
                         ListBuffer dest)
{
    if (!target)
        target = this;
    std::vector<int> slot_list;
    // Moving within one buffer of the same rows is refused.
    if (!d->transfer_range(start, end, source, *target->d, before, dest, &slot_list)
        || (target->d->data == d->data && source == dest))
        return -1;
    d->take_slots(start, end, source);
    // Within shared data, the slots themselves move to the other buffer and keep everything stored
    // for them. Across data, values are copied and status is carried. The per-slot extra data is
    // carried only when the column counts match, and the source slot is freed.
    if (target->d->data == d->data) {
        target->d->place_slots(slot_list, before, dest);
        return 1;
    }
    ListData &from = d->rows();
    ListData &to = target->d->rows();
    std::vector<int> moved;
    for (int s : slot_list) {
        const int t = copy_slot(from, s, to);
        to.status[size_t(t)] = from.status[size_t(s)];
        const auto it = from.extra.find(s);
        if (it != from.extra.end() && from.column_count() == to.column_count())
            to.extra[t] = it->second;
        from.free_slot(s);
        moved.push_back(t);
    }
    target->d->place_slots(moved, before, dest);
    return 1;
}

// Discarded rows are freed at once and never reach the deleted buffer.
int ListStore::rows_discard(int start, int end, ListBuffer buffer)
{
    std::vector<int> slot_list;
    if (!d->slot_range(start, end, buffer, &slot_list))
        return -1;
    d->take_slots(start, end, buffer);
    for (int s : slot_list)
        d->data->free_slot(s);
    return 1;
}

int ListStore::get_row() const { return d->current; }

int ListStore::set_row(int row)
{
    if (row < 1 || row > row_count())
        return -1;
    // Only this store's current row changes, and the signal is sent only when it does.
    if (d->current != row) {
        d->current = row;
        emit current_row_changed(row);
    }
    return 1;
}

int ListStore::select_row(int row, bool on)
{
    ListData &rd = d->rows();
    const auto about_to = [this] { d->each([](ListStore *st) { emit st->selection_about_to_change(); }); };
    // Row 0 sets every primary row. Selection flags live in the row data, so the stores reached
    // through each() are told; nothing is sent for an invalid row.
    if (row == 0) {
        about_to();
        for (int s : rd.primary)
            rd.selected[size_t(s)] = on;
    } else {
        const int s = d->slot(row, ListBuffer::Primary);
        if (s < 0)
            return -1;
        about_to();
        rd.selected[size_t(s)] = on;
    }
    d->each([](ListStore *st) { emit st->selection_changed(); });
    return 1;
}

bool ListStore::is_selected(int row) const
{
    const int s = d->slot(row, ListBuffer::Primary);
    return s >= 0 && d->data->selected[size_t(s)];
}

int ListStore::get_selected_row(int after) const
{
    const ListData &rd = d->rows();
    // A negative after starts at row 1, and 0 means no selected row follows.
    for (int r = qMax(after, 0) + 1; r <= int(rd.primary.size()); ++r)
        if (rd.selected[size_t(rd.primary[size_t(r - 1)])])
            return r;
    return 0;
}

QVariant ListStore::get_item(int row, int column, ListBuffer buffer, bool original, bool *ok) const
{
    const int s = d->slot(row, buffer);
    // Columns are 1-based here, and ok is optional.
    const bool good = s >= 0 && column >= 1 && column <= d->ncols();
    if (ok)
        *ok = good;
    return good ? d->item(s, column - 1, original) : QVariant();
}

QVariant ListStore::get_item(int row, const QString &column, ListBuffer buffer, bool original,
                             bool *ok) const
{
    // A real column wins over a computed field of the same name. For another buffer, the computed
    // field is evaluated through a temporary view over that buffer, so it sees those rows.
    const int c = d->column_index(column);
    if (c >= 0)
        return get_item(row, c + 1, buffer, original, ok);
    const int k = d->compute_index(column);
    const std::vector<int> &b = d->data->buffer(buffer);
    if (k < 0 || row < 1 || size_t(row) > b.size()) {
        if (ok)
            *ok = false;
        return {};
    }
    bool good = true;
    QVariant v;
    if (buffer == ListBuffer::Primary) {
        v = d->compute_value(*d->primary_view, row, k, &good);
    } else {
        SlotView view(d.get(), &b);
        v = d->compute_value(view, row, k, &good);
    }
    if (ok)
        *ok = good;
    return v;
}

namespace {
// NULL gives an empty QString; other values are converted to string form.
QString item_text(const QVariant &v) { return v.isNull() ? QString() : to_column_type(v, HostType::String).toString(); }
}

QString ListStore::get_item_string(int row, const QString &column, ListBuffer buffer,
                                   bool original) const
{
    return item_text(get_item(row, column, buffer, original));
}

QString ListStore::get_item_string(int row, int column, ListBuffer buffer, bool original) const
{
    return item_text(get_item(row, column, buffer, original));
}

double ListStore::get_item_number(int row, const QString &column, ListBuffer buffer,
                                  bool original) const
{
    return to_column_type(get_item(row, column, buffer, original), HostType::Number).toDouble();
}

double ListStore::get_item_number(int row, int column, ListBuffer buffer, bool original) const
{
    return to_column_type(get_item(row, column, buffer, original), HostType::Number).toDouble();
}

QDate ListStore::get_item_date(int row, const QString &column, ListBuffer buffer,
                               bool original) const
{
    return host_to_date(get_item(row, column, buffer, original));
}

QDateTime ListStore::get_item_datetime(int row, const QString &column, ListBuffer buffer,
                                       bool original) const
{
    return host_to_datetime(get_item(row, column, buffer, original));
}

QTime ListStore::get_item_time(int row, const QString &column, ListBuffer buffer,
                               bool original) const
{
    return to_column_type(get_item(row, column, buffer, original), HostType::Time).toTime();
}

bool ListStore::is_null(int row, const QString &column, ListBuffer buffer) const
{
    return get_item(row, column, buffer).isNull();
}

int ListStore::set_item(int row, int column, const QVariant &value, ListBuffer buffer)
{
    const int s = d->slot(row, buffer);
    if (s < 0 || column < 1 || column > d->ncols())
        return -1;
    const ListColumnInfo &ci = d->def.column(column)->column;
    bool ok = true;
    QVariant v = to_column_type(value, ci.type, &ok);
    // Returns -1 when conversion fails or a string exceeds a positive limit; the stored row is
    // then untouched.
    if (!ok)
        return -1;
    if (ci.type == HostType::String && ci.limit > 0 && v.toString().size() > ci.limit)
        return -1;
    if (ci.type == HostType::Decimal && !v.isNull())
        v = round_half_up(v.toDouble(), ci.scale);
    ListData &rd = d->rows();
    rd.mark_modified(s, column - 1);   // first: it keeps the value as it was
    rd.columns[size_t(column - 1)].put(s, v);
    rd.changed();
    // Changes in other buffers send no signal.
    if (buffer == ListBuffer::Primary)
        d->each([row, column](ListStore *st) { emit st->item_changed(row, column); });
    return 1;
}

int ListStore::set_item(int row, const QString &column, const QVariant &value, ListBuffer buffer)
{
    const int c = d->column_index(column);
    return c < 0 ? -1 : set_item(row, c + 1, value, buffer);
}

QString ListStore::display_text(int row, int column) const
{
    const int s = d->slot(row, ListBuffer::Primary);
    if (s < 0 || column < 1 || column > d->ncols())
        return {};
    return d->display(s, column - 1);
}

QString ListStore::display_text(int row, const QString &column) const
{
    const int c = d->column_index(column);
    if (c >= 0)
        return display_text(row, c + 1);
    const int k = d->compute_index(column);
    if (k < 0)
        return {};
    bool ok = true;
    const QVariant v = d->compute_value(*d->primary_view, row, k, &ok);
    // Computed fields use their own format, and a failed evaluation shows empty text.
    return ok ? ::display_text(v, d->computes[k].object->format) : QString();
}

ItemStatus ListStore::get_item_status(int row, int column, ListBuffer buffer) const
{
    const int s = d->slot(row, buffer);
    // Column 0 gives the row status. An invalid row or column reads as NotModified rather than
    // failing.
    if (s < 0)
        return ItemStatus::NotModified;
    if (column == 0)
        return d->data->row_status(s);
    if (column < 1 || column > d->ncols())
        return ItemStatus::NotModified;
    return d->data->column_modified(s, column - 1) ? ItemStatus::DataModified
                                                   : ItemStatus::NotModified;
}

int ListStore::set_item_status(int row, int column, ListBuffer buffer, ItemStatus status)
{
    const int s = d->slot(row, buffer);
    if (s < 0 || column < 0 || column > d->ncols())
        return -1;
    ListData &rd = d->rows();
    if (column == 0) {
        // At row level, NotModified settles the row. DataModified on a new row settles it first
        // and then marks it, and New or NewModified clears any column flags.
        switch (status) {
        case ItemStatus::NotModified:
            rd.settle(s);
            break;
        case ItemStatus::DataModified: {
            const ItemStatus was = rd.row_status(s);
            if (was == ItemStatus::New || was == ItemStatus::NewModified)
                rd.settle(s);
            rd.status[size_t(s)] = quint8(ItemStatus::DataModified);
            break;
        }
        case ItemStatus::New:
        case ItemStatus::NewModified: {
            auto it = rd.extra.find(s);
            if (it != rd.extra.end())
                it->second.modified.fill(false);
            rd.status[size_t(s)] = quint8(status);
            break;
        }
        }
    } else {
        switch (status) {
        case ItemStatus::DataModified:
            rd.mark_modified(s, column - 1);
            break;
        case ItemStatus::NotModified: {
            auto it = rd.extra.find(s);
            if (it == rd.extra.end())
                break;
            it->second.modified.clearBit(column - 1);
            // Clearing the last modified column of a DataModified row makes the row NotModified
            // too.
            if (it->second.modified.count(true) == 0
                && rd.row_status(s) == ItemStatus::DataModified)
                rd.status[size_t(s)] = quint8(ItemStatus::NotModified);
            break;
        }
        default:
            // Only DataModified and NotModified apply to a single column.
            return -1;
        }
    }
    rd.changed();
    if (buffer == ListBuffer::Primary)
        d->each([row](ListStore *st) { emit st->item_changed(row, 0); });
    return 1;
}

// The secondary keeps its own definition but must match the column count and types. It leaves any
// sharing it had and joins this data as a non-owner. It then gets a view over the shared primary,
// rebuilt computed fields, current row 1 (0 if empty) and its own reset signals.
int ListStore::share_data(ListStore *secondary)
{
    if (!secondary || secondary == this || secondary->d->data == d->data)
        return -1;
    const ListDef &sd = secondary->d->def;
    if (sd.column_count() != d->ncols())
        return -1;
    for (int c = 1; c <= d->ncols(); ++c)
        if (sd.column(c)->column.type != d->data->columns[size_t(c - 1)].type)
            return -1;
    emit secondary->about_to_reset();
    secondary->d->detach();
    secondary->d->data->stores.removeAll(secondary);
    secondary->d->data = d->data;
    d->data->stores.append(secondary);
    secondary->d->primary_view.reset(new SlotView(secondary->d.get(), &d->data->primary));
    secondary->d->computes_ready = false;
    secondary->d->current = d->data->primary.empty() ? 0 : 1;
    emit secondary->reset_done();
    emit secondary->current_row_changed(secondary->d->current);
    return 1;
}

int ListStore::share_data_off()
{
    // A store that is not sharing succeeds without change. The owner keeps its rows and sends no
    // signals itself, while a non-owner ends with fresh empty rows and current 0.
    if (d->data->stores.size() <= 1)
        return 1;
    const bool owner = d->data->stores.first() == this;
    if (!owner)
        emit about_to_reset();
    d->detach();
    if (!owner) {
        d->current = 0;
        emit reset_done();
        emit current_row_changed(0);
    }
    return 1;
}

bool ListStore::is_sharing() const { return d->data->stores.size() > 1; }

ListStore *ListStore::get_child(const QString &column)
{
    const int c = d->column_index(column);
    if (c < 0)
        return nullptr;
    const ListObject *o = d->def.column(c + 1);
    if (o->column.edit_style != EditStyle::DropDownChild)
        return nullptr;
    // Children are cached by lowercase column name and parented to this store. One whose
    // definition fails to load is deleted, and null is returned.
    const QString key = o->name.toLower();
    const auto it = d->children.find(key);
    if (it != d->children.end())
        return it->second;
    auto *child = new ListStore(this);
    if (child->set_dataobject(o->column.dddw_name) != 1) {
        delete child;
        return nullptr;
    }
    child->set_trans_object(d->trans);
    d->children[key] = child;
    return child;
}

QString ListStore::get_sqlselect() const { return d->def.select; }

int ListStore::set_sqlselect(const QString &sql)
{
    // Only the definition's select text changes. External definitions and blank text are refused.
    if (d->def.is_external() || sql.trimmed().isEmpty())
        return -1;
    d->def.select = sql;
    emit definition_changed();
    return 1;
}

// Expressions bound to this see the primary buffer.
const ExprColumns &ListStore::expr_columns() const { return *d->primary_view; }
