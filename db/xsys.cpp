/*
 * Defines xsys with the shared ledger layout of purchasing and sales.
 */
#include "tables.h"

TableDef table_xsys() { return trade_ledger_table(QStringLiteral("xsys")); }
