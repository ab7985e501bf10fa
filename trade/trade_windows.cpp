#include "trade_windows.h"

#include "window_registry.h"

void register_trade_windows()
{
    // The list definitions live in this static library's resources.
    Q_INIT_RESOURCE(trade);
}
