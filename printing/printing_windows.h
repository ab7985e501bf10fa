#pragma once

// Makes the windows and list objects of printing/ known to the program (the print set-up window and the personal print settings).
// Call once at start, before the first window opens.
void register_printing_windows();
