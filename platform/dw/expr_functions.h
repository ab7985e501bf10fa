#pragma once

#include "expr_value.h"

class ExprColumns;

// The functions of the expression language. The parser looks names up here; the evaluator
// runs the plain ones through expr_call and handles the others (if, row functions, column
// lookups and aggregates) itself, because they need more than their argument values.
enum class ExprFn : unsigned char {
    // handled by the evaluator
    If, GetRow, CurrentRow, RowCount, LookupDisplay, Page, PageCount,
    Sum, Count, Max, Min, Avg,
    // plain functions of their arguments
    String, Len, Trim, LeftTrim, RightTrim, Left, Right, Mid, Pos, Upper, Lower, Fill, Space,
    Replace,
    Number, Integer, Long, Real, Dec, Abs, Round, Truncate, Mod, Max2, Min2,
    Date, DateTime, Today, Now, Year, Month, Day, Hour, Minute, Second, RelativeDate,
    DaysAfter,
    IsNull, IsNumber, IsDate,
};

struct ExprFunctionInfo {
    const char *name;
    ExprFn fn;
    int min_args;
    int max_args;
};

// By name, case-insensitive; null when there is no such function.
const ExprFunctionInfo *expr_find_function(const QString &name);

inline bool expr_is_aggregate(ExprFn fn) { return fn >= ExprFn::Sum && fn <= ExprFn::Avg; }

constexpr int expr_max_args = 4;

// Runs a plain function. False on a run-time error (wrong type, value out of range).
bool expr_call(ExprFn fn, const ExprValue *args, int argc, ExprValue *out);
