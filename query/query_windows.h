#pragma once

// Makes the windows and list objects of query/ known to the program (the general query dialog, the query list and the ledger query sheets).
// Call once at start, before the first window opens.
void register_query_windows();
