#include "tables.h"

// Personal print settings: one row per user and list object, every value the text the
// print set-up showed. The hidden columns are a Modify text that grows with each column.
TableDef table_xt_dysz()
{
    return {QStringLiteral("xt_dysz"),
            {text_col(QStringLiteral("zybh"), 4, QStringLiteral("NOT NULL")),
             text_col(QStringLiteral("dwname"), 40, QStringLiteral("NOT NULL")),
             text_col(QStringLiteral("zzmc"), 100),
             text_col(QStringLiteral("fx"), 2),
             text_col(QStringLiteral("sbj"), 20),
             text_col(QStringLiteral("zbj"), 20),
             text_col(QStringLiteral("xbj"), 20),
             text_col(QStringLiteral("ylbl"), 10),
             text_col(QStringLiteral("dybl"), 10),
             text_col(QStringLiteral("novisiblecol"), 4000)},
            {QStringLiteral("PRIMARY KEY (zybh, dwname)")},
            {}};
}
