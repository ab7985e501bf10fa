#include "tables.h"

// Receipts against a receivable (fromid is the receivable's id).
TableDef table_gcss()
{
    return {QStringLiteral("gcss"),
            {counter_col(QStringLiteral("id")),
             col(QStringLiteral("fromid"), QStringLiteral("INTEGER")),
             text_col(QStringLiteral("sssm"), 200),
             col(QStringLiteral("je"), QStringLiteral("REAL")),
             col(QStringLiteral("rq"), QStringLiteral("TEXT")),
             text_col(QStringLiteral("ssr"), 40),
             text_col(QStringLiteral("sfscls"), 20)},
            {},
            {QStringLiteral("CREATE INDEX gcss_fromid ON gcss (fromid)")}};
}
