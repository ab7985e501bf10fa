#include "tables.h"

// Payments against a payable (fromid is the payable's id).
TableDef table_gcsf()
{
    return {QStringLiteral("gcsf"),
            {counter_col(QStringLiteral("id")),
             col(QStringLiteral("fromid"), QStringLiteral("INTEGER")),
             text_col(QStringLiteral("sssm"), 200),
             col(QStringLiteral("je"), QStringLiteral("REAL")),
             col(QStringLiteral("rq"), QStringLiteral("TEXT")),
             text_col(QStringLiteral("ssr"), 40),
             text_col(QStringLiteral("sfscls"), 20)},
            {},
            {QStringLiteral("CREATE INDEX gcsf_fromid ON gcsf (fromid)")}};
}
