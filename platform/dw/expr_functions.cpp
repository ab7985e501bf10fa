/*
 * Evaluates the built-in functions of the list's expression language. expr_find_function resolves
 * a name, ignoring case, to an entry giving its ExprFn and least and most argument counts;
 * expr_call then computes a result from arguments already evaluated as ExprValue. expr_call
 * returns false for an argument of the wrong kind or out of range, and returns true with a NULL
 * result for a NULL argument or an impossible date. Dates and date-times are milliseconds counted
 * from Julian day 0 through expr_ms_per_day, and floor_div keeps stamps before that day on the
 * right day.
 */
#include "expr_functions.h"

#include "host_format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

namespace {

// Each entry: lower-case name, function, least and most number of arguments.
const ExprFunctionInfo functions[] = {
    {"if", ExprFn::If, 3, 3},
    {"getrow", ExprFn::GetRow, 0, 0},
    {"currentrow", ExprFn::CurrentRow, 0, 0},
    {"rowcount", ExprFn::RowCount, 0, 0},
    {"page", ExprFn::Page, 0, 0},
    {"pagecount", ExprFn::PageCount, 0, 0},
    {"lookupdisplay", ExprFn::LookupDisplay, 1, 1},
    {"sum", ExprFn::Sum, 1, 1},
    {"count", ExprFn::Count, 1, 1},
    {"max", ExprFn::Max, 1, 1},
    {"min", ExprFn::Min, 1, 1},
    {"avg", ExprFn::Avg, 1, 1},
    {"string", ExprFn::String, 1, 2},
    {"len", ExprFn::Len, 1, 1},
    {"trim", ExprFn::Trim, 1, 1},
    {"lefttrim", ExprFn::LeftTrim, 1, 1},
    {"righttrim", ExprFn::RightTrim, 1, 1},
    {"left", ExprFn::Left, 2, 2},
    {"right", ExprFn::Right, 2, 2},
    {"mid", ExprFn::Mid, 2, 3},
    {"pos", ExprFn::Pos, 2, 3},
    {"upper", ExprFn::Upper, 1, 1},
    {"lower", ExprFn::Lower, 1, 1},
    {"fill", ExprFn::Fill, 2, 2},
    {"space", ExprFn::Space, 1, 1},
    {"replace", ExprFn::Replace, 4, 4},
    {"number", ExprFn::Number, 1, 1},
    {"integer", ExprFn::Integer, 1, 1},
    {"long", ExprFn::Long, 1, 1},
    {"real", ExprFn::Real, 1, 1},
    {"dec", ExprFn::Dec, 1, 1},
    {"abs", ExprFn::Abs, 1, 1},
    {"round", ExprFn::Round, 2, 2},
    {"truncate", ExprFn::Truncate, 2, 2},
    {"mod", ExprFn::Mod, 2, 2},
    {"date", ExprFn::Date, 1, 3},
    {"datetime", ExprFn::DateTime, 1, 2},
    {"today", ExprFn::Today, 0, 0},
    {"now", ExprFn::Now, 0, 0},
    {"year", ExprFn::Year, 1, 1},
    {"month", ExprFn::Month, 1, 1},
    {"day", ExprFn::Day, 1, 1},
    {"hour", ExprFn::Hour, 1, 1},
    {"minute", ExprFn::Minute, 1, 1},
    {"second", ExprFn::Second, 1, 1},
    {"relativedate", ExprFn::RelativeDate, 2, 2},
    {"daysafter", ExprFn::DaysAfter, 2, 2},
    {"isnull", ExprFn::IsNull, 1, 1},
    {"isnumber", ExprFn::IsNumber, 1, 1},
    {"isdate", ExprFn::IsDate, 1, 1},
};

// Texts longer than this from fill() and space() are refused: they can only be mistakes.
constexpr double max_text = 1 << 20;

// Only a Number passes; unlike to_number, text is never converted.
bool number_of(const ExprValue &v, double *out)
{
    if (v.kind != ExprValue::Number)
        return false;
    *out = v.num;
    return true;
}

// A whole number argument (counts, positions): the fraction is cut off.
bool whole_of(const ExprValue &v, qint64 *out)
{
    double d = 0;
    if (!number_of(v, &d) || !std::isfinite(d) || std::fabs(d) > 1e15)
        return false;
    *out = qint64(std::trunc(d));
    return true;
}

// A count clamped to what a string can hold, so that huge counts do not overflow int.
int count_of(qint64 n) { return int(std::max<qint64>(0, std::min<qint64>(n, 1 << 30))); }

// Date or date-time (or ISO text) as a stamp; `time` also accepts a Time.
bool stamp_of(const ExprValue &v, qint64 *ms, bool time = false)
{
    // Date and date-time values pass as they are; a Time only when `time` is set.
    if (v.is_temporal() || (time && v.kind == ExprValue::Time)) {
        *ms = v.ms;
        return true;
    }
    if (v.kind == ExprValue::String) {
        const QDateTime dt = host_to_datetime(v.str);
        if (dt.isValid()) {
            *ms = dt.date().toJulianDay() * expr_ms_per_day + dt.time().msecsSinceStartOfDay();
            return true;
        }
        ExprValue t;
        // A bare time text such as "10:30" is accepted only when `time` is set.
        if (time && expr_parse_time(v.str.trimmed(), &t)) {
            *ms = t.ms;
            return true;
        }
    }
    return false;
}

// Division rounding toward minus infinity: floor_div(-7, 2) is -4, not -3. Day numbers taken from
// stamps before day 0 therefore stay correct.
qint64 floor_div(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

ExprValue date_value(qint64 julian_day) { return ExprValue::stamp(ExprValue::Date, julian_day * expr_ms_per_day); }

bool date_part(const ExprValue &v, ExprFn fn, ExprValue *out)
{
    qint64 ms = 0;
    if (!stamp_of(v, &ms))
        return false;
    // A Time is refused here because stamp_of is called without `time`.
    const QDate d = QDate::fromJulianDay(floor_div(ms, expr_ms_per_day));
    const int part = fn == ExprFn::Year ? d.year() : fn == ExprFn::Month ? d.month() : d.day();
    *out = ExprValue::number(part);
    return true;
}

bool time_part(const ExprValue &v, ExprFn fn, ExprValue *out)
{
    qint64 ms = 0;
    if (!stamp_of(v, &ms, true))
        return false;
    // of_day is milliseconds since midnight and never negative. A day second of 3723 gives hour 1,
    // minute 2, second 3.
    const qint64 of_day = ms - floor_div(ms, expr_ms_per_day) * expr_ms_per_day;
    const qint64 secs = of_day / 1000;
    const qint64 part = fn == ExprFn::Hour ? secs / 3600 : fn == ExprFn::Minute ? secs / 60 % 60 : secs % 60;
    *out = ExprValue::number(double(part));
    return true;
}

// Numbers pass; text converts and reads as 0 when it is no number; every other kind fails.
bool to_number(const ExprValue &v, double *out)
{
    if (v.kind == ExprValue::Number) {
        *out = v.num;
        return true;
    }
    if (v.kind == ExprValue::String) {
        // Text that is no number reads as 0, as the host's conversions do.
        if (!host_text_to_number(v.str, out))
            *out = 0;
        return true;
    }
    return false;
}

bool any_null(const ExprValue *args, int argc)
{
    for (int i = 0; i < argc; ++i)
        if (args[i].is_null())
            return true;
    return false;
}

} // namespace

// Returns a pointer into the static table, or null for an unknown name.
const ExprFunctionInfo *expr_find_function(const QString &name)
{
    for (const ExprFunctionInfo &f : functions)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool expr_call(ExprFn fn, const ExprValue *a, int argc, ExprValue *out)
{
    // Tests of a value answer for NULL too; every other function gives NULL for a NULL argument.
    switch (fn) {
    // These five give a result for any argument, NULL included, so they are handled before the
    // NULL check.
    case ExprFn::IsNull:
        *out = ExprValue::boolean(a[0].is_null());
        return true;
    // True for a number, or for text host_text_to_number accepts; the converted value is
    // discarded.
    case ExprFn::IsNumber: {
        double d = 0;
        *out = ExprValue::boolean(a[0].kind == ExprValue::Number
                                  || (a[0].kind == ExprValue::String && host_text_to_number(a[0].str, &d)));
        return true;
    }
    case ExprFn::IsDate:
        *out = ExprValue::boolean(a[0].is_temporal()
                                  || (a[0].kind == ExprValue::String && host_to_date(a[0].str).isValid()));
        return true;
    // Today is midnight of the local date; Now adds the local time of day.
    case ExprFn::Today:
        *out = date_value(QDate::currentDate().toJulianDay());
        return true;
    case ExprFn::Now: {
        const QDateTime now = QDateTime::currentDateTime();
        *out = ExprValue::stamp(ExprValue::DateTime, now.date().toJulianDay() * expr_ms_per_day
                                                         + now.time().msecsSinceStartOfDay());
        return true;
    }
    default:
        break;
    }
    // From here on no argument is NULL.
    if (any_null(a, argc)) {
        *out = ExprValue();
        return true;
    }

    double x = 0, y = 0;
    qint64 n = 0, m = 0;
    switch (fn) {
    case ExprFn::String: {
        // The optional second argument, the format, must be text.
        if (argc == 2 && a[1].kind != ExprValue::String)
            return false;
        *out = ExprValue::string(host_string(expr_to_variant(a[0]), argc == 2 ? a[1].str : QString()));
        return true;
    }
    case ExprFn::Len:
        if (a[0].kind != ExprValue::String)
            return false;
        *out = ExprValue::number(a[0].str.size());
        return true;
    case ExprFn::Trim:
    case ExprFn::LeftTrim:
    case ExprFn::RightTrim: {
        if (a[0].kind != ExprValue::String)
            return false;
        const QString &s = a[0].str;
        int from = 0, to = s.size();
        // Trimming uses QChar::isSpace, so tabs and newlines go too; LeftTrim and RightTrim each
        // skip one of the two loops.
        if (fn != ExprFn::RightTrim)
            while (from < to && s.at(from).isSpace())
                ++from;
        if (fn != ExprFn::LeftTrim)
            while (to > from && s.at(to - 1).isSpace())
                --to;
        *out = ExprValue::string(s.mid(from, to - from));
        return true;
    }
    case ExprFn::Left:
    case ExprFn::Right:
        if (a[0].kind != ExprValue::String || !whole_of(a[1], &n))
            return false;
        *out = ExprValue::string(fn == ExprFn::Left ? a[0].str.left(count_of(n)) : a[0].str.right(count_of(n)));
        return true;
    case ExprFn::Mid: {
        if (a[0].kind != ExprValue::String || !whole_of(a[1], &n))
            return false;
        m = a[0].str.size();
        if (argc == 3 && !whole_of(a[2], &m))
            return false;
        // Positions count from 1; a start before the first character gives nothing.
        if (n < 1 || n > a[0].str.size()) {
            *out = ExprValue::string(QString());
            return true;
        }
        *out = ExprValue::string(a[0].str.mid(int(n - 1), count_of(m)));
        return true;
    }
    case ExprFn::Pos: {
        if (a[0].kind != ExprValue::String || a[1].kind != ExprValue::String)
            return false;
        n = 1;
        if (argc == 3 && !whole_of(a[2], &n))
            return false;
        // Answers the 1-based position, or 0 when not found, since indexOf's -1 plus 1 is 0.
        // pos("abcabc", "c", 4) gives 6.
        if (a[1].str.isEmpty() || n < 1 || n > a[0].str.size()) {
            *out = ExprValue::number(0);
            return true;
        }
        *out = ExprValue::number(a[0].str.indexOf(a[1].str, int(n - 1)) + 1);
        return true;
    }
    case ExprFn::Upper:
    case ExprFn::Lower:
        if (a[0].kind != ExprValue::String)
            return false;
        *out = ExprValue::string(fn == ExprFn::Upper ? a[0].str.toUpper() : a[0].str.toLower());
        return true;
    case ExprFn::Fill: {
        // Repeats the text and cuts it to n: fill("ab", 5) gives "ababa". An empty text or n ≤ 0
        // gives "".
        if (a[0].kind != ExprValue::String || !whole_of(a[1], &n) || n > max_text)
            return false;
        QString r;
        if (!a[0].str.isEmpty() && n > 0) {
            r.reserve(int(n));
            while (r.size() < n)
                r.append(a[0].str);
            r.truncate(int(n));
        }
        *out = ExprValue::string(r);
        return true;
    }
    case ExprFn::Space:
        // n above max_text (1 << 20) is refused; n ≤ 0 gives "".
        if (!whole_of(a[0], &n) || n > max_text)
            return false;
        *out = ExprValue::string(QString(count_of(n), QLatin1Char(' ')));
        return true;
    case ExprFn::Replace: {
        // Replaces `count` characters from position `start` (from 1) with the new text.
        if (a[0].kind != ExprValue::String || a[3].kind != ExprValue::String || !whole_of(a[1], &n)
            || !whole_of(a[2], &m) || n < 1 || m < 0)
            return false;
        const QString &s = a[0].str;
        // Start and count are clamped to the text. replace("abcdef", 2, 3, "X") gives "aXef"; a
        // start beyond the end appends the new text.
        const int start = int(std::min<qint64>(n - 1, s.size()));
        const int count = int(std::min<qint64>(m, s.size() - start));
        *out = ExprValue::string(s.left(start) + a[3].str + s.mid(start + count));
        return true;
    }
    case ExprFn::Number:
    case ExprFn::Real:
    case ExprFn::Dec:
        // Number, Real and Dec convert alike, through to_number.
        if (!to_number(a[0], &x))
            return false;
        *out = ExprValue::number(x);
        return true;
    case ExprFn::Integer:
    case ExprFn::Long: {
        // Whole part toward zero; a value outside the type's range is an error, not a wrap.
        if (!to_number(a[0], &x) || !std::isfinite(x))
            return false;
        x = std::trunc(x);
        // Allowed ranges are -32768..32767 for Integer and -2147483648..2147483647 for Long. The x
        // == 0 test turns -0, from integer(-0.5), into 0.
        const double limit = fn == ExprFn::Integer ? 32768.0 : 2147483648.0;
        if (x < -limit || x > limit - 1)
            return false;
        *out = ExprValue::number(x == 0 ? 0 : x);
        return true;
    }
    case ExprFn::Abs:
        // Only numbers; the copy is made absolute by expr_absolute.
        if (a[0].kind != ExprValue::Number)
            return false;
        *out = a[0];
        expr_absolute(out);
        return true;
    case ExprFn::Round:
    case ExprFn::Truncate:
        // Places must lie in -15..15. For negative places the result carries 0 decimal places.
        if (!number_of(a[0], &x) || !whole_of(a[1], &n) || n < -15 || n > 15)
            return false;
        // A figure rounded to n places is a decimal of n places, for what is added to it.
        *out = ExprValue::number(fn == ExprFn::Round ? round_half_up(x, int(n)) : truncate_places(x, int(n)),
                                 int(std::max<qint64>(n, 0)));
        return true;
    case ExprFn::Mod:
        // std::fmod keeps the dividend's sign, so mod(-7, 3) gives -1; a zero divisor fails.
        if (!number_of(a[0], &x) || !number_of(a[1], &y) || y == 0)
            return false;
        *out = ExprValue::number(std::fmod(x, y));
        return true;
    case ExprFn::Max2:
    case ExprFn::Min2: {
        int c = 0;
        // Values that cannot be compared fail. On a tie both functions return the first argument.
        if (!expr_compare_values(a[0], a[1], &c))
            return false;
        *out = (fn == ExprFn::Max2) == (c >= 0) ? a[0] : a[1];
        return true;
    }
    case ExprFn::Date: {
        if (argc == 3) {
            qint64 d = 0;
            if (!whole_of(a[0], &n) || !whole_of(a[1], &m) || !whole_of(a[2], &d))
                return false;
            // An impossible date (month 13, 30 February, year 0) is NULL, like impossible text.
            const bool in_range = n >= 1 && n <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
            const QDate date = in_range ? QDate(int(n), int(m), int(d)) : QDate();
            *out = date.isValid() ? date_value(date.toJulianDay()) : ExprValue();
            return true;
        }
        if (argc != 1)
            return false;
        // Text that is no date gives NULL, so that a filter simply leaves the row out.
        if (a[0].kind == ExprValue::String) {
            const QDate d = host_to_date(a[0].str);
            *out = d.isValid() ? date_value(d.toJulianDay()) : ExprValue();
            return true;
        }
        // A date-time keeps only its day; other kinds fail.
        if (!a[0].is_temporal())
            return false;
        *out = date_value(floor_div(a[0].ms, expr_ms_per_day));
        return true;
    }
    case ExprFn::DateTime: {
        qint64 day = 0, time = 0;
        // Text that is no date-time gives NULL, matching Date.
        if (a[0].kind == ExprValue::String && !host_to_datetime(a[0].str).isValid()) {
            *out = ExprValue();
            return true;
        }
        if (!stamp_of(a[0], &day))
            return false;
        if (argc == 2) {
            if (!stamp_of(a[1], &time, true))
                return false;
            // Of a second argument that is not a Time, only its time of day is used and its date
            // is discarded.
            if (a[1].kind != ExprValue::Time)
                time -= floor_div(time, expr_ms_per_day) * expr_ms_per_day;
            day = floor_div(day, expr_ms_per_day) * expr_ms_per_day + time;
        }
        *out = ExprValue::stamp(ExprValue::DateTime, day);
        return true;
    }
    case ExprFn::Year:
    case ExprFn::Month:
    case ExprFn::Day:
        return date_part(a[0], fn, out);
    case ExprFn::Hour:
    case ExprFn::Minute:
    case ExprFn::Second:
        return time_part(a[0], fn, out);
    case ExprFn::RelativeDate: {
        qint64 ms = 0;
        if (!stamp_of(a[0], &ms) || !whole_of(a[1], &n))
            return false;
        // Adds n days. A result outside years 1..9999 or not a valid QDate fails rather than
        // giving NULL.
        const qint64 day = floor_div(ms, expr_ms_per_day) + n;
        const QDate d = QDate::fromJulianDay(day);
        if (!d.isValid() || d.year() < 1 || d.year() > 9999)
            return false;
        *out = date_value(day);
        return true;
    }
    case ExprFn::DaysAfter: {
        qint64 from = 0, to = 0;
        if (!stamp_of(a[0], &from) || !stamp_of(a[1], &to))
            return false;
        *out = ExprValue::number(double(floor_div(to, expr_ms_per_day) - floor_div(from, expr_ms_per_day)));
        return true;
    }
    default:
        return false;
    }
}
