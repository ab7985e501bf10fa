#include "tables.h"

// A payable (purchase) or receivable (sale) per document number: the number is its key, so
// one document never gets two; payments and receipts find it by that number.
TableDef trade_ledger_table(const QString &name)
{
    return {name,
            {text_col(QStringLiteral("ykdh"), 20, QStringLiteral("NOT NULL")),
             text_col(QStringLiteral("gysmc"), 50),
             col(QStringLiteral("ysje"), QStringLiteral("REAL")),
             col(QStringLiteral("ssje"), QStringLiteral("REAL")),
             col(QStringLiteral("sj"), QStringLiteral("TEXT"))},
            {QStringLiteral("CONSTRAINT \"%1 单号不能重复\" UNIQUE (ykdh)").arg(name)},
            {}};
}

// Payments against a payable, receipts against a receivable, by document number.
TableDef trade_instalment_table(const QString &name)
{
    return {name,
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("ykdh"), 20),
             col(QStringLiteral("ssje"), QStringLiteral("REAL")),
             col(QStringLiteral("sj"), QStringLiteral("TEXT"))},
            {},
            {QStringLiteral("CREATE INDEX %1_ykdh ON %1 (ykdh)").arg(name)}};
}

TableDef table_rkyf() { return trade_ledger_table(QStringLiteral("rkyf")); }
