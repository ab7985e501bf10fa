#include "expr_value.h"

#include "expression.h"
#include "text_order.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

qint64 stamp_of(const QDate &d, const QTime &t)
{
    return d.toJulianDay() * expr_ms_per_day + (t.isValid() ? t.msecsSinceStartOfDay() : 0);
}

// Reads `count` digits at `pos`; -1 when one is not a digit.
int digits(const QString &s, int pos, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const ushort c = s.at(pos + i).unicode();
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "hh:mm[:ss[.zzz]]" starting at `pos` and running to the end of `s`.
bool parse_clock(const QString &s, int pos, int *msecs)
{
    const int n = s.size() - pos;
    if (n != 5 && n != 8 && !(n > 9 && n <= 12))
        return false;
    const int h = digits(s, pos, 2), m = digits(s, pos + 3, 2);
    if (h < 0 || m < 0 || s.at(pos + 2) != QLatin1Char(':'))
        return false;
    int sec = 0, milli = 0;
    if (n >= 8) {
        sec = digits(s, pos + 6, 2);
        if (sec < 0 || s.at(pos + 5) != QLatin1Char(':'))
            return false;
    }
    if (n > 8) {
        if (s.at(pos + 8) != QLatin1Char('.'))
            return false;
        const int frac = n - 9;
        milli = digits(s, pos + 9, frac);
        if (milli < 0)
            return false;
        for (int i = frac; i < 3; ++i)
            milli *= 10;
    }
    if (h > 23 || m > 59 || sec > 59)
        return false;
    *msecs = ((h * 60 + m) * 60 + sec) * 1000 + milli;
    return true;
}

int kind_rank(ExprValue::Kind k)
{
    switch (k) {
    case ExprValue::Null: return 0;
    case ExprValue::Bool: return 1;
    case ExprValue::Number: return 2;
    case ExprValue::Date:
    case ExprValue::DateTime: return 3;
    case ExprValue::Time: return 4;
    case ExprValue::String: return 5;
    }
    return 6;
}

template <typename T> int three_way(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

bool looks_iso(const QString &s);

// The stamp of a text that reads as a date, from the parse already done where there was one.
bool iso_stamp(const ExprValue &v, qint64 *ms)
{
    if (v.iso != ExprValue::Null) {
        *ms = v.ms;
        return true;
    }
    ExprValue parsed;
    if (!expr_parse_iso(v.str, &parsed))
        return false;
    *ms = parsed.ms;
    return true;
}

// Cheap test before a real parse: ISO dates are the only strings met in comparisons that
// read as dates.
bool looks_iso(const QString &s)
{
    return s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-');
}

// 10^n, each exact as a double.
constexpr double power_of_ten[expr_max_places + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
    1e17, 1e18};
// The same as whole numbers, to widen units.
constexpr qint64 whole_power_of_ten[expr_max_places + 1] = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL,
    1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
    100000000000000LL, 1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
    1000000000000000000LL};
// A decimal holds 18 digits: its units stay below this.
constexpr qint64 max_units = 1000000000000000000LL;  // 10^18
// Whole numbers below this are held exactly by a double.
constexpr qint64 exact_in_double = 9007199254740992LL;  // 2^53
// A double within half a binary unit of a decimal, scaled by 10^places, lies within 1/2 of
// that decimal's whole units while they stay below this, so rounding finds them.
constexpr double findable_units = 2251799813685248.0;  // 2^51

// The whole number nearest to `x`, |x| < 2^51: adding 1.5 × 2^52 leaves no bits below the
// units, so the sum is rounded there; cheaper than a call to round() for every operand. (The
// compiler keeps the two steps: without -ffast-math it may not fold them.)
inline double nearest_whole(double x)
{
    constexpr double shift = 6755399441055744.0;
    return (x + shift) - shift;
}

// The slow part of units_of: `v` is not the double nearest to a decimal of `at_least` places.
// It may have more (a price of 6 places in a column of 2), or be none (noise): a decimal of
// fewer places is one of the most places that can still be found, so those are tried, and
// their trailing zeros give the fewest.
bool more_places(double v, int at_least, qint64 *units, int *p)
{
    int k = expr_max_places;
    while (k > at_least && !(std::fabs(v * power_of_ten[k]) < findable_units))
        --k;
    if (k == at_least)
        return false;
    double n = nearest_whole(v * power_of_ten[k]);
    if (n / power_of_ten[k] != v)
        return false;
    while (k > at_least && std::fmod(n, 10.0) == 0) {
        n /= 10;
        --k;
    }
    *units = qint64(n);
    *p = k;
    return true;
}

// `v` as whole units of 10^-p: p the fewest places from `at_least` up at which `v` is the
// double of a decimal of at most 15 significant digits. False when `v` is no such decimal
// (1/3, a product of doubles that was never rounded).
inline bool units_of(double v, int at_least, qint64 *units, int *p)
{
    const double x = v * power_of_ten[at_least];
    if (!(std::fabs(x) < findable_units))
        return false;
    const double n = nearest_whole(x);
    // The usual case: a value at its column's places. Its double lies within 2^-53 of it, so x
    // within 2^-52 of n, both relative; a decimal of more places (within 15 digits) lies more
    // than 10^-15 of n away, so this test, unlike a division, costs no more than a product.
    // Noise below the 15 digits (0.30000000000000004 for 0.30) is taken for the decimal.
    if (std::fabs(x - n) <= std::fabs(n) * (1.0 / findable_units)) {
        *units = qint64(n);
        *p = at_least;
        return true;
    }
    return more_places(v, at_least, units, p);
}

inline bool within_digits(qint64 units) { return units < max_units && units > -max_units; }

// Units of 10^-from as units of 10^-to (to >= from); false when they no longer fit.
bool widen(qint64 *units, int from, int to)
{
    if (to == from)
        return true;
    qint64 wide = 0;
    if (__builtin_mul_overflow(*units, whole_power_of_ten[to - from], &wide) || !within_digits(wide))
        return false;
    *units = wide;
    return true;
}

// The double nearest to `units` × 10^-p; never a negative zero.
double from_units(qint64 units, int p)
{
    if (units == 0)
        return 0.0;
    // Both exact as doubles: one division rounds once.
    if (units < exact_in_double && units > -exact_in_double)
        return double(units) / power_of_ten[p];
    // Units beyond a double's 53 bits: the decimal's text, read once, rounds once too.
    char text[32];
    std::snprintf(text, sizeof text, "%lldE-%d", static_cast<long long>(units), p);
    return std::strtod(text, nullptr);
}

// A decimal Number's units: kept from the step that made it, or found from its double.
bool decimal_units(const ExprValue &v, qint64 *units, int *p)
{
    if (v.places < 0)
        return false;
    if (v.flag) {
        *units = v.ms;
        *p = v.places;
        return true;
    }
    return units_of(v.num, v.places, units, p);
}

void set_decimal(ExprValue *out, qint64 units, int p)
{
    out->kind = ExprValue::Number;
    out->num = from_units(units, p);
    out->places = static_cast<signed char>(p);
    out->flag = true;
    out->ms = units;
}

} // namespace

bool expr_decimal(ExprDecimalOp op, const ExprValue &a, const ExprValue &b, ExprValue *out)
{
    qint64 ua = 0, ub = 0;
    int pa = 0, pb = 0;
    if (!decimal_units(a, &ua, &pa) || !decimal_units(b, &ub, &pb))
        return false;
    qint64 n = 0;
    int p = 0;
    if (op == ExprDecimalOp::Mul) {
        p = pa + pb;
        if (p > expr_max_places || __builtin_mul_overflow(ua, ub, &n))
            return false;
    } else {
        p = std::max(pa, pb);
        if (!widen(&ua, pa, p) || !widen(&ub, pb, p))
            return false;
        if (op == ExprDecimalOp::Add ? __builtin_add_overflow(ua, ub, &n) : __builtin_sub_overflow(ua, ub, &n))
            return false;
    }
    if (!within_digits(n))
        return false;
    set_decimal(out, n, p);
    return true;
}

void expr_negate(ExprValue *v)
{
    if (v->places < 0) {
        v->num = -v->num;
        return;
    }
    // A decimal has no negative zero.
    v->num = v->num == 0 ? 0.0 : -v->num;
    if (v->flag)
        v->ms = -v->ms;
}

void expr_absolute(ExprValue *v)
{
    if (v->num < 0)
        expr_negate(v);
    else if (v->num == 0)
        v->num = 0.0;  // no negative zero
}

void ExprDecimalSum::add(const ExprValue &number)
{
    if (exact) {
        qint64 u = 0;
        int p = 0;
        if (decimal_units(number, &u, &p)) {
            qint64 total = units;
            qint64 sum = 0;
            const int q = std::max(p, places);
            if (widen(&total, places, q) && widen(&u, p, q) && !__builtin_add_overflow(total, u, &sum)
                && within_digits(sum)) {
                units = sum;
                places = q;
                return;
            }
        }
        exact = false;
        plain = from_units(units, places);
    }
    plain += number.num;
}

ExprValue ExprDecimalSum::value() const
{
    ExprValue v = ExprValue::number(plain);
    if (exact)
        set_decimal(&v, units, places);
    return v;
}

void expr_take_variant(QVariant &&v, ExprValue *out)
{
    out->iso = ExprValue::Null;
    if (v.typeId() == QMetaType::QString) {
        out->kind = ExprValue::String;
        // The text is held inside the variant, which is going away: move it out.
        out->str = std::move(*static_cast<QString *>(v.data()));
        return;
    }
    if (v.typeId() == QMetaType::Double) {
        out->kind = ExprValue::Number;
        out->num = v.toDouble();
        out->places = -1;
        out->flag = false;
        return;
    }
    *out = expr_from_variant(v);
}

void expr_read_cell(const ExprColumns &columns, int row, int column, ExprValue *out)
{
    ExprCell cell;
    if (!columns.cell(row, column, &cell)) {
        if (!columns.computed(row, column, out))
            expr_take_variant(columns.value(row, column), out);
        return;
    }
    out->iso = ExprValue::Null;
    switch (cell.type) {
    case ExprCell::Null: out->kind = ExprValue::Null; break;
    case ExprCell::Number:
        out->kind = ExprValue::Number;
        out->num = cell.number;
        out->places = static_cast<signed char>(cell.places);
        out->flag = false;
        break;
    case ExprCell::Text:
        out->kind = ExprValue::String;
        out->str = cell.text ? *cell.text : QString();
        break;
    case ExprCell::Date:
        out->kind = ExprValue::Date;
        out->ms = cell.stamp * expr_ms_per_day;
        break;
    case ExprCell::DateTime:
        out->kind = ExprValue::DateTime;
        out->ms = cell.stamp;
        break;
    case ExprCell::Time:
        out->kind = ExprValue::Time;
        out->ms = cell.stamp;
        break;
    }
}

ExprValue expr_from_variant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return ExprValue::number(v.toDouble());
    case QMetaType::QString:
        return ExprValue::string(v.toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
        return ExprValue::number(v.toDouble());
    case QMetaType::Bool:
        return ExprValue::boolean(v.toBool());
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? ExprValue::stamp(ExprValue::Date, stamp_of(d, QTime())) : ExprValue();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? ExprValue::stamp(ExprValue::DateTime, stamp_of(dt.date(), dt.time()))
                            : ExprValue();
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return t.isValid() ? ExprValue::stamp(ExprValue::Time, t.msecsSinceStartOfDay())
                           : ExprValue();
    }
    case QMetaType::QByteArray:
        return ExprValue::string(QString::fromUtf8(v.toByteArray()));
    default:
        if (v.canConvert<double>()) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok)
                return ExprValue::number(d);
        }
        return ExprValue::string(v.toString());
    }
}

QVariant expr_to_variant(const ExprValue &v)
{
    switch (v.kind) {
    case ExprValue::Null: return {};
    case ExprValue::Number: return v.num;
    case ExprValue::Bool: return v.flag;
    case ExprValue::String: return v.str;
    case ExprValue::Date: return QDate::fromJulianDay(v.ms / expr_ms_per_day);
    case ExprValue::DateTime:
        return QDateTime(QDate::fromJulianDay(v.ms / expr_ms_per_day),
                         QTime::fromMSecsSinceStartOfDay(int(v.ms % expr_ms_per_day)));
    case ExprValue::Time: return QTime::fromMSecsSinceStartOfDay(int(v.ms));
    }
    return {};
}

bool expr_parse_iso(const QString &s, ExprValue *out)
{
    if (!looks_iso(s))
        return false;
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    if (s.size() == 10) {
        *out = ExprValue::stamp(ExprValue::Date, stamp_of(date, QTime()));
        return true;
    }
    const QChar sep = s.at(10);
    int msecs = 0;
    if ((sep != QLatin1Char(' ') && sep != QLatin1Char('T')) || !parse_clock(s, 11, &msecs))
        return false;
    *out = ExprValue::stamp(ExprValue::DateTime, date.toJulianDay() * expr_ms_per_day + msecs);
    return true;
}

bool expr_parse_time(const QString &s, ExprValue *out)
{
    int msecs = 0;
    if (!parse_clock(s, 0, &msecs))
        return false;
    *out = ExprValue::stamp(ExprValue::Time, msecs);
    return true;
}

bool expr_compare_values(const ExprValue &a, const ExprValue &b, int *result)
{
    if (a.kind == b.kind) {
        switch (a.kind) {
        case ExprValue::Number: *result = three_way(a.num, b.num); return true;
        case ExprValue::Bool: *result = three_way(int(a.flag), int(b.flag)); return true;
        case ExprValue::String: {
            // '2026-12-01' and '2026-12-01 00:00:00' are the same moment, whatever the text says.
            qint64 da = 0, db = 0;
            if (!expr_plain_texts(a.str, b.str) && iso_stamp(a, &da) && iso_stamp(b, &db)) {
                *result = three_way(da, db);
                return true;
            }
            *result = text_compare(a.str, b.str);
            return true;
        }
        case ExprValue::Null: *result = 0; return true;
        default: *result = three_way(a.ms, b.ms); return true;
        }
    }
    if (a.is_temporal() && b.is_temporal()) {
        *result = three_way(a.ms, b.ms);
        return true;
    }
    // A date met with text reads the text as a date.
    qint64 stamp = 0;
    if (a.is_temporal() && b.kind == ExprValue::String) {
        if (!iso_stamp(b, &stamp))
            return false;
        *result = three_way(a.ms, stamp);
        return true;
    }
    if (b.is_temporal() && a.kind == ExprValue::String) {
        if (!iso_stamp(a, &stamp))
            return false;
        *result = three_way(stamp, b.ms);
        return true;
    }
    ExprValue other;
    if (a.kind == ExprValue::Time && b.kind == ExprValue::String) {
        if (!expr_parse_time(b.str, &other))
            return false;
        *result = three_way(a.ms, other.ms);
        return true;
    }
    if (b.kind == ExprValue::Time && a.kind == ExprValue::String) {
        if (!expr_parse_time(a.str, &other))
            return false;
        *result = three_way(other.ms, b.ms);
        return true;
    }
    return false;
}

bool expr_plain_texts(const QString &a, const QString &b)
{
    return a.size() == b.size() || !looks_iso(a) || !looks_iso(b);
}

bool expr_equal(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString &sa = *static_cast<const QString *>(a.constData());
        const QString &sb = *static_cast<const QString *>(b.constData());
        if (expr_plain_texts(sa, sb))
            return sa == sb;
    }
    return expr_compare(a, b) == 0;
}

int expr_compare(const QVariant &a, const QVariant &b)
{
    // Sorts compare the same type over and over: numbers and plain texts go straight.
    const int type = a.typeId();
    if (type == b.typeId()) {
        if (type == QMetaType::Double)
            return three_way(*static_cast<const double *>(a.constData()),
                             *static_cast<const double *>(b.constData()));
        if (type == QMetaType::QString) {
            const QString &sa = *static_cast<const QString *>(a.constData());
            const QString &sb = *static_cast<const QString *>(b.constData());
            if (expr_plain_texts(sa, sb))
                return text_compare(sa, sb);
        }
    }
    const ExprValue va = expr_from_variant(a), vb = expr_from_variant(b);
    if (va.is_null() || vb.is_null())
        return three_way(int(!va.is_null()), int(!vb.is_null()));
    int r = 0;
    if (expr_compare_values(va, vb, &r))
        return r;
    return three_way(kind_rank(va.kind), kind_rank(vb.kind));
}
