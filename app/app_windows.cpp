/*
 * Registers window classes by name so they can be opened by name. register_app_windows adds the
 * seven windows of app/ and the menus. register_all_windows calls it and then each folder's
 * registration in turn.
 */
#include "app_windows.h"

#include "accounting_windows.h"
#include "inventory_windows.h"
#include "menus.h"
#include "printing_windows.h"
#include "project_windows.h"
#include "query_windows.h"
#include "trade_windows.h"
#include "users_windows.h"
#include "w_about.h"
#include "w_gkl.h"
#include "w_main.h"
#include "w_mainbmp.h"
#include "w_temp.h"
#include "w_tipsabc.h"
#include "w_zc.h"
#include "window_registry.h"

void register_app_windows()
{
    register_window_class<w_zc>(QStringLiteral("w_zc"));
    register_window_class<w_main>(QStringLiteral("w_main"));
    register_window_class<w_gkl>(QStringLiteral("w_gkl"));
    register_window_class<w_tipsabc>(QStringLiteral("w_tipsabc"));
    register_window_class<w_about>(QStringLiteral("w_about"));
    register_window_class<w_mainbmp>(QStringLiteral("w_mainbmp"));
    register_window_class<w_temp>(QStringLiteral("w_temp"));
    // The frame's menu and the rights template are made by class name as well.
    register_menus();
}

void register_all_windows()
{
    // A folder left out of this list would have none of its windows known to the registry.
    register_app_windows();
    register_project_windows();
    register_users_windows();
    register_inventory_windows();
    register_trade_windows();
    register_query_windows();
    register_accounting_windows();
    register_printing_windows();
}
