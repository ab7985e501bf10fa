/*
 * Loads this library's resources, then registers the purchase, sales, payables and receivables
 * sheets with the window registry, each under its class name.
 */
#include "trade_windows.h"

#include "w_wl_cgrk.h"
#include "w_wl_cgyf.h"
#include "w_wl_xsck.h"
#include "w_wl_xsys.h"
#include "window_registry.h"

void register_trade_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(trade);
    register_window_class<w_wl_cgrk>(QStringLiteral("w_wl_cgrk"));
    register_window_class<w_wl_xsck>(QStringLiteral("w_wl_xsck"));
    register_window_class<w_wl_cgyf>(QStringLiteral("w_wl_cgyf"));
    register_window_class<w_wl_xsys>(QStringLiteral("w_wl_xsys"));
}
