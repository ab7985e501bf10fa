#pragma once

#include <QString>
#include <QVariant>

class ListDef;
class ListStore;

// What the number columns of the file can hold, and the one check every sheet asks before it
// writes an amount or a price.
//
// Amounts and prices are REAL in the file, a double. A decimal of 15 significant digits comes
// back out of a double exactly, and the half-up rounding (round_decimal, round_half_up) works
// on those digits. So a column kept to p places holds values below 10^(14 − p), one digit to
// spare for the digit a rounding looks at: amounts (2 places) below 1 000 000 000 000, stock
// prices (6 places) below 100 000 000. Within these bounds every cent, and every millionth of
// a stock price, is held exactly and rounded from the digits typed or computed; beyond them
// (and at inf, from 1e308 × 10) the place kept would itself be binary noise, so such a value
// is refused, never written.

// The stock price `bp_dev_store.dev_dj`: the moving average keeps 6 places.
constexpr int kStockPricePlaces = 6;

// 10^(14 − places): the bound, exclusive, of the absolute value in a column of `places` places.
double column_limit(int places);

// `value` rounded half up to `places` from its decimal value (the 15 significant digits a
// double holds for sure), so 2.675 gives 2.68 and 205 ÷ 102 gives 2.009804 at 6 places;
// binary noise beyond those digits never reaches the result. Non-finite values stay as they are.
double round_decimal(double value, int places);

// True when `value` is finite and, rounded to `places` (as the column keeps it), below the
// bound of a column of `places` places: 999999999999.994 fits two places, .995 does not.
bool fits_column(double value, int places = 2);

// Empty when `value` is NULL or fits a column of `places` places; else the refusal naming
// `field`, e.g. "单价超出范围：绝对值须小于 100,000,000。".
QString amount_refusal(const QString &field, const QVariant &value, int places = 2);
QString amount_refusal(const QString &field, double value, int places = 2);

// Empty when `value` fits the column `column` of `def` (any value fits a column that is not
// decimal); else the refusal naming the column by its header text.
QString column_amount_refusal(const ListDef &def, int column, const QVariant &value);

// Empty when no decimal column of a new or changed row of `list` holds a value its column
// cannot hold; else the first refusal, naming the row and the column's header.
QString list_amount_refusal(const ListStore *list);
