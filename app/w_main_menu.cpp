#include "w_main.h"

#include "dw/list_store.h"
#include "globals.h"
#include "m_main.h"
#include "menu_item.h"
#include "menu_rights.h"
#include "menu_view.h"
#include "menus.h"

#include <QMenuBar>

// The frame's menu m_main: create_menu() runs while the frame is made and puts the menu on
// menuBar() and its buttons on toolbar(); apply_user_menu() is the open event's part for
// the menu (the user's rights, the help menu for everyone, the rights menu for the
// built-in user).

void w_main::create_menu()
{
    m_menu = create_m_main(open_menu_sheet);
    m_menu_view = new MenuView(m_menu.get(), menuBar(), toolbar(), this);
}

void w_main::apply_user_menu()
{
    // The rights are read and applied once, here; a change takes effect at the next log-in.
    ds_menu = new ListStore(this);
    ds_menu->set_dataobject(QStringLiteral("dw_output"));
    ds_menu->set_trans_object(&sqlca);
    ds_menu->retrieve({g_zybh});
    set_user_menu(m_menu.get(), menu_rights_of(*ds_menu));
    show_help_menu(m_menu.get());
    show_rights_menu_for(m_menu.get(), g_zybh);
}
