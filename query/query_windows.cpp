#include "query_windows.h"

#include "w_public_wncx.h"
#include "window_registry.h"

#include <QtGlobal>

void register_query_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(query);
    qRegisterMetaType<wncx_dw>();
    register_window_class<w_public_wncx>(QStringLiteral("w_public_wncx"));
}
