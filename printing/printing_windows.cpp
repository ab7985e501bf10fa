#include "printing_windows.h"

#include "window_registry.h"

void register_printing_windows()
{
}
