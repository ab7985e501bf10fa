#include "query_windows.h"

#include "window_registry.h"

void register_query_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(query);
}
