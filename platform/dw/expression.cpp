#include "expression.h"

class ExpressionImpl {
public:
    QString text;
};

Expression::Expression() : d(new ExpressionImpl) {}
Expression::~Expression() = default;

std::shared_ptr<Expression> Expression::parse(const QString &text, QString *error)
{
    std::shared_ptr<Expression> e(new Expression);
    e->d->text = text;
    if (error)
        error->clear();
    return e;
}

bool Expression::bind(const ExprColumns &, QString *) { return true; }
QVariant Expression::evaluate(const ExprColumns &, int, bool *ok) const
{
    if (ok)
        *ok = false;
    return {};
}
bool Expression::evaluate_bool(const ExprColumns &, int, bool *ok) const
{
    if (ok)
        *ok = false;
    return false;
}
bool Expression::has_aggregate() const { return false; }
QString Expression::text() const { return d->text; }
QStringList Expression::column_names() const { return {}; }
int expr_compare(const QVariant &, const QVariant &) { return 0; }
