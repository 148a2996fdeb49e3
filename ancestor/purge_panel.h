#pragma once

#include <QDate>
#include <span>

namespace rt {
class Window;
}

// What the purge windows share around their table boxes: the toggle that checks or
// unchecks every box (`pb_check_all`), the purge date (`em_date`), which takes the
// keyboard back after each step, and Help.
class PurgePanel {
public:
    PurgePanel(rt::Window& window, std::span<const char* const> boxes);

    // Help, then the keyboard back in the date.
    void wireHelp();
    // "Check All Tables" checks every box and "Uncheck All Tables" unchecks them, the
    // caption turning to the other; then the keyboard goes back into the date.
    void toggleAll();
    bool isChecked(const char* box) const;
    int checkedCount() const;
    // The date typed, or the message (with `icon`) that none was or that it is not
    // acceptable, and the keyboard back in the date: false then.
    bool readDate(QDate* date, int icon);
    // Every box unchecked, the caption back to "Check All Tables", the date emptied.
    void clear();
    void focusDate();

private:
    rt::Window& window_;
    std::span<const char* const> boxes_;
};
