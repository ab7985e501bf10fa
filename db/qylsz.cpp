#include "tables.h"

// The company cash journal. Rows name no document; rq is the day (yyyy-mm-dd).
TableDef table_qylsz()
{
    return {QStringLiteral("qylsz"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("zy"), 100),
             col(QStringLiteral("rq"), QStringLiteral("TEXT")),
             col(QStringLiteral("sr"), QStringLiteral("REAL")),
             col(QStringLiteral("zc"), QStringLiteral("REAL")),
             text_col(QStringLiteral("bz"), 100)},
            {},
            {QStringLiteral("CREATE INDEX qylsz_rq ON qylsz (rq)")}};
}
