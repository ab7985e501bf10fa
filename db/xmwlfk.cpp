/*
 * Defines the xmwlfk table for all_tables(); the upgrade creates it from this when a file lacks
 * it.
 */
#include "tables.h"

// Material a contract handed back, queued for the return into stock.
TableDef table_xmwlfk()
{
    // The index list is empty, so the upgrade makes only the table itself; optime is stored as
    // TEXT.
    return {QStringLiteral("xmwlfk"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("xybh"), 20),
             col(QStringLiteral("seq_id"), QStringLiteral("INTEGER")),
             col(QStringLiteral("optime"), QStringLiteral("TEXT")),
             col(QStringLiteral("dev_count"), QStringLiteral("INTEGER")),
             col(QStringLiteral("dev_dj"), QStringLiteral("REAL")),
             col(QStringLiteral("dev_num"), QStringLiteral("INTEGER"))},
            {},
            {}};
}
