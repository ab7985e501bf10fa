#pragma once

// Makes the windows and list objects of accounting/ known to the program (the company journal, the project journal query and project accounting).
// Call once at start, before the first window opens.
void register_accounting_windows();
