#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The expression language shared by filter, find, sort and computed fields.
//
// Values are QVariant: QString, double (every number), QDate, QDateTime, bool; a
// null QVariant is NULL.

// What an expression sees of a list. Rows are 1-based.
class ExprColumns {
public:
    virtual ~ExprColumns() = default;
    // Column (or computed field) by name, case-insensitive; -1 when unknown.
    virtual int column_index(const QString &name) const = 0;
    virtual int row_count() const = 0;
    virtual QVariant value(int row, int column) const = 0;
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

    bool has_aggregate() const;
    QString text() const;

    ~Expression();

private:
    Expression();
    std::unique_ptr<ExpressionImpl> d;
};
