#pragma once

// Makes the windows and list objects of projects/ known to the program (the project window
// `w_gcgl`, the lists `d_xmxx`, `d_xyxx` …). Call once at start, before the first window opens.
void register_project_windows();
