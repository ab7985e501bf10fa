/*
 * The purchase sheet: a TradeDocumentSheet built on the purchase kind.
 */
#include "w_wl_cgrk.h"

w_wl_cgrk::w_wl_cgrk(QWidget *parent) : TradeDocumentSheet(purchase_kind(), parent) {}
