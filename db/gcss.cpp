#include "tables.h"

// Receipts against a receivable and payments against a payable share one layout; fromid
// is the id of the row they are booked against.
TableDef instalment_table(const QString &name)
{
    return {name,
            {counter_col(QStringLiteral("id")),
             col(QStringLiteral("fromid"), QStringLiteral("INTEGER")),
             text_col(QStringLiteral("sssm"), 200),
             col(QStringLiteral("je"), QStringLiteral("REAL")),
             col(QStringLiteral("rq"), QStringLiteral("TEXT")),
             text_col(QStringLiteral("ssr"), 40),
             text_col(QStringLiteral("sfscls"), 20)},
            {},
            {QStringLiteral("CREATE INDEX %1_fromid ON %1 (fromid)").arg(name)}};
}

TableDef table_gcss() { return instalment_table(QStringLiteral("gcss")); }
