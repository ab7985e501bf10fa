#include "tables.h"

// Material issued to a contract; dev_num is only a typing cell of the materials list.
TableDef table_xmwl()
{
    return {QStringLiteral("xmwl"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("xybh"), 20),
             col(QStringLiteral("seq_id"), QStringLiteral("INTEGER")),
             col(QStringLiteral("dev_count"), QStringLiteral("INTEGER")),
             col(QStringLiteral("dev_dj"), QStringLiteral("REAL")),
             col(QStringLiteral("dev_num"), QStringLiteral("INTEGER"))},
            {},
            {QStringLiteral("CREATE INDEX xmwl_xmbh_xybh ON xmwl (xmbh, xybh)")}};
}
