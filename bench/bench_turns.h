#pragma once

// Timing the business benchmarks share: the program against its baseline, taken in turns.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

// Runs `baseline` and `program` in turns, `repeats` times each, so that a busy moment of the
// machine weighs on both alike; the best program time over the best baseline time.
inline double ratio_in_turns(int repeats, const std::function<void()> &baseline,
                             const std::function<void()> &program)
{
    auto ms = [](const std::function<void()> &run) {
        QElapsedTimer t;
        t.start();
        run();
        return t.nsecsElapsed() / 1e6;
    };
    double base = 1e300, ours = 1e300;
    for (int i = 0; i < repeats; ++i) {
        base = std::min(base, ms(baseline));
        ours = std::min(ours, ms(program));
    }
    return ours / std::max(base, 1e-6);
}

// One "name: value" line, written out at once.
inline void print_figure(const char *name, double value)
{
    std::printf("%s: %.3f\n", name, value);
    std::fflush(stdout);
}
