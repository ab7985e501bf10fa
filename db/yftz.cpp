/*
 * Defines the payables table of a contract for all_tables().
 */
#include "tables.h"

// Payables of a contract; sfje is the sum of its payments.
TableDef table_yftz()
{
    // Rows are indexed by project number, then contract number. The index is not unique, so many
    // payables may share one pair.
    return {QStringLiteral("yftz"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("xybh"), 20),
             text_col(QStringLiteral("sm"), 100),
             col(QStringLiteral("yfrq"), QStringLiteral("TEXT")),
             col(QStringLiteral("yfje"), QStringLiteral("REAL")),
             col(QStringLiteral("sfrq"), QStringLiteral("TEXT")),
             col(QStringLiteral("sfje"), QStringLiteral("REAL")),
             text_col(QStringLiteral("bz"), 100)},
            {},
            {QStringLiteral("CREATE INDEX yftz_xmbh_xybh ON yftz (xmbh, xybh)")}};
}
