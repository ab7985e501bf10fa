#pragma once

#include "business_menus.h"

#include <memory>

class MenuItem;

// The frame's menu: the six business menus, the hidden command menu 控制命令 whose items
// are the toolbar's command buttons, and the help menu. `open` opens an item's window
// as a sheet of the frame.
std::unique_ptr<MenuItem> create_m_main(const SheetOpener &open);

// Appends the help menu 帮助 (帮助, a separator, 关于, a second separator).
void add_help_menu(MenuItem *menu, const SheetOpener &open);
