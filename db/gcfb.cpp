/*
 * Defines the gcfb table: one counted row per subcontract, indexed on the xmbh, xybh pair.
 */
#include "tables.h"

// Subcontracts of a contract, with their posted flags.
TableDef table_gcfb()
{
    // Column order is what create_sql emits, and the schema check compares that SQL with the
    // file's own, so reordering columns makes existing files read as not current.
    return {QStringLiteral("gcfb"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("xybh"), 20),
             text_col(QStringLiteral("zxmmc"), 30),
             col(QStringLiteral("je"), QStringLiteral("REAL")),
             text_col(QStringLiteral("cbs"), 50),
             text_col(QStringLiteral("cbfzr"), 20),
             text_col(QStringLiteral("lxdh"), 20),
             col(QStringLiteral("gq"), QStringLiteral("INTEGER")),
             text_col(QStringLiteral("bz"), 255),
             text_col(QStringLiteral("sfscls"), 10),
             text_col(QStringLiteral("sfscyf"), 10)},
            {},
            {QStringLiteral("CREATE INDEX gcfb_xmbh_xybh ON gcfb (xmbh, xybh)")}};
}
