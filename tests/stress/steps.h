#pragma once

#include <QString>
#include <cstdint>
#include <random>
#include <vector>

// One thing a person does at the desk, sent to the window on top: a click or a double click
// at a point of it (its place as fractions of its width and height, so that a window opened
// somewhere else is clicked at the same spot), a key (xdotool's name), text typed, a walk with
// Tab or Shift+Tab, a drop-down opened and an entry picked, the window manager's close, a
// window opened from the one on top as a clerk opens it (one of the windows' table whose opener
// is on top), the window moved, the frame's close while windows are up, a click followed at
// once by the window manager's close, and the program stopped (killed) right after a click or
// key that may save.
struct Input {
    enum Kind {
        Click,
        DoubleClick,
        Key,
        Text,
        Tabs,
        DropDown,
        Close,
        Open,
        Move,
        FrameClose,
        ClickThenClose,
        KillInSave
    };
    Kind kind = Click;
    double x = 0, y = 0; // a click's place; a move's
    QString key;         // a key; the text typed; the key that asks before a close
    int count = 0;       // Tabs: how many (negative: Shift+Tab); DropDown: entries down; Open:
                         // which of the windows that can be opened; KillInSave: ms before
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
    QString typed();
    std::mt19937_64 rng_;
};
