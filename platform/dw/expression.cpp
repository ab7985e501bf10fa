#include "expression.h"

#include "expr_parser.h"

#include <cmath>

namespace {

struct Context {
    const ExprColumns &columns;
    int row;
    bool error = false;
};

// An aggregate's value over all rows, kept while the rows stay the same.
struct AggregateCache {
    const ExprColumns *columns = nullptr;
    quint64 generation = 0;
    ExprValue value;
    bool ok = false;
};

} // namespace

class ExpressionImpl {
public:
    QString text;
    ExprTree tree;
    mutable std::vector<AggregateCache> caches;

    ExprValue eval(int index, Context &c) const;
    // A condition: true, false, or NULL (which counts as false); anything else is an error.
    bool truth(const ExprValue &v, bool *is_null, Context &c) const;

private:
    ExprValue fail(Context &c) const
    {
        c.error = true;
        return ExprValue();
    }
    ExprValue arithmetic(ExprOp op, const ExprValue &l, const ExprValue &r, Context &c) const;
    ExprValue logic(const ExprNode &n, Context &c) const;
    ExprValue call(const ExprNode &n, Context &c) const;
    ExprValue aggregate(const ExprNode &n, Context &c) const;
    ExprValue compute_aggregate(const ExprNode &n, const ExprColumns &columns, bool *ok) const;
};

bool ExpressionImpl::truth(const ExprValue &v, bool *is_null, Context &c) const
{
    *is_null = v.is_null();
    if (v.kind == ExprValue::Bool)
        return v.flag;
    if (v.kind == ExprValue::Number)
        return v.num != 0;
    if (!v.is_null())
        c.error = true;
    return false;
}

ExprValue ExpressionImpl::eval(int index, Context &c) const
{
    const ExprNode &n = tree.nodes[index];
    switch (n.op) {
    case ExprOp::Literal:
        return n.literal;
    case ExprOp::Column:
        if (n.column < 0)
            return fail(c);  // not bound
        return expr_from_variant(c.columns.value(c.row, n.column));
    case ExprOp::Neg: {
        ExprValue v = eval(n.a, c);
        if (v.is_null())
            return v;
        if (v.kind != ExprValue::Number)
            return fail(c);
        v.num = -v.num;
        return v;
    }
    case ExprOp::Not: {
        const ExprValue v = eval(n.a, c);
        bool is_null = false;
        const bool t = truth(v, &is_null, c);
        return is_null ? ExprValue() : ExprValue::boolean(!t);
    }
    case ExprOp::Add:
    case ExprOp::Sub:
    case ExprOp::Mul:
    case ExprOp::Div:
    case ExprOp::Pow:
        return arithmetic(n.op, eval(n.a, c), eval(n.b, c), c);
    case ExprOp::Eq:
    case ExprOp::Ne:
    case ExprOp::Lt:
    case ExprOp::Gt:
    case ExprOp::Le:
    case ExprOp::Ge: {
        const ExprValue l = eval(n.a, c);
        const ExprValue r = eval(n.b, c);
        if (l.is_null() || r.is_null())
            return ExprValue();
        int cmp = 0;
        if (!expr_compare_values(l, r, &cmp))
            return fail(c);
        switch (n.op) {
        case ExprOp::Eq: return ExprValue::boolean(cmp == 0);
        case ExprOp::Ne: return ExprValue::boolean(cmp != 0);
        case ExprOp::Lt: return ExprValue::boolean(cmp < 0);
        case ExprOp::Gt: return ExprValue::boolean(cmp > 0);
        case ExprOp::Le: return ExprValue::boolean(cmp <= 0);
        default: return ExprValue::boolean(cmp >= 0);
        }
    }
    case ExprOp::And:
    case ExprOp::Or:
        return logic(n, c);
    case ExprOp::Call:
        return call(n, c);
    case ExprOp::Aggregate:
        return aggregate(n, c);
    }
    return fail(c);
}

ExprValue ExpressionImpl::arithmetic(ExprOp op, const ExprValue &l, const ExprValue &r, Context &c) const
{
    if (l.is_null() || r.is_null())
        return ExprValue();
    if (op == ExprOp::Add && l.kind == ExprValue::String && r.kind == ExprValue::String)
        return ExprValue::string(l.str + r.str);
    if (l.kind != ExprValue::Number || r.kind != ExprValue::Number)
        return fail(c);
    double v = 0;
    switch (op) {
    case ExprOp::Add: v = l.num + r.num; break;
    case ExprOp::Sub: v = l.num - r.num; break;
    case ExprOp::Mul: v = l.num * r.num; break;
    case ExprOp::Div:
        if (r.num == 0)
            return fail(c);
        v = l.num / r.num;
        break;
    default: v = std::pow(l.num, r.num); break;
    }
    if (!std::isfinite(v))
        return fail(c);  // overflow, or a root of a negative number
    return ExprValue::number(v);
}

// Three-valued: false and NULL is false, true or NULL is true, otherwise NULL spreads.
ExprValue ExpressionImpl::logic(const ExprNode &n, Context &c) const
{
    const bool is_and = n.op == ExprOp::And;
    bool l_null = false, r_null = false;
    const bool l = truth(eval(n.a, c), &l_null, c);
    if (c.error)
        return ExprValue();
    if (!l_null && l != is_and)
        return ExprValue::boolean(l);
    const bool r = truth(eval(n.b, c), &r_null, c);
    if (c.error)
        return ExprValue();
    if (!r_null && r != is_and)
        return ExprValue::boolean(r);
    if (l_null || r_null)
        return ExprValue();
    return ExprValue::boolean(is_and);
}

ExprValue ExpressionImpl::call(const ExprNode &n, Context &c) const
{
    const int *args = tree.args.data() + n.a;
    switch (n.fn) {
    case ExprFn::If: {
        bool is_null = false;
        const bool t = truth(eval(args[0], c), &is_null, c);
        if (c.error)
            return ExprValue();
        return eval(args[t ? 1 : 2], c);
    }
    case ExprFn::GetRow:
        return ExprValue::number(c.row);
    case ExprFn::CurrentRow:
        return ExprValue::number(c.columns.current_row());
    case ExprFn::RowCount:
        return ExprValue::number(c.columns.row_count());
    case ExprFn::LookupDisplay: {
        const ExprNode &col = tree.nodes[args[0]];
        if (col.column < 0)
            return fail(c);
        return expr_from_variant(c.columns.lookup_display(c.row, col.column));
    }
    default:
        break;
    }
    ExprValue values[expr_max_args];
    const int argc = std::min(n.b, expr_max_args);
    for (int i = 0; i < argc; ++i) {
        values[i] = eval(args[i], c);
        if (c.error)
            return ExprValue();
    }
    ExprValue out;
    if (!expr_call(n.fn, values, argc, &out))
        return fail(c);
    return out;
}

ExprValue ExpressionImpl::aggregate(const ExprNode &n, Context &c) const
{
    const quint64 generation = c.columns.generation();
    AggregateCache &cache = caches[n.b];
    if (generation == 0 || cache.columns != &c.columns || cache.generation != generation) {
        cache.value = compute_aggregate(n, c.columns, &cache.ok);
        cache.columns = generation ? &c.columns : nullptr;
        cache.generation = generation;
    }
    if (!cache.ok)
        return fail(c);
    return cache.value;
}

// Over every row; NULL values are left out. A sum of no values is 0, a count 0; the others
// are NULL.
ExprValue ExpressionImpl::compute_aggregate(const ExprNode &n, const ExprColumns &columns, bool *ok) const
{
    *ok = false;
    Context inner{columns, 0};
    double sum = 0;
    int count = 0;
    ExprValue best;
    const int rows = columns.row_count();
    for (int row = 1; row <= rows; ++row) {
        inner.row = row;
        ExprValue v = eval(n.a, inner);
        if (inner.error)
            return ExprValue();
        if (v.is_null())
            continue;
        ++count;
        switch (n.fn) {
        case ExprFn::Sum:
        case ExprFn::Avg:
            if (v.kind != ExprValue::Number)
                return ExprValue();
            sum += v.num;
            break;
        case ExprFn::Max:
        case ExprFn::Min: {
            int cmp = 0;
            if (best.is_null()) {
                best = std::move(v);
            } else if (!expr_compare_values(v, best, &cmp)) {
                return ExprValue();
            } else if ((n.fn == ExprFn::Max && cmp > 0) || (n.fn == ExprFn::Min && cmp < 0)) {
                best = std::move(v);
            }
            break;
        }
        default:
            break;
        }
    }
    *ok = true;
    switch (n.fn) {
    case ExprFn::Sum: return ExprValue::number(sum);
    case ExprFn::Count: return ExprValue::number(count);
    case ExprFn::Avg: return count ? ExprValue::number(sum / count) : ExprValue();
    default: return best;
    }
}

Expression::Expression() : d(new ExpressionImpl) {}
Expression::~Expression() = default;

std::shared_ptr<Expression> Expression::parse(const QString &text, QString *error)
{
    std::shared_ptr<Expression> e(new Expression);
    e->d->text = text;
    if (!expr_parse(text, &e->d->tree, error))
        return nullptr;
    int cache_count = 0;
    for (ExprNode &n : e->d->tree.nodes)
        if (n.op == ExprOp::Aggregate)
            n.b = cache_count++;
    e->d->caches.resize(cache_count);
    return e;
}

bool Expression::bind(const ExprColumns &columns, QString *error)
{
    bool ok = true;
    for (ExprNode &n : d->tree.nodes) {
        if (n.op != ExprOp::Column)
            continue;
        n.column = columns.column_index(n.name);
        const int dot = n.name.lastIndexOf(QLatin1Char('.'));
        if (n.column < 0 && dot > 0)
            n.column = columns.column_index(n.name.mid(dot + 1));  // table.column
        if (n.column < 0 && ok) {
            ok = false;
            if (error)
                *error = QStringLiteral("表达式中的列 %1 不存在").arg(n.name);
        }
    }
    for (AggregateCache &c : d->caches)
        c = AggregateCache();
    if (ok && error)
        error->clear();
    return ok;
}

QVariant Expression::evaluate(const ExprColumns &columns, int row, bool *ok) const
{
    Context c{columns, row};
    const ExprValue v = d->eval(d->tree.root, c);
    if (ok)
        *ok = !c.error;
    return c.error ? QVariant() : expr_to_variant(v);
}

bool Expression::evaluate_bool(const ExprColumns &columns, int row, bool *ok) const
{
    Context c{columns, row};
    const ExprValue v = d->eval(d->tree.root, c);
    bool is_null = false;
    const bool t = d->truth(v, &is_null, c);
    if (ok)
        *ok = !c.error;
    return !c.error && t;
}

bool Expression::has_aggregate() const { return d->tree.has_aggregate; }
QString Expression::text() const { return d->text; }

QStringList Expression::column_names() const
{
    QStringList out;
    for (const ExprNode &n : d->tree.nodes)
        if (n.op == ExprOp::Column && !out.contains(n.name, Qt::CaseInsensitive))
            out.append(n.name);
    return out;
}
