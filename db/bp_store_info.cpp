#include "tables.h"

// Warehouses: one per number; the number is never empty.
TableDef table_bp_store_info()
{
    return {QStringLiteral("bp_store_info"),
            {text_col(QStringLiteral("store_id"), 3,
                      QStringLiteral("NOT NULL PRIMARY KEY CONSTRAINT \"仓库编号不能为空\" CHECK (store_id <> '')")),
             text_col(QStringLiteral("store_name"), 30)},
            {},
            {}};
}
