#include "tables.h"

// User accounts. The key is the user number; passwords are plain text, compared exactly.
TableDef table_xt_zymd()
{
    return {QStringLiteral("xt_zymd"),
            {text_col(QStringLiteral("zybh"), 4, QStringLiteral("NOT NULL")),
             text_col(QStringLiteral("zyxm"), 8),
             text_col(QStringLiteral("gzzbh"), 4),
             col(QStringLiteral("csrq"), QStringLiteral("TEXT")),
             col(QStringLiteral("zyxb"), QStringLiteral("INTEGER")),
             col(QStringLiteral("czqx"), QStringLiteral("INTEGER")),
             text_col(QStringLiteral("pass"), 10)},
            {QStringLiteral("PRIMARY KEY (zybh)")},
            {}};
}
