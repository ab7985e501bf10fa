/*
 * The payables sheet: a LedgerSheet set up with the payables kind.
 */
#include "w_wl_cgyf.h"

w_wl_cgyf::w_wl_cgyf(QWidget *parent) : LedgerSheet(payables_kind(), parent) {}
