/*
 * Presents a ListStore as a Qt table model: each model column is one field that ListGeometry lists
 * for the definition, and model row r is store row r + 1. rebuild caches the field objects, their
 * names and their store column numbers, and it runs between the begin and end of a reset so views
 * read the new definition. Store signals are turned into Qt insert, remove, reset and dataChanged
 * notifications. When the definition has computed fields, any row change refreshes the whole
 * table. setData writes nothing itself: it hands the value as text to m_edit and returns that
 * handler's result.
 */
#include "list_model.h"

#include "list_store.h"

#include <QApplication>
#include <QPalette>

ListModel::ListModel(ListStore *store, QObject *parent) : QAbstractTableModel(parent), m_store(store)
{
    // The cache is filled before the signals are connected, so the model has its columns from
    // construction on.
    rebuild();
    connect(store, &ListStore::about_to_reset, this, [this] {
        // m_in_reset spans about_to_reset to reset_done, so any definition_changed signal in
        // between is ignored; the reset's own rebuild covers it.
        m_in_reset = true;
        beginResetModel();
    });
    connect(store, &ListStore::reset_done, this, [this] {
        // The definition may have been replaced with the rows: read it before the views do.
        rebuild();
        endResetModel();
        m_in_reset = false;
    });
    connect(store, &ListStore::rows_about_to_be_inserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first - 1, last - 1); });
    connect(store, &ListStore::rows_inserted, this, [this] {
        endInsertRows();
        if (m_has_computes)
            refresh_all();
    });
    connect(store, &ListStore::rows_about_to_be_removed, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first - 1, last - 1); });
    connect(store, &ListStore::rows_removed, this, [this] {
        endRemoveRows();
        if (m_has_computes)
            refresh_all();
    });
    connect(store, &ListStore::item_changed, this, [this](int row, int) {
        // A computed field may add up every row.
        if (m_has_computes || row < 1 || row > rowCount())
            refresh_all();
        else if (columnCount() > 0)
            emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
    });
    connect(store, &ListStore::selection_changed, this,
            [this] { refresh_all({Qt::BackgroundRole, Qt::ForegroundRole}); });
    connect(store, &ListStore::definition_changed, this, [this] {
        if (m_in_reset)
            return;
        const ListGeometry geo(m_store->definition());
        // If the fields have the same names in the same order, indexes and open editors are kept
        // and only data and headers are refreshed. If columns were added, removed or reordered,
        // the model needs a full reset.
        if (same_fields(geo.fields())) {
            rebuild();
            refresh_all();
            if (columnCount() > 0)
                emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        } else {
            beginResetModel();
            rebuild();
            endResetModel();
        }
        emit layout_changed();
    });
}

void ListModel::set_zoom(int percent)
{
    // Zero or negative values and an unchanged zoom are ignored. Only the font depends on the
    // zoom.
    if (percent <= 0 || percent == m_zoom)
        return;
    m_zoom = percent;
    refresh_all({Qt::FontRole});
}

bool ListModel::same_fields(const QVector<int> &a) const
{
    // Names are compared position by position, so a different count or order never matches.
    if (!m_store || a.size() != m_names.size())
        return false;
    const ListDef &def = m_store->definition();
    for (int i = 0; i < a.size(); ++i)
        if (def.objects[a[i]].name != m_names[i])
            return false;
    return true;
}

void ListModel::rebuild()
{
    m_fields.clear();
    m_numbers.clear();
    m_names.clear();
    m_has_computes = false;
    if (!m_store)
        return;
    const ListDef &def = m_store->definition();
    m_geo = ListGeometry(def);
    for (int i : m_geo.fields()) {
        const ListObject *o = &def.objects[i];
        m_fields.append(o);
        m_names.append(o->name);
        // Fields that are not columns get number 0, which section_of(int) never matches.
        m_numbers.append(o->is_column() ? def.column_number(o->name) : 0);
    }
    m_has_computes = !def.computes().isEmpty();
}

void ListModel::refresh_all(const QVector<int> &roles)
{
    // An empty model sends no signal, since index(0, 0) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), roles);
}

const ListObject *ListModel::field(int section) const
{
    return section >= 0 && section < m_fields.size() ? m_fields[section] : nullptr;
}

int ListModel::column_number(int section) const
{
    return section >= 0 && section < m_numbers.size() ? m_numbers[section] : 0;
}

int ListModel::section_of(int column_number) const
{
    // Numbers of 0 or less give -1 without a search, as does a number that is absent.
    return column_number > 0 ? int(m_numbers.indexOf(column_number)) : -1;
}

int ListModel::section_of(const QString &name) const
{
    // The match ignores case, and the first one wins.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ListModel::editable(int section) const
{
    const ListObject *o = field(section);
    return m_store && o && o->is_column() && o->column.tab_order > 0
           && !m_store->definition().read_only;
}

QString ListModel::edit_text(int row, int column) const
{
    if (!m_store)
        return {};
    // A null value gives an empty string. Date and time columns use fixed formats, and an unknown
    // column is treated as a string.
    const QVariant v = m_store->get_item(row, column);
    if (v.isNull())
        return {};
    const ListObject *o = m_store->definition().column(column);
    switch (o ? o->column.type : HostType::String) {
    case HostType::Date: return host_string(v, QStringLiteral("yyyy-mm-dd"));
    case HostType::DateTime: return host_string(v, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    case HostType::Time: return host_string(v, QStringLiteral("hh:mm:ss"));
    default: return host_string(v);
    }
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_store ? 0 : m_store->row_count();
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    const ListObject *o = field(index.column());
    if (!m_store || !o || !index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row() + 1;
    // A check-box column shows no text: its state comes through CheckStateRole, and its accessible
    // text is one of two fixed words.
    const bool check = o->is_column() && o->column.edit_style == EditStyle::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(m_store->display_text(row, o->name));
    case Qt::AccessibleTextRole:
        if (check)
            return m_store->get_item_string(row, o->name) == o->column.checkbox_on
                       ? QStringLiteral("是") : QStringLiteral("否");
        return m_store->display_text(row, o->name);
    case Qt::EditRole:
        return o->is_column() ? edit_text(row, m_numbers[index.column()]) : QVariant();
    case Qt::CheckStateRole:
        if (!check)
            return {};
        // Only an exact match of checkbox_on is Checked. Any other value, including an empty one,
        // is Unchecked.
        return m_store->get_item_string(row, o->name) == o->column.checkbox_on ? Qt::Checked
                                                                               : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Alignment 1 is right, 2 is centred and anything else is left; the text is always centred
        // vertically.
        return int((o->alignment == 1 ? Qt::AlignRight
                    : o->alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole:
        // The zoom percent becomes a factor: 150 gives 1.5.
        return list_font(m_store->definition(), o, m_zoom / 100.0);
    case Qt::BackgroundRole:
        // The colours come from the application palette's active group, so selected rows look the
        // same whether or not the view has focus.
        if (m_store->is_selected(row))
            return QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
        return {};
    case Qt::ForegroundRole:
        if (m_store->is_selected(row))
            return QApplication::palette().brush(QPalette::Active, QPalette::HighlightedText);
        return {};
    default:
        return {};
    }
}

bool ListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const ListObject *o = field(index.column());
    // The edit is refused for a field that is not a column, a field that is not editable, or when
    // no edit handler is set.
    if (!o || !o->is_column() || !editable(index.column()) || !m_edit)
        return false;
    const int row = index.row() + 1;
    const int column = m_numbers[index.column()];
    if (role == Qt::CheckStateRole) {
        // The check state becomes the column's on or off string; anything but Qt::Checked counts
        // as off.
        const bool on = value.toInt() == Qt::Checked;
        return m_edit(row, column, on ? o->column.checkbox_on : o->column.checkbox_off);
    }
    if (role != Qt::EditRole)
        return false;
    return m_edit(row, column, value.toString());
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    const ListObject *o = field(index.column());
    if (!o)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index.column()))
        f |= o->column.edit_style == EditStyle::CheckBox ? Qt::ItemIsUserCheckable
                                                         : Qt::ItemIsEditable;
    return f;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return header_text(section);
}

QString ListModel::header_text(int section) const
{
    const ListObject *o = field(section);
    if (!o || !m_store)
        return {};
    const ListDef &def = m_store->definition();
    // The first choice is a text object named after the field plus "_t", such as "amount_t" over
    // "amount".
    const ListObject *named = def.object(o->name + QStringLiteral("_t"));
    if (named && named->kind == ListObjectKind::Text)
        return named->text;
    // A header text named otherwise (`t_2` over the balance `compute_3`): the one standing
    // over the column, unless it is another column's own.
    const ListObject *best = nullptr;
    int best_overlap = 0;
    for (const ListObject &t : def.objects) {
        if (t.kind != ListObjectKind::Text || t.band != ListBand::Header || !t.visible)
            continue;
        // Texts named after another field of this model are skipped, so one column never borrows
        // another column's header.
        if (t.name.endsWith(QLatin1String("_t"), Qt::CaseInsensitive)
            && section_of(t.name.chopped(2)) >= 0)
            continue;
        // The overlap is measured horizontally in layout units, and the widest one wins. A field
        // at x 100 of width 80 and a text at x 150 of width 100 overlap by min(180, 250) -
        // max(100, 150) = 30. A result of zero or less never counts.
        const int overlap = qMin(o->x + o->width, t.x + t.width) - qMax(o->x, t.x);
        if (overlap > best_overlap) {
            best = &t;
            best_overlap = overlap;
        }
    }
    return best ? best->text : QString();
}
