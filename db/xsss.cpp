/*
 * Defines xsss with the shared instalment layout of purchasing and sales.
 */
#include "tables.h"

TableDef table_xsss() { return trade_instalment_table(QStringLiteral("xsss")); }
