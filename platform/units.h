#pragma once

// Positions and sizes in the windows' definitions are the host's layout units, not
// pixels. At 96 dpi one unit is 7/32 px across and 1/4 px down (173 units per cm
// across, 151 down); everything scales with the screen's logical dpi.
namespace units {

// Logical dpi of the primary screen (96 when there is none).
double logical_dpi();

int x_to_px(double ux);
int y_to_px(double uy);
double px_to_x(int px);
double px_to_y(int py);

// For printing: units to millimetres.
inline double x_to_mm(double ux) { return ux * 10.0 / 173.0; }
inline double y_to_mm(double uy) { return uy * 10.0 / 151.0; }

} // namespace units
