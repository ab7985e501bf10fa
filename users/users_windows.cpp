#include "users_windows.h"

#include "w_szqx.h"
#include "w_xt_czrygl.h"
#include "window_registry.h"

#include <QtGlobal>

void register_users_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(users);
    register_window_class<w_xt_czrygl>(QStringLiteral("w_xt_czrygl"));
    register_window_class<w_szqx>(QStringLiteral("w_szqx"));
}
