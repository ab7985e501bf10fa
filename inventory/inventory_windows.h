#pragma once

// Makes the windows and list objects of inventory/ known to the program (the materials,
// warehouse, stock-in and stock query sheets, the pick lists `dw_kf_pop`, `dw_bjjbxx_pop` …).
// Call once at start, before the first window opens.
void register_inventory_windows();
