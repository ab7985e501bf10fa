#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The host's conversions between values and text: String(value, format) with its format
// codes, the display formats of list columns, reading typed text back into a column's type,
// and the rounding used for amounts.

// String(value, format). Numbers: "#,##0.00", "###,###,##0.00", "0.00", "0", "0%", sections
// for positive;negative;zero;null. Dates and date-times: yyyy yy mm m dd d hh h mm (minutes
// after an hour) ss, with any other text kept as it stands ("yyyy年mm月dd日"), and the named
// formats "[general]", "[shortdate]", "[longdate]", "[date]", "[time]". An empty format or
// "[general]" gives the value's plain text. NULL gives "".
QString host_string(const QVariant &value, const QString &format = QString());

// The text a list shows for a value under a column's display format; same codes as
// host_string, and an empty result for NULL.
QString display_text(const QVariant &value, const QString &format);
// The number a display format shows, as a number: rounded half-up to the format's decimals
// (a percent format's shown percent), under the general format to the 15 significant digits
// shown, so that binary noise such as 699.9000000000001 goes no further than the screen.
double shown_number(double value, const QString &format);

// The value types a column can have, as far as typed text is concerned.
enum class HostType { String, Number, Long, Decimal, Date, DateTime, Time };

// "char(20)", "long", "decimal(2)", "number", "real", "int", "date", "datetime", "time" …;
// an unknown name is String.
HostType host_type_from_name(const QString &type_name);

// Typed text into a value of `type`. Numbers as host_typed_number reads them; dates
// "yyyy-mm-dd" (also "yyyy/mm/dd", "yyyy.mm.dd", "yyyymmdd", "yyyy年mm月dd日", one-digit
// month and day); date-times a date with "hh:mm[:ss]"; times "hh:mm[:ss]". Long takes whole
// numbers only. Blank text is NULL (ok), except for String, which keeps the text as typed.
// `ok` is false for text that is not of the type; the result is then null.
QVariant host_parse(const QString &text, HostType type, bool *ok = nullptr);

// Date or date-time from a value (QDate, QDateTime, ISO text); invalid when it is none.
QDate host_to_date(const QVariant &value);
QDateTime host_to_datetime(const QVariant &value);

// Rounds half away from zero to `places` decimals from the value's decimal form
// (round_decimal, amounts.h), so that 2.675 stored as 2.67499… still gives 2.68 (amounts are
// kept rounded to 2 places).
double round_half_up(double value, int places);
// Cuts to `places` decimals toward zero, with the same care: 0.29 stays 0.29.
double truncate_places(double value, int places);

// A number as a signed 16-bit whole number (the quantities of the stock movements): the
// fraction cut off toward zero; false, rather than a wrap-around, when it does not fit.
bool host_int16(double value, qint16 *out);

// Text that is a number: blanks around, a sign, digits, a fraction, an exponent. False for
// anything else (thousands separators, "inf", words).
bool host_text_to_number(const QString &text, double *out);

// A number as a user types it, the one rule of every typed number (list cells and the sheets'
// amount fields alike): what host_text_to_number takes, also with thousands separators between
// groups of three ("12,345.60") and in the full-width forms of a Chinese input method
// ("１２，３４５．６０"). False for anything else: "1,00" (a decimal comma would be read a
// hundred times too large), words, and text whose value no double holds ("nan", "inf",
// "1e999").
bool host_typed_number(const QString &text, double *out);

// Text to number as the host's conversions read it (Integer(Describe(…)) and the like):
// blanks around, a sign, digits, a fraction; anything else reads as 0.
double host_number(const QString &text);
