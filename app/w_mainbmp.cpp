/*
 * Makes a frameless top-level window of fixed size, filled by one boxed picture label that has no
 * image, and moves it near the top-left corner.
 */
#include "w_mainbmp.h"

#include "units.h"
#include "window_util.h"

#include <QLabel>

w_mainbmp::w_mainbmp(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    set_fixed_size_units(this, 4709, 2836);
    p_1 = new QLabel(this);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->setFrameShape(QFrame::Box);
    place_units(p_1, 0, 0, 4667, 2824);
    move(units::x_to_px(5), units::y_to_px(4));
}
