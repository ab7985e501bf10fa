#include "w_main.h"

// The frame's menu m_main joins here: create_menu() runs while the frame is made and
// puts the menu on menuBar() and its buttons on toolbar(); apply_user_menu() is the open
// event's part for the menu (the user's rights, the help menu for everyone, the menu
// styles, the rights menu for the built-in user). Until the menu exists the frame has an
// empty menu bar.

void w_main::create_menu() {}

void w_main::apply_user_menu() {}
