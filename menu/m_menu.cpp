/*
 * Builds the rights template `m_menu`: the business menus only, captioned with the class name.
 */
#include "m_menu.h"

#include "menu_item.h"

std::unique_ptr<MenuItem> create_m_menu(const SheetOpener &open)
{
    auto menu = std::make_unique<MenuItem>(QStringLiteral("m_menu"));
    menu->set_text(QStringLiteral("m_menu"));
    add_business_menus(menu.get(), open);
    return menu;
}
