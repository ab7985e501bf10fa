/*
 * Converts between layout units and pixels at the primary screen's logical dpi, taking 96 when
 * there is no screen.
 */
#include "units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace units {

double logical_dpi()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

// At 192 dpi, 320 units across give 320 × 7/32 × 2 = 140 px.
int x_to_px(double ux) { return int(std::lround(ux * 7.0 / 32.0 * logical_dpi() / 96.0)); }
int y_to_px(double uy) { return int(std::lround(uy / 4.0 * logical_dpi() / 96.0)); }
double px_to_x(int px) { return px * 32.0 / 7.0 * 96.0 / logical_dpi(); }
double px_to_y(int py) { return py * 4.0 * 96.0 / logical_dpi(); }

} // namespace units
