#include "accounting_windows.h"

#include "window_registry.h"

void register_accounting_windows()
{
}
