#include "tables.h"

// Stock on hand: one row per material and warehouse. The place is never NULL, so rows made
// by receipts match the place pattern of the stock lists.
TableDef table_bp_dev_store()
{
    return {QStringLiteral("bp_dev_store"),
            {col(QStringLiteral("seq_id"), QStringLiteral("INTEGER NOT NULL")),
             text_col(QStringLiteral("store_id"), 3, QStringLiteral("NOT NULL")),
             text_col(QStringLiteral("store_place"), 30, QStringLiteral("NOT NULL DEFAULT ''")),
             text_col(QStringLiteral("dev_state"), 6),
             col(QStringLiteral("dev_count"), QStringLiteral("INTEGER")),
             col(QStringLiteral("dev_dj"), QStringLiteral("REAL")),
             col(QStringLiteral("dev_num"), QStringLiteral("INTEGER"))},
            {QStringLiteral("PRIMARY KEY (seq_id, store_id)")},
            {}};
}
