#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Turning user-built conditions into SQL and putting them into a list's SELECT.
//
// Nothing typed ever becomes SQL syntax: the field is a column's database name taken from the
// list itself, the relation one of six operators, and the value a literal checked against the
// field's kind (text quoted with every ' doubled, a number that parses as one, a date written
// yyyy-mm-dd and compared with date(field), so a date-time column matches on its day too).
// Texts compared as before or after one another follow the lists' text order (COLLATE pinyin).

namespace query_sql {

// The six relations a condition may use.
const QStringList &relations();

// How a condition's value is read, decided by the column's type text ("char(40)", "date",
// "datetime", "decimal(2)" …): char → text; else date → date; anything else → number.
enum class ValueKind { Text, Date, Number };
ValueKind value_kind(const QString &type);

// A text as an SQL string literal: between apostrophes, every apostrophe doubled.
QString text_literal(const QString &text);

// A date typed or picked in one of the forms users write (2026-03-01, 2026/3/1, 20260301,
// 2026年03月01日, 2026.3.1, with or without a time after it); invalid when it is none.
QDate parse_date(const QString &text);

enum class ConditionResult { Complete, Incomplete, BadValue };

// One condition row as SQL. Incomplete (nothing written) when the field, the relation or the
// value is missing or empty, or the relation is not one of the six; BadValue when the value
// does not fit the field's kind. A value between apostrophes or double quotes stands for what
// is inside them; any other quote in it is part of the value.
ConditionResult condition_sql(const QString &field, const QString &relation, const QString &value,
                              const QString &type, QString *sql);

// `select` with `condition` added at the top level of the statement: an existing WHERE becomes
// "WHERE (its condition) AND (condition)"; without one, " WHERE condition" goes before a
// GROUP BY, HAVING, ORDER BY or LIMIT of the statement itself, else at its end. Keywords inside
// quoted texts, quoted names, longer words or parentheses do not count. An empty condition
// leaves `select` as it is.
QString splice(const QString &select, const QString &condition);

} // namespace query_sql
