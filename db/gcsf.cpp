#include "tables.h"

// Payments against a payable, laid out like the receipts.
TableDef table_gcsf() { return instalment_table(QStringLiteral("gcsf")); }
