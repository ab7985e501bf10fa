/*
 * Loads the module's list resources, registers wncx_dw as a Qt metatype and registers the six
 * query window classes under their own names, so the window registry can create them by name.
 */
#include "query_windows.h"

#include "w_cx_ht.h"
#include "w_cx_yf.h"
#include "w_cx_ys.h"
#include "w_cx_yf_qy.h"
#include "w_cx_ys_qy.h"
#include "w_public_wncx.h"
#include "window_registry.h"

#include <QtGlobal>

void register_query_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(query);
    qRegisterMetaType<wncx_dw>();
    register_window_class<w_public_wncx>(QStringLiteral("w_public_wncx"));
    register_window_class<w_cx_ys_qy>(QStringLiteral("w_cx_ys_qy"));
    register_window_class<w_cx_yf_qy>(QStringLiteral("w_cx_yf_qy"));
    register_window_class<w_cx_ys>(QStringLiteral("w_cx_ys"));
    register_window_class<w_cx_yf>(QStringLiteral("w_cx_yf"));
    register_window_class<w_cx_ht>(QStringLiteral("w_cx_ht"));
}
