#include "query_windows.h"

#include "window_registry.h"

void register_query_windows()
{
}
