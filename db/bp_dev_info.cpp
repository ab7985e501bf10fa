#include "tables.h"

// Materials master: the material number is a counter and never changes.
TableDef table_bp_dev_info()
{
    return {QStringLiteral("bp_dev_info"),
            {counter_col(QStringLiteral("seq_id")),
             text_col(QStringLiteral("dev_name"), 60),
             text_col(QStringLiteral("dev_type"), 30),
             text_col(QStringLiteral("dev_version"), 30),
             text_col(QStringLiteral("dev_unit"), 4),
             text_col(QStringLiteral("dev_factory"), 20)},
            {},
            {}};
}
