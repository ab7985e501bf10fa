/*
 * Builds the frame menu `m_main`. The business menus come first, then the hidden command menu,
 * then help, and this call order is the order of the menu bar. The global `m_main` is set before
 * any child is added and becomes null once the returned menu is freed.
 */
#include "m_main.h"

#include "commands.h"
#include "menu_item.h"
#include "globals.h"

void add_help_menu(MenuItem *menu, const SheetOpener &open)
{
    MenuItem *about = menu->add(QStringLiteral("m_about"), QStringLiteral("帮助"));
    about->set_toolbaritemvisible(false);

    // `open` is copied into the lambda, and an empty opener makes both help items do nothing.
    auto open_about = [open] {
        if (open)
            open(QStringLiteral("w_about"), 2);
    };
    MenuItem *bz = about->add(QStringLiteral("m_bz"), QStringLiteral("帮助"));
    bz->set_toolbaritemname(QStringLiteral(".\\sysbmp\\bz.bmp"));
    bz->set_toolbaritemdownname(QStringLiteral(".\\sysbmp\\bz.bmp"));
    bz->set_toolbaritemvisible(false);
    // 帮助 and 关于 share one action: both open `w_about` with arrange 2.
    bz->set_clicked(open_about);

    about->add(QStringLiteral("m_-1"), QStringLiteral("-"));

    MenuItem *about1 = about->add(QStringLiteral("m_about1"), QStringLiteral("关于"));
    about1->set_toolbaritemname(QStringLiteral("ScriptYes!"));
    about1->set_toolbaritemdownname(QStringLiteral("ScriptYes!"));
    about1->set_toolbaritemvisible(false);
    about1->set_clicked(open_about);

    about->add(QStringLiteral("m_-"), QStringLiteral("-"));
}

std::unique_ptr<MenuItem> create_m_main(const SheetOpener &open)
{
    auto menu = std::make_unique<MenuItem>(QStringLiteral("m_main"));
    m_main = menu.get();
    add_business_menus(menu.get(), open);
    add_command_menu(menu.get());
    add_help_menu(menu.get(), open);
    return menu;
}
