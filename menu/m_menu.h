#pragma once

#include "business_menus.h"

#include <memory>

class MenuItem;

// The rights template: the business menus of the frame menu under the same class names,
// captions and places, and nothing else. The rights window builds its tree from it; the
// hidden template window shows it as its menu.
std::unique_ptr<MenuItem> create_m_menu(const SheetOpener &open);
