/*
 * Defines the sales-line table: the shared trade-line layout, with sale price.
 */
#include "tables.h"

TableDef table_bp_xsck() { return trade_line_table(QStringLiteral("bp_xsck"), true); }
