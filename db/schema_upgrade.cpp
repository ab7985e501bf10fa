#include "schema_upgrade.h"

#include "transaction.h"

bool project_numbers_unique(Transaction &t)
{
    QVariantList row;
    return t.select_into(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                        "AND tbl_name = 'xmxx' AND name = 'xmxx_xmbh' "
                                        "AND sql LIKE 'CREATE UNIQUE INDEX%'"),
                         {}, row)
           && row.value(0).toLongLong() > 0;
}

bool upgrade_schema(Transaction &t, QString *why)
{
    if (project_numbers_unique(t))
        return true;
    QVariantList twice;
    if (!t.select_into(QStringLiteral("SELECT count(*) FROM (SELECT xmbh FROM xmxx WHERE xmbh IS NOT NULL "
                                      "GROUP BY xmbh HAVING count(*) > 1)"),
                       {}, twice)) {
        if (why)
            *why = t.SQLErrText;
        return false;
    }
    if (twice.value(0).toLongLong() > 0)
        return true;
    UnitOfWork work(t);
    const bool ok = work.started() && t.exec(QStringLiteral("DROP INDEX IF EXISTS xmxx_xmbh"))
                    && t.exec(QStringLiteral("CREATE UNIQUE INDEX xmxx_xmbh ON xmxx (xmbh)"));
    if (!ok)
        work.fail();
    if (work.finish() && ok)
        return true;
    if (why)
        *why = t.SQLErrText;
    return false;
}
