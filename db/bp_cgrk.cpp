#include "tables.h"

// Lines of purchase and sales documents share their layout; a sales line also carries its
// sale price. A document has no row of its own: its lines carry its number ykdh.
TableDef trade_line_table(const QString &name, bool sale)
{
    QStringList columns{counter_col(QStringLiteral("id")),
                        text_col(QStringLiteral("ykdh"), 20),
                        text_col(QStringLiteral("gysmc"), 50),
                        col(QStringLiteral("seq_id"), QStringLiteral("INTEGER")),
                        text_col(QStringLiteral("store_id"), 3),
                        text_col(QStringLiteral("store_place"), 30),
                        text_col(QStringLiteral("dev_state"), 6),
                        col(QStringLiteral("dev_count"), QStringLiteral("INTEGER")),
                        col(QStringLiteral("dev_dj"), QStringLiteral("REAL"))};
    if (sale)
        columns << col(QStringLiteral("dev_xsj"), QStringLiteral("REAL"));
    columns << col(QStringLiteral("dev_num"), QStringLiteral("INTEGER"))
            << text_col(QStringLiteral("sfscls"), sale ? 20 : 10);
    return {name, columns, {}, {QStringLiteral("CREATE INDEX %1_ykdh ON %1 (ykdh)").arg(name)}};
}

TableDef table_bp_cgrk() { return trade_line_table(QStringLiteral("bp_cgrk"), false); }
