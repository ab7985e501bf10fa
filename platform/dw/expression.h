#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The expression language shared by filter, find, sort and computed fields.
//
// Values are QVariant: QString, double (every number), QDate, QDateTime, bool; a
// null QVariant is NULL. Inside, a number of a decimal or long column stays an exact decimal
// through + − × and sum() (expr_value.h); it comes out as the double nearest to the result.

struct ExprValue;

// A cell handed over without a QVariant (ExprColumns::cell).
struct ExprCell {
    enum Type { Null, Number, Text, Date, DateTime, Time };
    Type type = Null;
    double number = 0;
    int places = -1;                // Number: the places of a decimal column (0 for a long);
                                    // -1 for a double
    qint64 stamp = 0;               // Date: Julian day; DateTime: ms from Julian day 0 (day *
                                    // 86400000 + ms of the day); Time: ms of the day
    const QString *text = nullptr;  // Text: read at once, before the list changes
};

// What an expression sees of a list. Rows are 1-based.
class ExprColumns {
public:
    virtual ~ExprColumns() = default;
    // Column (or computed field) by name, case-insensitive; -1 when unknown. A column
    // referred to by number ("#3", the third column) is asked for as written. The index is
    // whatever value() takes.
    virtual int column_index(const QString &name) const = 0;
    virtual int row_count() const = 0;
    virtual QVariant value(int row, int column) const = 0;

    // The list's current row for currentrow(); 0 when there is none.
    virtual int current_row() const { return 0; }
    // The page being printed and the number of pages, for page() and pagecount(); 0 when the
    // list is not being printed.
    virtual int page() const { return 0; }
    virtual int page_count() const { return 0; }
    // What the list shows for a column in a row (LookupDisplay): the display value of its
    // code table where it has one.
    virtual QVariant lookup_display(int row, int column) const { return value(row, column); }
    // A number that changes whenever rows or values change. While it stays the same (and is
    // not 0), an aggregate over all rows is computed once and reused for every row; 0 means
    // "never reuse".
    virtual quint64 generation() const { return 0; }
    // Optional fast path for filters and sorts over many rows: the cell as plain fields,
    // without building a QVariant. Return false (the default) to have value() asked instead.
    virtual bool cell(int row, int column, ExprCell *out) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        Q_UNUSED(out);
        return false;
    }
    // Optional, for a column cell() does not hand over: a computed field's value as the
    // evaluator holds it, so that an exact decimal stays one when another field reads it.
    // Return false (the default) to have value() asked instead.
    virtual bool computed(int row, int column, ExprValue *out) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        Q_UNUSED(out);
        return false;
    }
};

class ExpressionImpl;

class Expression {
public:
    // Parses `text`; on a syntax error returns null and sets `error`.
    static std::shared_ptr<Expression> parse(const QString &text, QString *error = nullptr);

    // Resolves column names against `columns`; false (with `error`) when one is unknown.
    bool bind(const ExprColumns &columns, QString *error = nullptr);

    // Evaluates for one row; `ok` is false on a run-time error (the host's "!" / -1).
    QVariant evaluate(const ExprColumns &columns, int row, bool *ok = nullptr) const;
    // As evaluate(), into the evaluator's own value (NULL on an error).
    bool evaluate_value(const ExprColumns &columns, int row, ExprValue *out) const;

    // For filter and find: true only for a true result (or a number other than 0); NULL is
    // false; a result of another type, or a run-time error, sets `ok` false.
    bool evaluate_bool(const ExprColumns &columns, int row, bool *ok = nullptr) const;

    bool has_aggregate() const;
    QString text() const;
    // The column names the expression reads, as written, without repeats.
    QStringList column_names() const;

    ~Expression();

private:
    Expression();
    std::unique_ptr<ExpressionImpl> d;
};

// Orders two values as the expression language compares them (sort keys, Find): NULL before
// everything; numbers, dates and date-times by value (a date equals that day's midnight; ISO
// text met with a date is read as one); strings in the text order (platform/text_order.h).
// Values of unrelated types order by type. Returns <0, 0 or >0.
int expr_compare(const QVariant &a, const QVariant &b);
// expr_compare(a, b) == 0, without putting two texts in order to find them unequal (a
// drop-down child list's value looked up among its rows).
bool expr_equal(const QVariant &a, const QVariant &b);
