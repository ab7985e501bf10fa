#include "w_wl_xsys.h"

// The receivables sheet: a LedgerSheet set up with the receivables kind.
w_wl_xsys::w_wl_xsys(QWidget *parent) : LedgerSheet(receivables_kind(), parent) {}
