/*
 * Defines table ysxx: a counter id, the code xmbh, two text fields, a REAL amount, and an index on
 * xmbh.
 */
#include "tables.h"

// Budget items of a project.
TableDef table_ysxx()
{
    return {QStringLiteral("ysxx"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("yskm"), 100),
             text_col(QStringLiteral("yssm"), 255),
             col(QStringLiteral("ysje"), QStringLiteral("REAL"))},
            {},
            {QStringLiteral("CREATE INDEX ysxx_xmbh ON ysxx (xmbh)")}};
}
