#include "tables.h"

// Projects. The project number is the key contracts, budget items and every row of a contract
// hang on, so no two projects share one; the counter is only the list's update key.
TableDef table_xmxx()
{
    return {QStringLiteral("xmxx"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xmbh"), 255),
             text_col(QStringLiteral("xmmc"), 255),
             text_col(QStringLiteral("khmc"), 255),
             text_col(QStringLiteral("khdh"), 255),
             text_col(QStringLiteral("lxdz"), 255)},
            {},
            {QStringLiteral("CREATE UNIQUE INDEX xmxx_xmbh ON xmxx (xmbh)")}};
}
