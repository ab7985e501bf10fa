/*
 * Gives screen readers a view of the list grid: a table interface whose children (corner, headers,
 * cells) are made on demand, and an object that reports changes to the rows the list highlights.
 * install_list_accessibility registers a factory once; Qt then asks it for each QTableView's
 * interface, and it answers only for a ListGridView. GridAccessible numbers its children as Qt
 * numbers a table's and caches their registered ids by number, deleting them when rows or columns
 * change. A row counts as selected when the store highlights it (ListStore::is_selected, 1-based)
 * or the view's own selection model holds it. tell_highlight_changes attaches a HighlightTeller
 * that snapshots the highlight at an event's first change and posts a single comparison to the
 * event loop.
 */
#include "list_accessible.h"

#include "list_model.h"
#include "list_store.h"
#include "list_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QWindow>

#include <vector>

namespace {

QWindow *window_of(const QWidget *w)
{
    const QWidget *top = w ? w->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

// A row the list highlights (its select-row, every row at once included): a screen reader
// hears it as selected. The grid paints the highlight itself; its own selection stays empty.
bool highlighted(const QTableView *view, int row)
{
    const auto *model = view ? qobject_cast<const ListModel *>(view->model()) : nullptr;
    // is_selected counts rows from 1, hence row + 1; without a ListModel or a store, no row is
    // highlighted.
    return model && model->store() && model->store()->is_selected(row + 1);
}

// What every part of the table shares: its view, its table, no children of its own.
class PartAccessible : public QAccessibleInterface {
public:
    // Parts keep only a guarded pointer to the view; the view does not own them, QAccessible does
    // once they are registered.
    explicit PartAccessible(QTableView *view) : m_view(view) {}

    QTableView *view() const { return m_view; }

    // A part stands for no QObject of its own, so Qt cannot look it up by object.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return window_of(m_view); }
    QAccessibleInterface *parent() const override
    {
        // Queried through Qt, which returns the grid's GridAccessible from this file's factory.
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    // Goes null when the view is destroyed, which is why every part checks it before use.
    QPointer<QTableView> m_view;
};

// A column's header, a row's header (the grid shows none), or the corner between them
// (section -1).
class HeaderAccessible : public PartAccessible {
public:
    HeaderAccessible(QTableView *view, Qt::Orientation orientation, int section)
        : PartAccessible(view), m_orientation(orientation), m_section(section)
    {
    }

    Qt::Orientation orientation() const { return m_orientation; }
    int section() const { return m_section; }

    bool isValid() const override { return m_view && m_view->model(); }
    QString text(QAccessible::Text t) const override
    {
        // Only the Name text is given, and only for a real section; the corner has none.
        if (t != QAccessible::Name || m_section < 0 || !isValid())
            return {};
        return m_view->model()->headerData(m_section, m_orientation).toString();
    }
    QAccessible::Role role() const override
    {
        // The corner between the headers is a plain pane, not a header.
        if (m_section < 0)
            return QAccessible::Pane;
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QRect r = rect();
        // A hidden section has an empty rect and is invisible. Otherwise it is visible only where
        // it meets the header's viewport, both compared in global coordinates.
        s.invisible = r.isEmpty();
        if (!s.invisible) {
            // rect() is non-empty only when isValid() held, so m_view is set by the time header()
            // is reached.
            const QWidget *shown = header()->viewport();
            s.invisible = !QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()).intersects(r);
        }
        return s;
    }
    // Where the header shows the section: scrolled with the rows.
    QRect rect() const override
    {
        const QHeaderView *h = isValid() && m_section >= 0 ? header() : nullptr;
        if (!h || !h->isVisible() || h->isSectionHidden(m_section))
            return {};
        const QPoint origin = h->viewport()->mapToGlobal(QPoint(0, 0));
        // The section's position within the viewport, after scrolling; it may lie outside, and
        // state() then reports the part invisible.
        const int at = h->sectionViewportPosition(m_section);
        const int size = h->sectionSize(m_section);
        return m_orientation == Qt::Horizontal
                   ? QRect(origin.x() + at, origin.y(), size, h->viewport()->height())
                   : QRect(origin.x(), origin.y() + at, h->viewport()->width(), size);
    }
    void *interface_cast(QAccessible::InterfaceType) override { return nullptr; }

private:
    QHeaderView *header() const
    {
        return m_orientation == Qt::Horizontal ? m_view->horizontalHeader() : m_view->verticalHeader();
    }

    Qt::Orientation m_orientation;
    int m_section;
};

// A cell: the text it shows, where it shows it, and its headers.
class CellAccessible : public PartAccessible, public QAccessibleTableCellInterface {
public:
    CellAccessible(QTableView *view, const QModelIndex &index) : PartAccessible(view), m_index(index) {}

    bool isValid() const override { return m_view && m_index.isValid(); }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString text = m_index.data(Qt::AccessibleTextRole).toString();
            // The model's accessible text is preferred, and the displayed text is used when that
            // is empty.
            return text.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : text;
        }
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // A cell scrolled out of the view's global rectangle is reported invisible.
        s.invisible = !QRect(m_view->mapToGlobal(QPoint(0, 0)), m_view->size()).intersects(rect());
        const QItemSelectionModel *selection = m_view->selectionModel();
        // Selected when the store highlights its row or the view's own selection holds the cell.
        s.selected = highlighted(m_view, m_index.row()) || (selection && selection->isSelected(m_index));
        s.focused = selection && selection->currentIndex() == m_index;
        const QVariant check = m_index.data(Qt::CheckStateRole);
        s.checked = check.toInt() == Qt::Checked;
        const Qt::ItemFlags flags = m_index.flags();
        // Checkable only when the flag is set and the model also gives a check state.
        s.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
        s.selectable = s.focusable = bool(flags & Qt::ItemIsSelectable);
        s.editable = bool(flags & Qt::ItemIsEditable);
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_view->visualRect(m_index);
        // visualRect gives viewport coordinates; they are moved to global ones, and a null rect
        // stays empty.
        return r.isNull() ? QRect() : QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QAccessibleInterface *t = table();
        // The column header is the grid's child column + 1: 1 for column 0.
        QAccessibleInterface *head = t && isValid() ? t->child(m_index.column() + 1) : nullptr;
        return head ? QList<QAccessibleInterface *>{head} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        QAccessibleInterface *t = table();
        const int columns = isValid() ? m_index.model()->columnCount() : 0;
        // The row header is child (row + 1) × (columns + 1): with 3 columns, row 0's header is
        // child 4.
        QAccessibleInterface *head = t && isValid() ? t->child((m_index.row() + 1) * (columns + 1)) : nullptr;
        return head ? QList<QAccessibleInterface *>{head} : QList<QAccessibleInterface *>{};
    }
    int columnIndex() const override { return m_index.column(); }
    int rowIndex() const override { return m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The table is the parent: the grid's interface.
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Persistent, so the index follows rows that move and turns invalid when its row is removed.
    QPersistentModelIndex m_index;
};

// The grid: children numbered as Qt numbers a table's (the corner 0, the column headers
// 1…columns, then for each row its header and its cells), made when first asked for.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView *view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The cached children are deleted with the grid.
    ~GridAccessible() override { drop_children(); }

    QTableView *view() const { return static_cast<QTableView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // One extra row for the column headers and one extra column for the row headers: 2 rows × 3
    // columns give 3 × 4 = 12 children.
    int childCount() const override { return model() ? (rows() + 1) * (columns() + 1) : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (!model() || index < 0 || index >= childCount())
            return nullptr;
        // Decoding with 3 columns: index 6 is row 0, column 1 (a cell); index 2 is row -1, column
        // 1 (a column header); index 0 is the corner.
        const int row = index / (columns() + 1) - 1;
        const int column = index % (columns() + 1) - 1;
        if (const auto known = m_children.constFind(index); known != m_children.constEnd()) {
            // A cell made before the rows changed (without word of it while no screen reader
            // listens) may stand elsewhere now, or nowhere: it is made afresh.
            QAccessibleInterface *iface = QAccessible::accessibleInterface(*known);
            const auto *cell = dynamic_cast<const CellAccessible *>(iface);
            // A cached header is reused as it stands; a cached cell only while it is still valid
            // and at the row and column its number decodes to.
            if (iface && (!cell || (cell->isValid() && cell->rowIndex() == row && cell->columnIndex() == column)))
                return iface;
            const QAccessible::Id stale = *known;
            // The entry is dropped first; the id is deleted only if its interface still exists,
            // since it may have been deleted already.
            m_children.remove(index);
            if (iface)
                QAccessible::deleteAccessibleInterface(stale);
        }
        QAccessibleInterface *iface = nullptr;
        if (row < 0)
            iface = new HeaderAccessible(view(), Qt::Horizontal, column);
        else if (column < 0)
            iface = new HeaderAccessible(view(), Qt::Vertical, row);
        else
            iface = new CellAccessible(view(), index_at(row, column));
        // Once registered, the interface is owned by QAccessible and found again through its id.
        m_children.insert(index, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *cell = dynamic_cast<const CellAccessible *>(child))
            return cell->view() == view() && cell->isValid() ? logical(cell->rowIndex(), cell->columnIndex())
                                                             : -1;
        if (const auto *head = dynamic_cast<const HeaderAccessible *>(child)) {
            if (head->view() != view())
                return -1;
            if (head->section() < 0)
                return 0;
            // A column header's number is section + 1; a row header's is (section + 1) × (columns
            // + 1), matching child().
            return head->orientation() == Qt::Horizontal ? head->section() + 1
                                                         : (head->section() + 1) * (columns() + 1);
        }
        return -1;
    }
    // A point on the header finds the column's header, one on the rows the cell.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!model())
            return nullptr;
        const QPoint at(x, y);
        // The header is hit-tested first; only a point outside it is looked for among the rows.
        if (const QHeaderView *h = view()->horizontalHeader(); h && h->isVisible()) {
            const QPoint p = h->viewport()->mapFromGlobal(at);
            if (h->viewport()->rect().contains(p)) {
                // logicalIndexAt turns the viewport position into a section, scrolling and moved
                // sections taken into account.
                const int section = h->logicalIndexAt(p.x());
                return section >= 0 ? child(section + 1) : nullptr;
            }
        }
        const QPoint p = view()->viewport()->mapFromGlobal(at);
        if (!view()->viewport()->rect().contains(p))
            return nullptr;
        const QModelIndex index = view()->indexAt(p);
        return index.isValid() ? child(logical(index.row(), index.column())) : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rows() || column >= columns())
            return nullptr;
        return child(logical(row, column));
    }
    int selectedCellCount() const override { return int(selected_cells().size()); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> out;
        for (const QModelIndex &i : selected_cells())
            out << child(logical(i.row(), i.column()));
        return out;
    }
    QList<int> selectedColumns() const override
    {
        QList<int> out;
        if (selection())
            for (const QModelIndex &i : selection()->selectedColumns())
                out << i.column();
        return out;
    }
    QList<int> selectedRows() const override
    {
        QList<int> out;
        // Every row is tested, so highlighted rows count as selected rows together with the view's
        // own.
        for (int row = 0; row < rows(); ++row)
            if (isRowSelected(row))
                out << row;
        return out;
    }
    bool isColumnSelected(int column) const override
    {
        return selection() && selection()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return highlighted(view(), row) || (selection() && selection()->isRowSelected(row, view()->rootIndex()));
    }
    bool selectRow(int row) override
    {
        // Acts on the view's selection model, not the store's highlight.
        return select(index_at(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool selectColumn(int column) override
    {
        return select(index_at(0, column), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override
    {
        return select(index_at(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override
    {
        return select(index_at(0, column), QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    }
    // Rows or columns came or went: the children are made afresh when next asked for.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // DataChanged keeps the cells where they were, so the cache is kept for it; any other
        // change drops the cached children.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            drop_children();
    }

private:
    QAbstractItemModel *model() const { return view() ? view()->model() : nullptr; }
    QItemSelectionModel *selection() const { return view() ? view()->selectionModel() : nullptr; }
    int columns() const { return model() ? model()->columnCount(view()->rootIndex()) : 0; }
    int rows() const { return model() ? model()->rowCount(view()->rootIndex()) : 0; }
    // The inverse of the decoding in child(): cell (0, 1) with 3 columns is 1 × 4 + 2 = 6.
    int logical(int row, int column) const { return (row + 1) * (columns() + 1) + column + 1; }
    // The cells of the highlighted rows, and any the view's own selection holds besides.
    QModelIndexList selected_cells() const
    {
        QModelIndexList out;
        for (int row = 0; row < rows(); ++row)
            if (highlighted(view(), row))
                for (int column = 0; column < columns(); ++column)
                    out << index_at(row, column);
        // Cells in highlighted rows were already added above, so the view's own selection adds
        // only the others, counting no cell twice.
        if (selection())
            for (const QModelIndex &i : selection()->selectedIndexes())
                if (!highlighted(view(), i.row()))
                    out << i;
        return out;
    }
    QModelIndex index_at(int row, int column) const
    {
        return model() ? model()->index(row, column, view()->rootIndex()) : QModelIndex();
    }
    bool select(const QModelIndex &index, QItemSelectionModel::SelectionFlags how)
    {
        // Refused when the view allows no selection or the index lies outside the model.
        if (!index.isValid() || !selection() || view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        selection()->select(index, how);
        return true;
    }
    void drop_children()
    {
        // The hash is copied and cleared before the deletes, so m_children no longer holds any id
        // while it is being deleted.
        const auto ids = m_children;
        m_children.clear();
        for (QAccessible::Id id : ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Mutable because child(), a const method, fills the cache.
    mutable QHash<int, QAccessible::Id> m_children;
};

// Gathers the highlight changes of one event and tells them when it is done: the highlight
// as it stood before the event's first change, against the highlight after it.
class HighlightTeller : public QObject {
public:
    // A child of the grid, so it goes when the grid goes.
    HighlightTeller(QTableView *grid, ListStore *store) : QObject(grid), m_grid(grid), m_store(store)
    {
        connect(store, &ListStore::selection_about_to_change, this, &HighlightTeller::about_to_change);
        // Rows that came, went or were read anew (a sort among them) are told of as such by
        // the view itself; a row's number from before stands for another record after it.
        for (auto rows_changed : {&ListStore::rows_inserted, &ListStore::rows_removed})
            connect(store, rows_changed, this, [this] { forget(); });
        connect(store, &ListStore::reset_done, this, [this] { forget(); });
    }

private:
    void about_to_change()
    {
        // Nothing to tell while no screen reader listens.
        if (!QAccessible::isActive())
            return;
        // Only the first change of an event takes the snapshot; later changes before tell() runs
        // leave it alone.
        if (!m_known) {
            m_known = true;
            m_before = highlight();
        }
        if (!m_posted) {
            m_posted = true;
            // Queued, so tell() runs once, after every change of the current event has happened.
            QMetaObject::invokeMethod(this, [this] { tell(); }, Qt::QueuedConnection);
        }
    }

    std::vector<bool> highlight() const
    {
        // Entry r is row r + 1.
        std::vector<bool> rows(size_t(m_store->row_count()));
        for (size_t r = 0; r < rows.size(); ++r)
            rows[r] = m_store->is_selected(int(r) + 1);
        return rows;
    }

    void forget()
    {
        m_known = false;
        m_before.clear();
    }

    void tell()
    {
        m_posted = false;
        // A snapshot dropped in between by forget(), a reader gone, or a hidden or model-less grid
        // ends the round without telling.
        if (!m_known || !QAccessible::isActive() || !m_grid->isVisible() || !m_grid->model()) {
            forget();
            return;
        }
        const std::vector<bool> after = highlight();
        int first_added = 0, first_removed = 0, added = 0, removed = 0;
        // Only rows present both before and after are compared.
        for (size_t r = 0; r < after.size() && r < m_before.size(); ++r) {
            if (after[r] == m_before[r])
                continue;
            // Before {0,1,0,0} and after {1,0,1,0} give added 2 with first row 1, and removed 1
            // with first row 2. Rows 1 and 2 are told, and SelectionWithin follows because added
            // is over 1.
            if (after[r] && added++ == 0)
                first_added = int(r) + 1;
            else if (!after[r] && removed++ == 0)
                first_removed = int(r) + 1;
        }
        // The snapshot is cleared before telling, so the next change starts a new round.
        forget();
        // The first row added and the first removed, as a table view tells a change of its own
        // selection; where more changed either way, the selection within the table changed too
        // (a bridge that hears that word reads the table's selection anew).
        if (added > 0)
            tell_row(first_added, true);
        if (removed > 0)
            tell_row(first_removed, false);
        if (added > 1 || removed > 1) {
            QAccessibleEvent within(m_grid, QAccessible::SelectionWithin);
            QAccessible::updateAccessibility(&within);
        }
    }

    // The row's first cell, numbered as the grid's children are.
    void tell_row(int row, bool added)
    {
        QAccessibleEvent event(m_grid, added ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        // The row is 1-based, so row × (columns + 1) + 1 is the grid's child number for the row's
        // first cell, as in logical(row − 1, 0).
        event.setChild(row * (m_grid->model()->columnCount() + 1) + 1);
        QAccessible::updateAccessibility(&event);
    }

    QTableView *m_grid;
    ListStore *m_store;
    std::vector<bool> m_before;   // each row highlighted before this event, while m_known
    // Whether m_before holds a snapshot for the current round.
    bool m_known = false;
    // Whether a tell() is already queued, so one round posts it once.
    bool m_posted = false;
};

// Returning null leaves every other class to Qt's own factories.
QAccessibleInterface *grid_accessible(const QString &class_name, QObject *object)
{
    // The grid's class declares no meta-object of its own: it answers as a QTableView.
    if (class_name == QLatin1String("QTableView"))
        if (auto *grid = dynamic_cast<ListGridView *>(object))
            return new GridAccessible(grid);
    return nullptr;
}

} // namespace

void tell_highlight_changes(QTableView *grid, ListStore *store)
{
    // Owned by the grid through its QObject parent, so the result needs no keeping.
    new HighlightTeller(grid, store);
}

void install_list_accessibility()
{
    // A function-local static runs its initializer once, so the factory is installed only once
    // however often this is called.
    static const bool installed = (QAccessible::installFactory(grid_accessible), true);
    Q_UNUSED(installed);
}
