/*
 * Defines the stock-operation log table for the schema builder: its columns, plus one index on
 * seq_id and one on store_id.
 */
#include "tables.h"

// The stock-operation log: rows are only ever inserted. opration_time is the day, yyyy-MM-dd.
TableDef table_bp_dev_opration_log()
{
    // seq_id is a plain INTEGER naming a material, not a counter; store_place defaults to an empty
    // string as in bp_dev_store, so a row inserted without a place never holds NULL.
    return {QStringLiteral("bp_dev_opration_log"),
            {col(QStringLiteral("seq_id"), QStringLiteral("INTEGER")),
             text_col(QStringLiteral("store_id"), 3),
             text_col(QStringLiteral("store_place"), 30, QStringLiteral("NOT NULL DEFAULT ''")),
             text_col(QStringLiteral("dev_state"), 6),
             col(QStringLiteral("dev_count"), QStringLiteral("INTEGER")),
             text_col(QStringLiteral("opration_type"), 10),
             col(QStringLiteral("opration_time"), QStringLiteral("TEXT")),
             text_col(QStringLiteral("opration_name"), 20),
             col(QStringLiteral("dev_dj"), QStringLiteral("REAL"))},
            {},
            {QStringLiteral("CREATE INDEX bp_dev_opration_log_seq_id ON bp_dev_opration_log (seq_id)"),
             QStringLiteral("CREATE INDEX bp_dev_opration_log_store_id ON bp_dev_opration_log (store_id)")}};
}
