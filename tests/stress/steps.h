#pragma once

#include <QString>
#include <cstdint>
#include <random>
#include <vector>

// One thing a person does at the desk: a click or a double click at a point of the window on
// top (its place as fractions of its width and height, so that a window opened somewhere
// else is clicked at the same spot), a key (xdotool's name), the window manager's close of
// the window on top, a key given to the frame (the windows it opens), the frame's menu (its
// n-th menu, m-th item), a spot of the reservations window (its tabs and buttons).
struct Input {
    enum Kind { Click, DoubleClick, Key, Close, FrameKey, FrameMenu, ReservationsSpot };
    Kind kind = Click;
    double x = 0, y = 0;
    QString key;
    int menu = 0, item = 0;
    QString text() const;
};

// A step: one input after a pause, or a burst of inputs queued while the program is stopped.
struct Step {
    int pauseMs = 0;
    bool burst = false;
    std::vector<Input> inputs;
    int events() const { return int(inputs.size()); }
    QString text() const;
};

// The steps of a seed, the same for the same seed whatever their number.
class StepSource {
public:
    explicit StepSource(std::uint64_t seed) : rng_(seed) {}
    Step next();

private:
    int below(int n) { return int(rng_() % std::uint64_t(n)); }
    double fraction() { return double(rng_() % 1000) / 1000.0; }
    Input input(bool inBurst);
    std::mt19937_64 rng_;
};
