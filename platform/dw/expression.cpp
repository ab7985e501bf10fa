/*
 * Evaluates a parsed expression tree against a column source, one row at a time. Expression::parse
 * builds the tree through expr_parse and gives each Aggregate node its own cache slot. bind then
 * resolves column names to indexes and clears those caches, after which evaluate, evaluate_value
 * and evaluate_bool walk the tree from its root through ExpressionImpl::eval. Each node returns
 * its result by reference: either the node's own literal or a temporary the caller supplies.
 * Failures set the error flag in the per-call Context instead of throwing. An aggregate is
 * computed over all rows and reused while the columns object and its generation stay the same.
 */
#include "expression.h"

#include "expr_parser.h"

#include <cmath>

namespace {

// Per-evaluation state. Any node may set `error`, and the callers check it only once the root is
// done; by then failed nodes have turned into Nulls.
struct Context {
    const ExprColumns &columns;
    int row;
    bool error = false;
};

// An aggregate's value over all rows, kept while the rows stay the same.
struct AggregateCache {
    // With `generation`, identifies the row set the cached value belongs to. It is null when the
    // generation was 0, so such an entry never matches.
    const ExprColumns *columns = nullptr;
    quint64 generation = 0;
    ExprValue value;
    // False when the aggregate failed. The failure is cached too and reported again for every row
    // until the rows change.
    bool ok = false;
};

} // namespace

class ExpressionImpl {
public:
    QString text;
    ExprTree tree;
    // One slot per Aggregate node, indexed by the node's `b` as renumbered in parse. It is mutable
    // because the const eval fills it.
    mutable std::vector<AggregateCache> caches;

    // Evaluates node `index`. The result is the node's own literal or `tmp`, so that
    // literals are not copied for every row.
    const ExprValue &eval(int index, Context &c, ExprValue &tmp) const;
    // eval with the leaves (literals and columns) done in place: most operands are leaves,
    // and a filter runs this for every row.
    const ExprValue &operand(int index, Context &c, ExprValue &tmp) const
    {
        const ExprNode &n = tree.nodes[index];
        if (n.op == ExprOp::Literal)
            return n.literal;
        // A column with a negative index is unbound and falls through to eval, which reports it as
        // an error.
        if (n.op == ExprOp::Column && n.column >= 0) {
            expr_read_cell(c.columns, c.row, n.column, &tmp);
            return tmp;
        }
        return eval(index, c, tmp);
    }
    // A condition: true, false, or NULL (which counts as false); anything else is an error.
    bool truth(const ExprValue &v, bool *is_null, Context &c) const;

private:
    // Yields a Null so that enclosing nodes see an ordinary value, while c.error carries the
    // failure up to the caller.
    const ExprValue &fail(Context &c, ExprValue &tmp) const
    {
        c.error = true;
        tmp = ExprValue();
        return tmp;
    }
    const ExprValue &set(ExprValue &tmp, ExprValue &&v) const
    {
        tmp = std::move(v);
        return tmp;
    }
    // Scalars are written into place: the text a temporary may still hold is never read
    // for these kinds.
    static const ExprValue &set_bool(ExprValue &tmp, bool v)
    {
        tmp.kind = ExprValue::Bool;
        tmp.flag = v;
        return tmp;
    }
    // Clears `flag` so a decimal-units mark left in tmp by an earlier value is not taken for this
    // number's units.
    static const ExprValue &set_number(ExprValue &tmp, double v, int places = -1)
    {
        tmp.kind = ExprValue::Number;
        tmp.num = v;
        tmp.places = static_cast<signed char>(places);
        tmp.flag = false;
        return tmp;
    }
    // Only the kind changes; the other fields keep whatever tmp held before.
    static const ExprValue &set_null(ExprValue &tmp)
    {
        tmp.kind = ExprValue::Null;
        return tmp;
    }
    const ExprValue &arithmetic(const ExprNode &n, Context &c, ExprValue &tmp) const;
    const ExprValue &compare(const ExprNode &n, Context &c, ExprValue &tmp) const;
    const ExprValue &logic(const ExprNode &n, Context &c, ExprValue &tmp) const;
    const ExprValue &call(const ExprNode &n, Context &c, ExprValue &tmp) const;
    const ExprValue &aggregate(const ExprNode &n, Context &c, ExprValue &tmp) const;
    ExprValue compute_aggregate(const ExprNode &n, const ExprColumns &columns, bool *ok) const;
};

// A Number counts as true when nonzero, so 0.0 is false and 2 is true. Strings, dates and times
// set the error and return false.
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

const ExprValue &ExpressionImpl::eval(int index, Context &c, ExprValue &tmp) const
{
    const ExprNode &n = tree.nodes[index];
    switch (n.op) {
    case ExprOp::Literal:
        return n.literal;
    case ExprOp::Column:
        if (n.column < 0)
            return fail(c, tmp);  // not bound
        expr_read_cell(c.columns, c.row, n.column, &tmp);
        return tmp;
    case ExprOp::Neg: {
        const ExprValue &v = eval(n.a, c, tmp);
        if (v.is_null())
            return v;
        if (v.kind != ExprValue::Number)
            return fail(c, tmp);
        // eval may hand back the node's shared literal, so it is copied into tmp before negating;
        // negating in place would change the literal for every later row.
        if (&v != &tmp)
            tmp = v;
        expr_negate(&tmp);
        return tmp;
    }
    case ExprOp::Not: {
        bool is_null = false;
        // NULL stays NULL. A non-condition operand still yields a Bool here, but the error set by
        // truth fails the whole evaluation.
        const bool t = truth(eval(n.a, c, tmp), &is_null, c);
        return is_null ? set_null(tmp) : set_bool(tmp, !t);
    }
    case ExprOp::Add:
    case ExprOp::Sub:
    case ExprOp::Mul:
    case ExprOp::Div:
    case ExprOp::Pow:
        return arithmetic(n, c, tmp);
    case ExprOp::Eq:
    case ExprOp::Ne:
    case ExprOp::Lt:
    case ExprOp::Gt:
    case ExprOp::Le:
    case ExprOp::Ge:
        return compare(n, c, tmp);
    case ExprOp::And:
    case ExprOp::Or:
        return logic(n, c, tmp);
    case ExprOp::Call:
        return call(n, c, tmp);
    case ExprOp::Aggregate:
        return aggregate(n, c, tmp);
    }
    // Reached only for an op value outside the cases above.
    return fail(c, tmp);
}

const ExprValue &ExpressionImpl::arithmetic(const ExprNode &n, Context &c, ExprValue &tmp) const
{
    // Each operand needs its own temporary: both are read after the right one is evaluated, so a
    // shared one would be overwritten.
    ExprValue lt, rt;
    const ExprValue &l = operand(n.a, c, lt);
    const ExprValue &r = operand(n.b, c, rt);
    if (l.is_null() || r.is_null())
        return set_null(tmp);
    // + joins two texts; every other op on texts, and any other mix of kinds, is an error.
    if (n.op == ExprOp::Add && l.kind == ExprValue::String && r.kind == ExprValue::String)
        return set(tmp, ExprValue::string(l.str + r.str));
    if (l.kind != ExprValue::Number || r.kind != ExprValue::Number)
        return fail(c, tmp);
    // Two decimals: + − × as the decimals they are, so that 999.99 − 1000.00 is −0.01 and
    // 0.1 + 0.2 − 0.3 is 0, not the binary rounding of either.
    if (l.places >= 0 && r.places >= 0 && n.op != ExprOp::Div && n.op != ExprOp::Pow) {
        const ExprDecimalOp op = n.op == ExprOp::Add   ? ExprDecimalOp::Add
                                 : n.op == ExprOp::Sub ? ExprDecimalOp::Sub
                                                       : ExprDecimalOp::Mul;
        // expr_decimal fails past 18 digits. The doubles below then take over, and the result is a
        // plain double with places -1.
        if (expr_decimal(op, l, r, &tmp))
            return tmp;
    }
    double v = 0;
    switch (n.op) {
    case ExprOp::Add: v = l.num + r.num; break;
    case ExprOp::Sub: v = l.num - r.num; break;
    case ExprOp::Mul: v = l.num * r.num; break;
    case ExprOp::Div:
        // Division by exactly zero is an error rather than an infinity.
        if (r.num == 0)
            return fail(c, tmp);
        v = l.num / r.num;
        break;
    default: v = std::pow(l.num, r.num); break;
    }
    // For example pow(-8, 0.5) is NaN and 1e200 * 1e200 is infinite; both fail.
    if (!std::isfinite(v))
        return fail(c, tmp);  // overflow, or a root of a negative number
    return set_number(tmp, v);
}

const ExprValue &ExpressionImpl::compare(const ExprNode &n, Context &c, ExprValue &tmp) const
{
    ExprValue lt, rt;
    const ExprValue &l = operand(n.a, c, lt);
    const ExprValue &r = operand(n.b, c, rt);
    if (l.is_null() || r.is_null())
        return set_null(tmp);
    // Texts are equal or not as they stand; only their order needs the collation.
    if ((n.op == ExprOp::Eq || n.op == ExprOp::Ne) && l.kind == ExprValue::String
        && r.kind == ExprValue::String && expr_plain_texts(l.str, r.str))
        return set_bool(tmp, (l.str == r.str) == (n.op == ExprOp::Eq));
    // Otherwise expr_compare_values decides, including the order of texts and ISO date texts.
    // Kinds it cannot compare, such as a number against a text, are an error.
    int cmp = 0;
    if (!expr_compare_values(l, r, &cmp))
        return fail(c, tmp);
    bool v = false;
    switch (n.op) {
    case ExprOp::Eq: v = cmp == 0; break;
    case ExprOp::Ne: v = cmp != 0; break;
    case ExprOp::Lt: v = cmp < 0; break;
    case ExprOp::Gt: v = cmp > 0; break;
    case ExprOp::Le: v = cmp <= 0; break;
    default: v = cmp >= 0; break;
    }
    return set_bool(tmp, v);
}

// Three-valued: false and NULL is false, true or NULL is true, otherwise NULL spreads.
const ExprValue &ExpressionImpl::logic(const ExprNode &n, Context &c, ExprValue &tmp) const
{
    // `is_and` is the left value that still needs the right side: true for And, false for Or.
    const bool is_and = n.op == ExprOp::And;
    bool l_null = false, r_null = false;
    // tmp is safe to reuse for the right operand because the left one has already been reduced to
    // a bool.
    const bool l = truth(operand(n.a, c, tmp), &l_null, c);
    if (c.error)
        return fail(c, tmp);
    // false And x gives false and true Or x gives true without evaluating x, so an error in x is
    // never raised.
    if (!l_null && l != is_and)
        return set_bool(tmp, l);
    const bool r = truth(operand(n.b, c, tmp), &r_null, c);
    if (c.error)
        return fail(c, tmp);
    if (!r_null && r != is_and)
        return set_bool(tmp, r);
    // Neither side decided the result. true And NULL is NULL, false Or NULL is NULL, and otherwise
    // both sides equal `is_and`.
    if (l_null || r_null)
        return set_null(tmp);
    return set_bool(tmp, is_and);
}

const ExprValue &ExpressionImpl::call(const ExprNode &n, Context &c, ExprValue &tmp) const
{
    // A call's arguments are the `n.b` node indexes in tree.args, starting at `n.a`.
    const int *args = tree.args.data() + n.a;
    switch (n.fn) {
    case ExprFn::If: {
        bool is_null = false;
        // Only the chosen branch is evaluated. A NULL condition counts as false and picks the
        // third argument.
        const bool t = truth(eval(args[0], c, tmp), &is_null, c);
        if (c.error)
            return fail(c, tmp);
        return eval(args[t ? 1 : 2], c, tmp);
    }
    case ExprFn::GetRow:
        return set_number(tmp, c.row);
    case ExprFn::CurrentRow:
        return set_number(tmp, c.columns.current_row());
    case ExprFn::RowCount:
        return set_number(tmp, c.columns.row_count());
    case ExprFn::Page:
        return set_number(tmp, c.columns.page());
    case ExprFn::PageCount:
        return set_number(tmp, c.columns.page_count());
    case ExprFn::LookupDisplay: {
        const ExprNode &col = tree.nodes[args[0]];
        if (col.column < 0)
            return fail(c, tmp);
        // The display value is moved into tmp, text included, instead of being copied.
        expr_take_variant(c.columns.lookup_display(c.row, col.column), &tmp);
        return tmp;
    }
    default:
        break;
    }
    ExprValue values[expr_max_args];
    // Argument counts above expr_max_args are cut to it, so the fixed array is never overrun.
    const int argc = std::min(n.b, expr_max_args);
    for (int i = 0; i < argc; ++i) {
        const ExprValue &v = operand(args[i], c, values[i]);
        if (c.error)
            return fail(c, tmp);
        // Literal results are copied out so that expr_call gets an array of values of its own.
        if (&v != &values[i])
            values[i] = v;
    }
    if (!expr_call(n.fn, values, argc, &tmp))
        return fail(c, tmp);
    return tmp;
}

const ExprValue &ExpressionImpl::aggregate(const ExprNode &n, Context &c, ExprValue &tmp) const
{
    // Generation 0 means no caching: the aggregate is recomputed on every call.
    const quint64 generation = c.columns.generation();
    AggregateCache &cache = caches[n.b];
    if (generation == 0 || cache.columns != &c.columns || cache.generation != generation) {
        cache.value = compute_aggregate(n, c.columns, &cache.ok);
        // A null pointer for generation 0 keeps a later nonzero generation from matching this
        // entry by chance.
        cache.columns = generation ? &c.columns : nullptr;
        cache.generation = generation;
    }
    if (!cache.ok)
        return fail(c, tmp);
    // Copies the cached value out, so the caller's result does not alias the cache.
    return set(tmp, ExprValue(cache.value));
}

// Over every row; NULL values are left out. A sum of no values is 0, a count 0; the others
// are NULL.
ExprValue ExpressionImpl::compute_aggregate(const ExprNode &n, const ExprColumns &columns, bool *ok) const
{
    *ok = false;
    // A context of its own: any failing row stops the aggregate, which then reports through `ok`
    // instead of through the caller's error flag.
    Context inner{columns, 0};
    ExprDecimalSum sum;
    int count = 0;
    ExprValue best;
    const int rows = columns.row_count();
    // Rows here run from 1 to row_count inclusive.
    for (int row = 1; row <= rows; ++row) {
        inner.row = row;
        ExprValue tmp;
        const ExprValue &v = eval(n.a, inner, tmp);
        if (inner.error)
            return ExprValue();
        if (v.is_null())
            continue;
        ++count;
        switch (n.fn) {
        case ExprFn::Sum:
        case ExprFn::Avg:
            // A non-number in sum() or avg() fails the whole aggregate.
            if (v.kind != ExprValue::Number)
                return ExprValue();
            sum.add(v);
            break;
        case ExprFn::Max:
        case ExprFn::Min: {
            int cmp = 0;
            if (best.is_null()) {
                best = v;
            } else if (!expr_compare_values(v, best, &cmp)) {
                return ExprValue();
            } else if ((n.fn == ExprFn::Max && cmp > 0) || (n.fn == ExprFn::Min && cmp < 0)) {
                best = v;
            }
            break;
        }
        default:
            break;
        }
    }
    *ok = true;
    switch (n.fn) {
    case ExprFn::Sum: return sum.value();
    case ExprFn::Count: return ExprValue::number(count);
    // Avg divides the sum's double by the count of non-null values. For example 1.5, 2.5 and a
    // NULL give 4.0 / 2 = 2.0, returned as a plain double.
    case ExprFn::Avg: return count ? ExprValue::number(sum.value().num / count) : ExprValue();
    // Max and Min: the best value, or Null when every value was NULL.
    default: return best;
    }
}

Expression::Expression() : d(new ExpressionImpl) {}
Expression::~Expression() = default;

std::shared_ptr<Expression> Expression::parse(const QString &text, QString *error)
{
    // On a parse error the partly built expression is dropped and a null pointer is returned.
    std::shared_ptr<Expression> e(new Expression);
    e->d->text = text;
    if (!expr_parse(text, &e->d->tree, error))
        return nullptr;
    int cache_count = 0;
    // Reuses `b` of each Aggregate node as its cache index; two aggregates get slots 0 and 1.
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
        // A name like table.column that is not found whole falls back to the part after the last
        // dot. dot > 0 keeps a leading dot from counting as a qualifier.
        const int dot = n.name.lastIndexOf(QLatin1Char('.'));
        if (n.column < 0 && dot > 0)
            n.column = columns.column_index(n.name.mid(dot + 1));  // table.column
        // Only the first missing column is reported, but every Column node is still bound, and
        // missing ones keep a negative index.
        if (n.column < 0 && ok) {
            ok = false;
            if (error)
                *error = QStringLiteral("表达式中的列 %1 不存在").arg(n.name);
        }
    }
    // Cached aggregates are dropped because the column indexes or the source may have changed.
    for (AggregateCache &c : d->caches)
        c = AggregateCache();
    if (ok && error)
        error->clear();
    return ok;
}

QVariant Expression::evaluate(const ExprColumns &columns, int row, bool *ok) const
{
    Context c{columns, row};
    ExprValue tmp;
    const ExprValue &v = d->eval(d->tree.root, c, tmp);
    if (ok)
        *ok = !c.error;
    return c.error ? QVariant() : expr_to_variant(v);
}

bool Expression::evaluate_value(const ExprColumns &columns, int row, ExprValue *out) const
{
    Context c{columns, row};
    ExprValue tmp;
    const ExprValue &v = d->eval(d->tree.root, c, tmp);
    // A result in tmp is moved out, while a literal is copied so that it stays intact for later
    // rows.
    if (c.error)
        *out = ExprValue();
    else if (&v == &tmp)
        *out = std::move(tmp);
    else
        *out = v;
    return !c.error;
}

bool Expression::evaluate_bool(const ExprColumns &columns, int row, bool *ok) const
{
    Context c{columns, row};
    ExprValue tmp;
    const ExprValue &v = d->eval(d->tree.root, c, tmp);
    bool is_null = false;
    // NULL counts as false with `ok` still true; a non-condition result makes `ok` false.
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
    // Each name appears once, compared case-insensitively, in its first spelling and in node
    // order.
    for (const ExprNode &n : d->tree.nodes)
        if (n.op == ExprOp::Column && !out.contains(n.name, Qt::CaseInsensitive))
            out.append(n.name);
    return out;
}
