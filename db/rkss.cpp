/*
 * Defines rkss with the trade_instalment_table layout, indexed on ykdh.
 */
#include "tables.h"

TableDef table_rkss() { return trade_instalment_table(QStringLiteral("rkss")); }
