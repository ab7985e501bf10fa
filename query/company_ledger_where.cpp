/*
 * Grows a clause from the bare " where " text, adding the trimmed name as a '%name%' LIKE on gysmc
 * and then each day bound on date(sj). Comparing the clause with that bare start decides two
 * things: whether a bound needs " and " before it, and whether anything was added at all.
 */
#include "company_ledger_where.h"

#include "filter_row.h"
#include "query_splice.h"

QString company_ledger_where(const QString &name, const QDate &from, const QDate &to)
{
    const QString where = QStringLiteral(" where ");
    QString clause = where;
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        clause += QStringLiteral(" gysmc  like ") + query_sql::text_literal(QLatin1Char('%') + trimmed + QLatin1Char('%'));
    if (is_day_bound(from))
        clause += (clause == where ? QStringLiteral("  date(sj) >= ") : QStringLiteral(" and date(sj) >= "))
                  + query_sql::text_literal(from.toString(Qt::ISODate));
    if (is_day_bound(to))
        clause += (clause == where ? QStringLiteral("  date(sj) <= ") : QStringLiteral(" and date(sj) <= "))
                  + query_sql::text_literal(to.toString(Qt::ISODate));
    return clause == where ? QStringLiteral("  ") : clause;
}
