#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace rt {
class Window;
}

// Input as a person gives it: keys go to the widget that has the keyboard, clicks to the
// point of a window's screen, both through the window system's route, so that a
// disabled, hidden, covered or modally blocked control refuses them as it would refuse a
// person. Windows and dialogs that wait for an answer are answered by input too: the
// test says beforehand what to do once one shows (while the opening call waits).
namespace input {

// The program's windows stay open for input on the offscreen platform while an object
// of this lives (response windows wait, the print dialog asks).
class Attended {
public:
    Attended();
    ~Attended();
    Attended(const Attended&) = delete;
    Attended& operator=(const Attended&) = delete;
};

// The widget that has the keyboard (nullptr when none).
QWidget* focused();
// A key (with modifiers) to the widget that has the keyboard; false when none has it.
bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character of `text` typed to the widget that has the keyboard.
bool type(const QString& text);
// Keys typed faster than the program reads them, as a clerk who knows the keys types: the
// window system queues every one for the window that has the keyboard as the first is
// pressed, and nothing runs in between (but a window closed by a key is gone before the
// next is read); then the program catches up. "\n" is Enter.
// `to`, asked as each key is pressed and released, names the window the window system queues it for
// instead (with no window manager, keys typed while no window has the keyboard go to the
// window under the mouse pointer).
bool typeAhead(const QString& text, const std::function<QWidget*()>& to = {});
// Tab `times` times.
void tab(int times = 1);
// A left click at `at` inside `widget` (its middle by default), delivered to the point of
// its window: false, with the reason, when that point shows another widget.
bool click(QWidget* widget, QPoint at = QPoint(-1, -1), bool twice = false);
// Left clicks in the middle of `widget`, delivered to its window as the window system gives
// them, stamped `at` milliseconds after the first (a double click: {0, 150}); the first is
// stamped well after any click before it. `between`, when given, runs after each click.
void clicksStamped(QWidget* widget, const std::vector<int>& at,
                   const std::function<void()>& between = {});

// How long a test waits for what it looks for before it fails: long enough for a machine
// whose every core other work keeps busy; a wait ends as soon as what it waits for holds.
inline constexpr double kPatience = 60;

// Once `ready` holds (checked while the program waits, every few milliseconds), `act`
// runs; after `seconds` without it the test fails and whatever modal window is up is
// closed so that the test goes on.
void when(std::function<bool()> ready, std::function<void()> act, double seconds = kPatience);
// Once the window of this class shows, `act` runs with it.
void whenOpen(const QString& className, std::function<void(rt::Window*)> act);
// Once a dialog with this object name or title shows, `act` runs with it.
void whenDialog(const QString& nameOrTitle, std::function<void(QWidget*)> act);
// Runs events until `ready` holds or `seconds` pass; returns whether it held.
bool waitFor(const std::function<bool()>& ready, double seconds = kPatience);
// Runs the queued events.
void settle();

} // namespace input
