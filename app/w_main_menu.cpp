#include "w_main.h"

#include "dw/list_store.h"
#include "globals.h"
#include "m_main.h"
#include "menu_item.h"
#include "menu_rights.h"
#include "menu_view.h"
#include "menus.h"
#include "nvo_supermenu_class.h"

#include <QMenuBar>

// The frame's menu m_main: create_menu() runs while the frame is made and puts the menu on
// menuBar() and its buttons on toolbar(); apply_user_menu() is the open event's part for
// the menu (the user's rights, the help menu for everyone, the drawn look of what the
// drop-downs then show, the rights menu for the built-in user).

void w_main::create_menu()
{
    m_menu = create_m_main(open_menu_sheet);
    m_menu_view = new MenuView(m_menu.get(), menuBar(), toolbar(), this);
    inv_supermenu = new nvo_supermenu_class(this);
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
    inv_supermenu->menustyle = nvo_supermenu_class::style_officexp2;
    inv_supermenu->menubkstyle = nvo_supermenu_class::style_bkamb;
    inv_supermenu->of_registerwindow(this, m_menu.get());
    // Shown after registration, so the built-in user's rights menu keeps the plain look.
    show_rights_menu_for(m_menu.get(), g_zybh);
}
