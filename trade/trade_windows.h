#pragma once

// Makes the windows and list objects of trade/ known to the program (the purchase and sales
// sheets, the payables and receivables sheets, their lists and the pick lists `d_wl_pop`,
// `d_store_pop`, `d_gysmc`). Call once at start, before the first window opens.
void register_trade_windows();
