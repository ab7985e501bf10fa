/*
 * Defines table ystz: a counter id, text columns with fixed lengths, dates kept as TEXT, amounts
 * as REAL, and one composite index.
 */
#include "tables.h"

// Receivables of a contract; ssje is the sum of its receipts.
TableDef table_ystz()
{
    // An index on (xmbh, xybh) serves lookups by both codes, and also by xmbh alone as its leading
    // column.
    return {QStringLiteral("ystz"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("xybh"), 20),
             text_col(QStringLiteral("sm"), 100),
             col(QStringLiteral("ysrq"), QStringLiteral("TEXT")),
             col(QStringLiteral("ysje"), QStringLiteral("REAL")),
             col(QStringLiteral("ssrq"), QStringLiteral("TEXT")),
             col(QStringLiteral("ssje"), QStringLiteral("REAL")),
             text_col(QStringLiteral("bz"), 100)},
            {},
            {QStringLiteral("CREATE INDEX ystz_xmbh_xybh ON ystz (xmbh, xybh)")}};
}
