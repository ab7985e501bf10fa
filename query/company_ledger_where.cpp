#include "company_ledger_where.h"

namespace {

bool is_bound(const QDate &d)
{
    return d.isValid() && d != QDate(1900, 1, 1);
}

QString literal(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

} // namespace

QString company_ledger_where(const QString &name, const QDate &from, const QDate &to)
{
    const QString where = QStringLiteral(" where ");
    QString clause = where;
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        clause += QStringLiteral(" gysmc  like ") + literal(QLatin1Char('%') + trimmed + QLatin1Char('%'));
    if (is_bound(from))
        clause += (clause == where ? QStringLiteral("  date(sj) >= ") : QStringLiteral(" and date(sj) >= "))
                  + literal(from.toString(Qt::ISODate));
    if (is_bound(to))
        clause += (clause == where ? QStringLiteral("  date(sj) <= ") : QStringLiteral(" and date(sj) <= "))
                  + literal(to.toString(Qt::ISODate));
    return clause == where ? QStringLiteral("  ") : clause;
}
