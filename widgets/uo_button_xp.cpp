#include "uo_button_xp.h"

#include "fonts.h"
#include "pictures.h"
#include "units.h"

#include <QKeyEvent>

uo_button_xp::uo_button_xp(QWidget *parent) : QPushButton(parent)
{
    setFont(song_font(9));
    // Enter acts on the focused button only, never on a dialog's default button.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void uo_button_xp::set_picname(const QString &name)
{
    m_picname = name;
    setIcon(picture_icon(name));
}

void uo_button_xp::place(int x, int y, int width, int height)
{
    setGeometry(units::x_to_px(x), units::y_to_px(y), units::x_to_px(width),
                units::y_to_px(height > 0 ? height : 96));
}

void uo_button_xp::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        m_enter_down = true;
        setDown(true);
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void uo_button_xp::keyReleaseEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        if (m_enter_down) {
            m_enter_down = false;
            setDown(false);
            click();
        }
        e->accept();
        return;
    }
    QPushButton::keyReleaseEvent(e);
}
