/*
 * Registers the print set-up window under its class name.
 */
#include "printing_windows.h"

#include "w_public_print.h"
#include "window_registry.h"

void register_printing_windows()
{
    register_window_class<w_public_print>(QStringLiteral("w_public_print"));
}
