#pragma once

#include "table_def.h"

// One definition per table, each in its own file. A new table gets a file and a line in
// all_tables() (tables.cpp).
TableDef table_xt_zymd();
TableDef table_user_menu();

// Every table of the database, in creation order.
QVector<TableDef> all_tables();
