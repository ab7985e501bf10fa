/*
 * Makes each inventory sheet class known under its own name through register_window_class, after
 * pulling this library's resources in.
 */
#include "inventory_windows.h"

#include "w_sbss_ck.h"
#include "w_sbss_kctj.h"
#include "w_sbss_rk.h"
#include "w_sbss_wldb.h"
#include "w_sbss_wlfk.h"
#include "w_sbss_wljbxx.h"
#include "w_sbss_ywczcx.h"
#include "w_sj_bjkc.h"
#include "w_sj_ckwh.h"
#include "window_registry.h"

void register_inventory_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(inventory);
    // Nine classes are registered, each under a string equal to its class name. These strings are
    // the names the window registry will know them by.
    register_window_class<w_sbss_wljbxx>(QStringLiteral("w_sbss_wljbxx"));
    register_window_class<w_sj_ckwh>(QStringLiteral("w_sj_ckwh"));
    register_window_class<w_sbss_rk>(QStringLiteral("w_sbss_rk"));
    register_window_class<w_sbss_ck>(QStringLiteral("w_sbss_ck"));
    register_window_class<w_sbss_wlfk>(QStringLiteral("w_sbss_wlfk"));
    register_window_class<w_sbss_wldb>(QStringLiteral("w_sbss_wldb"));
    register_window_class<w_sj_bjkc>(QStringLiteral("w_sj_bjkc"));
    register_window_class<w_sbss_ywczcx>(QStringLiteral("w_sbss_ywczcx"));
    register_window_class<w_sbss_kctj>(QStringLiteral("w_sbss_kctj"));
}
