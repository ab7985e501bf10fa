#pragma once

#include "table_def.h"

// One definition per table, each in its own file. A new table gets a file and a line in
// all_tables() (tables.cpp).
TableDef table_xt_zymd();
TableDef table_user_menu();
TableDef table_xt_dysz();
TableDef table_xmxx();
TableDef table_xyxx();
TableDef table_ysxx();
TableDef table_ystz();
TableDef table_gcss();
TableDef table_yftz();
TableDef table_gcsf();
// The layout of receipts and payments, under the given table name.
TableDef instalment_table(const QString &name);
TableDef table_gccb();
TableDef table_gcfb();
TableDef table_lsz();
TableDef table_xmwl();
TableDef table_xmwlfk();
TableDef table_bp_dev_info();
TableDef table_bp_store_info();
TableDef table_bp_dev_store();
TableDef table_bp_dev_opration_log();
// Purchasing and sales: document lines, payables and receivables with their instalments,
// and the company journal.
TableDef trade_line_table(const QString &name, bool sale);
TableDef trade_ledger_table(const QString &name);
TableDef trade_instalment_table(const QString &name);
TableDef table_bp_cgrk();
TableDef table_bp_xsck();
TableDef table_rkyf();
TableDef table_rkss();
TableDef table_xsys();
TableDef table_xsss();
TableDef table_qylsz();

// Every table of the database, in creation order.
QVector<TableDef> all_tables();
