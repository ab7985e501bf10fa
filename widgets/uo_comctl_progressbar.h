#pragma once

#include <QProgressBar>

// The status-bar progress bar: range 0 to 100 and step 10 until someone sets them. Each
// function answers like the classic control: the previous value it replaced.
class uo_comctl_progressbar : public QProgressBar {
    Q_OBJECT

public:
    explicit uo_comctl_progressbar(QWidget *parent = nullptr);

    // Advances by the step; a step past the maximum starts over from the minimum.
    long of_stepit();
    long of_setstep(long alstep);
    // Returns the previous range packed: low limit in the low 16 bits, high in the high.
    long of_setrange(int ailow, int aihigh);
    long of_setpos(long alpos);
    long of_deltapos(long alincrement);
    long of_getpos() const;
    void of_getrange(int &ailow, int &aihigh) const;

    long step() const { return m_step; }

private:
    long set_position(long pos);
    long m_step = 10;
};
