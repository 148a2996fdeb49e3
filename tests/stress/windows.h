#pragma once

#include <QString>
#include <vector>

// A window a clerk opens, and how: the window on top that opens it (by its title's start) and
// what the clerk does there. `how` is keys as xdotool names them, one after another ("o",
// "alt+g"), "menu X I" (the menu whose title lies X pixels from the opener's left, its I-th
// item, by a click on the title and the arrows), or "at X Y" (a click at that place of the opener,
// as fractions of its width and height, on a button that has no key).
struct StressWindow {
    const char* title;
    const char* opener;
    const char* how;
};

// Every window the frame, the reservations window and the calendar open.
const std::vector<StressWindow>& stressWindows();

// The entry whose title `title` starts with; nullptr when none.
const StressWindow* stressWindow(const QString& title);
