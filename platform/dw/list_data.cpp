/*
 * Stores a list's rows column by column in typed vectors addressed by slot number, and converts
 * values between loose input, the column's own type and the form handed to the database. ListData
 * gives out slots through new_slot, reusing the ones free_slot gave back, while the primary,
 * filtered and deleted vectors hold the order of slots. Each row's status and its RowExtra record
 * of changed columns and earlier values move together through mark_modified and settle.
 * init_columns and clear advance the generation counter through changed().
 */
#include "list_data.h"

#include <algorithm>
#include <cmath>

namespace {
// Milliseconds in a day; a DateTime cell holds the Julian day times this, plus the milliseconds
// since midnight.
constexpr qint64 ms_per_day = 86400000;
}

// Resizes only the vector that serves the column's type, plus the null flags; slots added here
// start null, so get returns null for them until put stores a value.
void ColumnCells::resize(size_t n)
{
    switch (type) {
    case HostType::String: text.resize(n); break;
    case HostType::Long:
    case HostType::Decimal:
    case HostType::Number: num.resize(n); break;
    case HostType::Date:
    case HostType::DateTime:
    case HostType::Time: when.resize(n); break;
    }
    null.resize(n, true);
}

// Rebuilds a Qt value from the typed cell, and a set null flag wins over whatever the vector
// holds. slot must lie within the size last given to resize.
QVariant ColumnCells::get(int slot) const
{
    const size_t i = size_t(slot);
    if (null[i])
        return {};
    switch (type) {
    case HostType::String: return text[i];
    case HostType::Long:
    case HostType::Decimal:
    case HostType::Number: return num[i];
    case HostType::Date: return QDate::fromJulianDay(when[i]);
    case HostType::DateTime: {
        const qint64 t = when[i];
        // Division truncates toward zero, so a time before day 0 has a negative remainder that is
        // moved into the day before: t = -1 gives day 0 and ms -1, corrected to day -1 and ms
        // 86399999, that is 23:59:59.999.
        qint64 day = t / ms_per_day;
        qint64 ms = t % ms_per_day;
        if (ms < 0) {
            ms += ms_per_day;
            --day;
        }
        return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
    }
    case HostType::Time: return QTime::fromMSecsSinceStartOfDay(int(when[i]));
    }
    // Reached only for a type value outside the enum.
    return {};
}

// Sets the null flag from the value first, then stores zero or an empty string for a null, so a
// null cell does not keep the value it held before.
void ColumnCells::put(int slot, const QVariant &value)
{
    const size_t i = size_t(slot);
    null[i] = value.isNull();
    switch (type) {
    case HostType::String: text[i] = null[i] ? QString() : value.toString(); break;
    case HostType::Long:
    case HostType::Decimal:
    case HostType::Number: num[i] = null[i] ? 0.0 : value.toDouble(); break;
    case HostType::Date: when[i] = null[i] ? 0 : value.toDate().toJulianDay(); break;
    case HostType::DateTime: {
        const QDateTime dt = value.toDateTime();
        // The inverse of get's decoding: Julian day 2 at 00:00:01 gives 2 * 86400000 + 1000 =
        // 172801000.
        when[i] = null[i] ? 0 : dt.date().toJulianDay() * ms_per_day + dt.time().msecsSinceStartOfDay();
        break;
    }
    case HostType::Time: when[i] = null[i] ? 0 : value.toTime().msecsSinceStartOfDay(); break;
    }
}

// Text for a non-text column is parsed with host_parse and the result converted again by
// recursion; other values are converted directly. A null or invalid value and blank text give null
// with ok left true, and only a value that cannot be converted sets ok false.
QVariant to_column_type(const QVariant &value, HostType type, bool *ok)
{
    if (ok)
        *ok = true;
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.typeId();
    if (id == QMetaType::QString && type != HostType::String) {
        if (value.toString().trimmed().isEmpty())
            return {};
        bool good = false;
        QVariant v = host_parse(value.toString(), type, &good);
        if (!good) {
            if (ok)
                *ok = false;
            return {};
        }
        return to_column_type(v, type, ok);
    }
    switch (type) {
    case HostType::String:
        if (id == QMetaType::Double || id == QMetaType::Float) {
            const double d = value.toDouble();
            // Whole doubles below 1e15 print without a fraction, so 42.0 becomes "42"; other
            // doubles keep 15 significant digits, so 0.1 stays "0.1".
            if (std::floor(d) == d && std::fabs(d) < 1e15)
                return QString::number(qint64(d));
            return QString::number(d, 'g', 15);
        }
        if (id == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        if (id == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return value.toString();
    case HostType::Long:
    case HostType::Decimal:
    case HostType::Number: {
        bool good = false;
        double d = value.toDouble(&good);
        // A bool that does not convert as a number counts as 1 or 0.
        if (!good && id == QMetaType::Bool) {
            d = value.toBool() ? 1 : 0;
            good = true;
        }
        if (!good) {
            if (ok)
                *ok = false;
            return {};
        }
        // Long columns round half away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        if (type == HostType::Long)
            d = std::round(d);
        return d;
    }
    case HostType::Date:
        if (id == QMetaType::QDate)
            return value;
        if (id == QMetaType::QDateTime)
            return value.toDateTime().date();
        break;
    case HostType::DateTime:
        if (id == QMetaType::QDateTime)
            return value;
        if (id == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        break;
    case HostType::Time:
        if (id == QMetaType::QTime)
            return value;
        if (id == QMetaType::QDateTime)
            return value.toDateTime().time();
        break;
    }
    // Any pairing not handled above, such as a QTime for a Date column, fails.
    if (ok)
        *ok = false;
    return {};
}

// Takes a value already in column form: Long is truncated to qint64, Decimal and Number stay
// doubles, and dates and times become ISO-style text.
QVariant to_storage(const QVariant &value, HostType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case HostType::String: return value.toString();
    case HostType::Long: return qint64(value.toDouble());
    case HostType::Decimal:
    case HostType::Number: return value.toDouble();
    case HostType::Date: return value.toDate().toString(Qt::ISODate);
    case HostType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case HostType::Time: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    }
    return value;
}

// Builds one cell set per leading column object of the definition (ListDef numbers columns from 1)
// and empties every slot list, so no rows are held afterwards.
void ListData::init_columns(const ListDef &def)
{
    const int n = def.column_count();
    columns.assign(size_t(n), ColumnCells());
    for (int i = 0; i < n; ++i) {
        const ListColumnInfo &info = def.column(i + 1)->column;
        columns[size_t(i)].type = info.type;
        columns[size_t(i)].places = info.scale;
    }
    status.clear();
    selected.clear();
    extra.clear();
    free_slots.clear();
    primary.clear();
    filtered.clear();
    deleted.clear();
    changed();
}

int ListData::new_slot()
{
    // A reused slot is wiped with null puts, clearing the number and time cells that free_slot
    // left behind; in both branches the slot starts as a New, unselected row.
    if (!free_slots.empty()) {
        const int s = free_slots.back();
        free_slots.pop_back();
        for (ColumnCells &c : columns)
            c.put(s, QVariant());
        status[size_t(s)] = quint8(ItemStatus::New);
        selected[size_t(s)] = 0;
        return s;
    }
    // A fresh slot is one past the last, which keeps every column and the status and selection
    // vectors the same length.
    const size_t n = status.size() + 1;
    for (ColumnCells &c : columns)
        c.resize(n);
    status.push_back(quint8(ItemStatus::New));
    selected.push_back(0);
    return int(n - 1);
}

// Drops the row's change record and marks every cell null; the slot keeps its place in the vectors
// until new_slot hands it out again.
void ListData::free_slot(int slot)
{
    extra.erase(slot);
    for (ColumnCells &c : columns) {
        if (c.type == HostType::String)
            c.text[size_t(slot)] = QString();
        c.null[size_t(slot)] = true;
    }
    free_slots.push_back(slot);
}

// Unlike init_columns it keeps the column types and scales and only empties the cells.
void ListData::clear()
{
    for (ColumnCells &c : columns) {
        c.text = {};
        c.num = {};
        c.when = {};
        c.null = {};
    }
    status = {};
    selected = {};
    extra.clear();
    free_slots = {};
    primary = {};
    filtered = {};
    deleted = {};
    changed();
}

std::vector<int> &ListData::buffer(ListBuffer b)
{
    switch (b) {
    case ListBuffer::Primary: return primary;
    case ListBuffer::Filter: return filtered;
    case ListBuffer::Delete: return deleted;
    }
    // Covers a value outside the enum.
    return primary;
}

const std::vector<int> &ListData::buffer(ListBuffer b) const
{
    // The const overload shares the non-const lookup; it only reads, so the cast changes nothing.
    return const_cast<ListData *>(this)->buffer(b);
}

QVariant ListData::original(int slot, int col) const
{
    const ItemStatus st = row_status(slot);
    // New rows have no value in the database, so their original is null.
    if (st == ItemStatus::New || st == ItemStatus::NewModified)
        return {};
    const auto it = extra.find(slot);
    if (it != extra.end())
        for (const auto &o : it->second.original)
            if (o.first == col)
                return o.second;
    // A column with no recorded earlier value was never changed, so its current value is the
    // original.
    return value(slot, col);
}

bool ListData::column_modified(int slot, int col) const
{
    const auto it = extra.find(slot);
    // A row without a change record has no modified column.
    return it != extra.end() && it->second.modified.testBit(col);
}

void ListData::mark_modified(int slot, int col)
{
    auto it = extra.find(slot);
    if (it == extra.end()) {
        RowExtra x;
        // The change record is created on first use, sized to the current column count.
        x.modified.resize(column_count());
        it = extra.emplace(slot, std::move(x)).first;
    }
    RowExtra &x = it->second;
    const ItemStatus st = row_status(slot);
    // An original is recorded only at a column's first change and only for a row that came from
    // the database; New rows have none, and later changes keep the first original.
    if (!x.modified.testBit(col) && (st == ItemStatus::NotModified || st == ItemStatus::DataModified)) {
        // The column's value until now is what the database holds.
        auto o = std::find_if(x.original.begin(), x.original.end(),
                              [col](const std::pair<int, QVariant> &p) { return p.first == col; });
        // Replaces an existing entry for the column instead of adding a second one.
        if (o == x.original.end())
            x.original.emplace_back(col, value(slot, col));
        else
            o->second = value(slot, col);
    }
    x.modified.setBit(col);
    // Status moves from NotModified to DataModified and from New to NewModified; rows already
    // modified keep theirs.
    quint8 &status_ref = status[size_t(slot)];
    if (status_ref == quint8(ItemStatus::NotModified))
        status_ref = quint8(ItemStatus::DataModified);
    else if (status_ref == quint8(ItemStatus::New))
        status_ref = quint8(ItemStatus::NewModified);
}

// Text and numbers are read straight from the typed vectors: Long truncates toward zero and
// Decimal is rounded to scale. Date, DateTime and Time go through get and to_storage to become ISO
// text.
QVariant ListData::storage_value(int slot, int col, int scale) const
{
    const ColumnCells &c = columns[size_t(col)];
    const size_t i = size_t(slot);
    if (c.null[i])
        return {};
    switch (c.type) {
    case HostType::String: return c.text[i];
    case HostType::Long: return qint64(c.num[i]);
    case HostType::Decimal: return round_half_up(c.num[i], scale);
    case HostType::Number: return c.num[i];
    default: return to_storage(c.get(slot), c.type);
    }
}

// Afterwards original() returns the current value and column_modified is false for every column of
// the row.
void ListData::settle(int slot)
{
    extra.erase(slot);
    status[size_t(slot)] = quint8(ItemStatus::NotModified);
}
