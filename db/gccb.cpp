/*
 * Defines the gccb table for the schema builder: an auto-counted id per cost entry, with the
 * entries of one xmbh and xybh pair found through one composite index.
 */
#include "tables.h"

// Cost entries of a contract, with their posted flags.
TableDef table_gccb()
{
    // The index leads with xmbh, so lookups by xmbh alone can use it too.
    return {QStringLiteral("gccb"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("xybh"), 20),
             text_col(QStringLiteral("sm"), 80),
             col(QStringLiteral("fsrq"), QStringLiteral("TEXT")),
             col(QStringLiteral("je"), QStringLiteral("REAL")),
             text_col(QStringLiteral("fl"), 20),
             text_col(QStringLiteral("jsr"), 10),
             text_col(QStringLiteral("sfscls"), 10),
             text_col(QStringLiteral("sfscyf"), 10)},
            {},
            {QStringLiteral("CREATE INDEX gccb_xmbh_xybh ON gccb (xmbh, xybh)")}};
}
