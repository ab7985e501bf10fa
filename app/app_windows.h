#pragma once

// Registers the windows of app/ (w_zc, w_main, w_gkl, w_tipsabc,
// w_about, w_mainbmp) with the window registry.
void register_app_windows();

// Every folder's windows; the program calls this once at start.
void register_all_windows();
