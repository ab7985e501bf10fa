#pragma once

#include <QString>
#include <QVariant>

// The evaluator's own value: a tag and plain fields, cheaper to build, test and copy per row
// than a QVariant. Dates and date-times share one scale (milliseconds from the start of the
// Julian day count) so that a date equals the date-time at midnight of that day.
//
// A Number is either a double or a decimal: `places` 0..expr_max_places marks a decimal (a
// decimal or long column, a literal written without an exponent, and what + − × and sum()
// make of them), whose `num` is the double nearest to it (or within the noise below its 15
// significant digits) and which has at least that many places (a decimal(2) column may hold
// a price of 6). -1 is a double like any other. What
// + − × and sum() make also keeps its exact units of 10^-places in `ms` (`flag` set), up to
// 18 digits, more than `num` can hold; the next step goes on from them.
constexpr int expr_max_places = 18;

struct ExprValue {
    enum Kind : unsigned char { Null, Number, Bool, String, Date, DateTime, Time };

    Kind kind = Null;
    bool flag = false;  // Bool; Number: `ms` holds the decimal's units
    signed char places = -1;  // Number: see above
    double num = 0;     // Number
    qint64 ms = 0;      // Date, DateTime: ms from Julian day 0; Time: ms since midnight;
                        // Number: a decimal's units (above)
    QString str;        // String
    Kind iso = Null;    // String known to read as a Date or DateTime (ms holds it)

    static ExprValue number(double v, int places = -1)
    {
        ExprValue r;
        r.kind = Number;
        r.num = v;
        r.places = static_cast<signed char>(places);
        return r;
    }
    static ExprValue boolean(bool v)
    {
        ExprValue r;
        r.kind = Bool;
        r.flag = v;
        return r;
    }
    static ExprValue string(const QString &v)
    {
        ExprValue r;
        r.kind = String;
        r.str = v;
        return r;
    }
    static ExprValue stamp(Kind kind, qint64 ms)
    {
        ExprValue r;
        r.kind = kind;
        r.ms = ms;
        return r;
    }

    bool is_null() const { return kind == Null; }
    bool is_temporal() const { return kind == Date || kind == DateTime; }
};

constexpr qint64 expr_ms_per_day = 86400000;

ExprValue expr_from_variant(const QVariant &v);
// As expr_from_variant into `out`, taking a text over from `v` rather than copying it.
void expr_take_variant(QVariant &&v, ExprValue *out);

class ExprColumns;
// A column's value for a row, through the list's fast path where it has one.
void expr_read_cell(const ExprColumns &columns, int row, int column, ExprValue *out);
QVariant expr_to_variant(const ExprValue &v);

// ISO text "yyyy-mm-dd", optionally followed by " hh:mm[:ss[.zzz]]" (or "T"), as a Date or
// DateTime value. False for anything else, including impossible dates.
bool expr_parse_iso(const QString &text, ExprValue *out);
// "hh:mm[:ss[.zzz]]" as a Time value.
bool expr_parse_time(const QString &text, ExprValue *out);

// Compares two non-null values. Numbers with numbers, bools with bools, strings with strings
// (two ISO date texts as dates), dates and date-times with each other or with ISO text, times
// with times. Returns false when the two cannot be compared.
bool expr_compare_values(const ExprValue &a, const ExprValue &b, int *result);
// True when two texts compare as texts: of one length, or not both ISO dates (those compare
// as the moments they name). Such texts are equal only as they stand: an equality of them
// needs no collation.
bool expr_plain_texts(const QString &a, const QString &b);

// Exact decimal arithmetic. A decimal is a whole number of units of 10^-places: found from a
// double when it has at most 15 significant digits, kept as a 64-bit whole number by every
// step, and exact while the result has at most 18 digits, as the host's decimals do; its
// double is the one nearest to it. Beyond 18 digits (or 18 places) these answer false and
// the caller computes with doubles as before.
enum class ExprDecimalOp : unsigned char { Add, Sub, Mul };
// a op b of two decimal Numbers into `out`, a decimal at the larger places for + and −, at
// the sum of them for ×. `out` is written only on success.
bool expr_decimal(ExprDecimalOp op, const ExprValue &a, const ExprValue &b, ExprValue *out);

// -v and |v| of a Number in place; a decimal keeps its units and has no negative zero.
void expr_negate(ExprValue *v);
void expr_absolute(ExprValue *v);

// sum() of decimals, exact while every value is a decimal and the total stays within the
// digits above; from the first value that is not, a sum of doubles as before.
class ExprDecimalSum {
public:
    void add(const ExprValue &number);
    // The total so far as a Number: a decimal while exact.
    ExprValue value() const;

private:
    qint64 units = 0;   // the exact total in units of 10^-places
    int places = 0;
    bool exact = true;
    double plain = 0;   // the total as a double once not exact
};
