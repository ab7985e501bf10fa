#include "uo_comctl_progressbar.h"

#include <algorithm>

uo_comctl_progressbar::uo_comctl_progressbar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
}

long uo_comctl_progressbar::set_position(long pos)
{
    const long before = value();
    // The bar would paint itself at once on every step; a long retrieve steps it thousands
    // of times, so the new position is painted with the window's next paint instead.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    setValue(int(std::clamp<long>(pos, minimum(), maximum())));
    setUpdatesEnabled(updates);
    return before;
}

long uo_comctl_progressbar::of_stepit()
{
    long next = value() + m_step;
    if (next > maximum() || next < minimum())
        next = minimum();
    return set_position(next);
}

long uo_comctl_progressbar::of_setstep(long alstep)
{
    const long before = m_step;
    m_step = alstep;
    return before;
}

long uo_comctl_progressbar::of_setrange(int ailow, int aihigh)
{
    const long before = long(quint16(minimum())) | (long(quint16(maximum())) << 16);
    setRange(ailow, aihigh);
    return before;
}

long uo_comctl_progressbar::of_setpos(long alpos) { return set_position(alpos); }

long uo_comctl_progressbar::of_deltapos(long alincrement) { return set_position(value() + alincrement); }

long uo_comctl_progressbar::of_getpos() const { return value(); }

void uo_comctl_progressbar::of_getrange(int &ailow, int &aihigh) const
{
    ailow = qint16(minimum());
    aihigh = qint16(maximum());
}
