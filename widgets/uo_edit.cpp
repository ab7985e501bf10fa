#include "uo_edit.h"

#include "fonts.h"
#include "units.h"

uo_edit::uo_edit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFrame(false);
    // The field reads from the right, so the end of a long name stays in view.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(song_font(9));
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, QColor(0, 128, 0));
        pal.setColor(group, QPalette::Base, QColor(192, 192, 192));
    }
    setPalette(pal);
    setAutoFillBackground(true);
    resize(units::x_to_px(design_width), units::y_to_px(design_height));
}
