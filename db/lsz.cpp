/*
 * Defines the lsz table: qylsz's journal columns plus xmbh, xybh and lx, indexed on the xmbh, xybh
 * pair.
 */
#include "tables.h"

// Project cash journal rows of a contract.
TableDef table_lsz()
{
    // Unlike qylsz, there is no index on rq; rows are reached through their xmbh and xybh.
    return {QStringLiteral("lsz"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("zy"), 100),
             col(QStringLiteral("rq"), QStringLiteral("TEXT")),
             col(QStringLiteral("sr"), QStringLiteral("REAL")),
             col(QStringLiteral("zc"), QStringLiteral("REAL")),
             text_col(QStringLiteral("bz"), 100),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("xybh"), 20),
             text_col(QStringLiteral("lx"), 20)},
            {},
            {QStringLiteral("CREATE INDEX lsz_xmbh_xybh ON lsz (xmbh, xybh)")}};
}
