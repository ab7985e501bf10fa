#pragma once

// Makes the windows and list objects of users/ known to the program: the account sheet
// `w_xt_czrygl`, the rights sheet `w_szqx`, the lists `dw_xt_zymd` and `dw_zymd`.
// Call once at start, before the first window opens.
void register_users_windows();
