// Filter, sort and find of a list store: the expression language applied to its rows.

#include "list_data.h"
#include "text_order.h"

#include <algorithm>

namespace {

// Splits "a A, f(b, c) D" at the commas that stand outside parentheses and quotes.
QStringList split_top_level(const QString &text)
{
    // Tracks parenthesis depth and the quote that opened the current string. Only a comma at depth
    // zero outside a string ends a part. Parts are not trimmed: "a A, f(b, c) D" gives "a A" and "
    // f(b, c) D".
    QStringList parts;
    int depth = 0;
    QChar quote;
    int from = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char('(')) {
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            --depth;
        } else if (ch == QLatin1Char(',') && depth == 0) {
            parts << text.mid(from, i - from);
            from = i + 1;
        }
    }
    // The tail is always added, so empty text gives one empty part, which callers skip.
    parts << text.mid(from);
    return parts;
}

// column is the 0-based index when the name resolves to a column; expr is used only while column
// is -1.
struct SortKey {
    bool descending = false;
    int column = -1;                       // a plain column: read straight from its cells
    std::shared_ptr<Expression> expr;      // otherwise
};

// Blank criteria give no keys and true. A part that neither names a column nor parses and binds
// makes it return false, with the earlier keys still in the vector.
bool parse_sort(const QString &criteria, const ListStore::Private *p, QVector<SortKey> *keys,
                QString *error)
{
    keys->clear();
    if (criteria.trimmed().isEmpty())
        return true;
    for (QString part : split_top_level(criteria)) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        SortKey k;
        // The last word counts as a direction only when it is A or D. "f(b, c) D" gives "f(b, c)"
        // descending, while "a + b" is kept whole as an ascending expression.
        const int blank = part.lastIndexOf(QLatin1Char(' '));
        if (blank > 0) {
            const QString dir = part.mid(blank + 1).trimmed();
            if (dir.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0
                || dir.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) {
                k.descending = dir.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
                part = part.left(blank).trimmed();
            }
        }
        k.column = p->column_index(part);
        if (k.column < 0) {
            k.expr = Expression::parse(part, error);
            if (!k.expr || !k.expr->bind(*p->primary_view, error))
                return false;
        }
        keys->append(k);
    }
    return true;
}

// One sort key's values for every row, typed where it can be, so that comparing two
// rows does not go through QVariant.
struct KeyValues {
    // Indexed by position in the slot list, not by slot. Only the vector matching kind is filled,
    // and null is checked before any value.
    bool descending = false;
    enum Kind { Num, When, Text, Var } kind = Var;
    std::vector<double> num;
    std::vector<qint64> when;
    std::vector<QByteArray> text_key;         // the text order, built once per sort
    std::vector<QVariant> var;
    std::vector<bool> null;

    int compare(size_t a, size_t b) const
    {
        // The sort flips the sign for descending keys, so NULLs come first only in ascending
        // order. Two NULLs tie and the next key decides.
        if (null[a] || null[b])
            return int(null[b]) - int(null[a]);   // NULL first
        switch (kind) {
        case Num: return num[a] < num[b] ? -1 : (num[b] < num[a] ? 1 : 0);
        case When: return when[a] < when[b] ? -1 : (when[b] < when[a] ? 1 : 0);
        // Texts the collation cannot tell apart keep their order, as equal ones do.
        case Text: return text_key[a].compare(text_key[b]);
        case Var: return expr_compare(var[a], var[b]);
        }
        return 0;
    }
};

KeyValues key_values(const SortKey &k, const ListStore::Private *p, const std::vector<int> &slot_list,
                     bool *ok)
{
    KeyValues kv;
    kv.descending = k.descending;
    const size_t n = slot_list.size();
    kv.null.resize(n);
    if (k.column >= 0) {
        const ColumnCells &c = p->data->columns[size_t(k.column)];
        switch (c.type) {
        case HostType::String:
            kv.kind = KeyValues::Text;
            kv.text_key.reserve(n);
            for (size_t i = 0; i < n; ++i)
                kv.text_key.push_back(text_sort_key(c.text[size_t(slot_list[i])]));
            break;
        case HostType::Long:
        case HostType::Decimal:
        case HostType::Number:
            kv.kind = KeyValues::Num;
            kv.num.resize(n);
            for (size_t i = 0; i < n; ++i)
                kv.num[i] = c.num[size_t(slot_list[i])];
            break;
        default:
            kv.kind = KeyValues::When;
            kv.when.resize(n);
            for (size_t i = 0; i < n; ++i)
                kv.when[i] = c.when[size_t(slot_list[i])];
            break;
        }
        for (size_t i = 0; i < n; ++i)
            kv.null[i] = c.null[size_t(slot_list[i])];
        return kv;
    }
    // Numbers (the usual case) go straight into `num`; the first other value moves every
    // key into `var`.
    kv.kind = KeyValues::Num;
    kv.num.resize(n);
    for (size_t i = 0; i < n; ++i) {
        bool good = true;
        // Evaluated by row number through the primary view, so slot_list must be that view's list
        // in its current order; apply_sort passes data->primary.
        QVariant v = k.expr->evaluate(*p->primary_view, int(i) + 1, &good);
        if (!good) {
            *ok = false;
            return kv;
        }
        kv.null[i] = v.isNull();
        if (kv.kind == KeyValues::Num && !kv.null[i]) {
            if (v.typeId() == QMetaType::Double) {
                kv.num[i] = v.toDouble();
                continue;
            }
            // The first non-NULL result that is not a double switches the kind for good. Results
            // 2.0, NULL, "x" give var 2.0, then an empty QVariant that its null flag keeps from
            // being compared, then "x".
            kv.kind = KeyValues::Var;
            kv.var.resize(n);
            for (size_t j = 0; j < i; ++j)
                if (!kv.null[j])
                    kv.var[j] = kv.num[j];
            kv.num.clear();
        }
        if (kv.kind == KeyValues::Var)
            kv.var[i] = std::move(v);
    }
    return kv;
}

} // namespace

// Blank criteria leave the rows untouched. Key values are gathered once per row before sorting, so
// expressions are not rerun for each comparison. The permutation is applied to data->primary,
// which every sharing store sees.
bool ListStore::Private::apply_sort(QString *error)
{
    QVector<SortKey> keys;
    if (!parse_sort(sort_text, this, &keys, error))
        return false;
    if (keys.isEmpty())
        return true;
    std::vector<int> &rows = data->primary;
    bool ok = true;
    std::vector<KeyValues> values;
    for (const SortKey &k : keys) {
        values.push_back(key_values(k, this, rows, &ok));
        if (!ok) {
            if (error)
                *error = QStringLiteral("sort expression failed");
            return false;
        }
    }
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The first key that differs decides. Full ties return false, so stable_sort keeps such rows
    // in their earlier order.
    std::stable_sort(order.begin(), order.end(), [&values](size_t a, size_t b) {
        for (const KeyValues &kv : values) {
            const int c = kv.compare(a, b);
            if (c != 0)
                return kv.descending ? c > 0 : c < 0;
        }
        return false;
    });
    // Rows [7, 3, 9] with order [2, 0, 1] become [9, 7, 3].
    std::vector<int> sorted(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = rows[order[i]];
    rows.swap(sorted);
    data->changed();
    return true;
}

// Rows of primary and filtered are tested together, so rows filtered out earlier can come back.
// Passing rows keep primary-first order, and any failure returns before either buffer changes.
bool ListStore::Private::apply_filter()
{
    std::vector<int> all;
    all.reserve(data->primary.size() + data->filtered.size());
    all.insert(all.end(), data->primary.begin(), data->primary.end());
    all.insert(all.end(), data->filtered.begin(), data->filtered.end());
    std::vector<int> keep, out;
    keep.reserve(all.size());
    if (filter_text.trimmed().isEmpty()) {
        keep.swap(all);
    } else {
        std::shared_ptr<Expression> e = Expression::parse(filter_text);
        // A view of its own: aggregates in a filter run over every row, shown or not.
        SlotView view(this, &all, (quint64(1) << 63) | ++data->generation);
        if (!e || !e->bind(view))
            return false;
        for (int i = 1; i <= int(all.size()); ++i) {
            bool ok = true;
            const bool pass = e->evaluate_bool(view, i, &ok);
            if (!ok)
                return false;
            (pass ? keep : out).push_back(all[size_t(i - 1)]);
        }
    }
    data->primary.swap(keep);
    data->filtered.swap(out);
    data->changed();
    return true;
}

// Only checks the expression and stores it; rows move only in filter(). Blank text means no
// filter.
int ListStore::set_filter(const QString &expression)
{
    if (!expression.trimmed().isEmpty()) {
        const auto e = Expression::parse(expression);
        if (!e || !e->bind(*d->primary_view))
            return -1;
    }
    d->filter_text = expression;
    return 1;
}

QString ListStore::filter_text() const { return d->filter_text; }

int ListStore::filter()
{
    if (!d->filter_text.trimmed().isEmpty()) {
        const auto e = Expression::parse(d->filter_text);
        if (!e || !e->bind(*d->primary_view))
            return -1;
    }
    // The reset signals stay paired even on failure. end_reset sets the current row of the stores
    // reached through each() to 1, or 0 when no rows remain.
    d->begin_reset();
    // A row on which the expression fails leaves every row where it was.
    const bool ok = d->apply_filter();
    d->end_reset();
    return ok ? 1 : -1;
}

// A rejected text keeps the previous sort text. Sorting happens only in sort().
int ListStore::set_sort(const QString &criteria)
{
    QVector<SortKey> keys;
    if (!parse_sort(criteria, d.get(), &keys, nullptr))
        return -1;
    d->sort_text = criteria;
    return 1;
}

QString ListStore::sort_text() const { return d->sort_text; }

int ListStore::sort()
{
    d->begin_reset();
    const bool ok = d->apply_sort(nullptr);
    d->end_reset();
    return ok ? 1 : -1;
}

// Returns -1 when the expression does not parse or bind, and 0 on no match, an empty list or a
// start outside 1..row_count. Returns -2 when evaluation fails, and otherwise the matching row.
int ListStore::find(const QString &expression, int start, int end) const
{
    const auto e = Expression::parse(expression);
    if (!e || !e->bind(*d->primary_view))
        return -1;
    const int n = row_count();
    if (n == 0 || start < 1 || start > n)
        return 0;
    // Only end is clamped: with 10 rows, start 8 and end 0 test rows 8 down to 1.
    end = qBound(1, end, n);
    const int step = end >= start ? 1 : -1;
    for (int r = start;; r += step) {
        bool ok = true;
        if (e->evaluate_bool(*d->primary_view, r, &ok))
            return r;
        if (!ok)
            return -2;
        if (r == end)
            break;
    }
    return 0;
}
