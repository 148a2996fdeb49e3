#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

struct xcb_connection_t;

// A program's window on the X display as a person sees it: on the screen, with its title
// and its place (its frame left out).
struct ShownWindow {
    unsigned id = 0;
    qint64 pid = 0; // the program that shows it (_NET_WM_PID)
    QString title;
    QRect rect;         // on the screen
    bool popup = false; // a menu, a list or a tip, which no window manager handles
};

// What the X display shows, read straight from the X server, so that a program that does
// not answer is seen as it is; and the window manager's close where there is none.
class Screen {
public:
    Screen() = default;
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool connect(const QString& display);
    // The programs' windows on the screen, the topmost last.
    std::vector<ShownWindow> windows();
    // What the window manager sends on a click on the close box (WM_DELETE_WINDOW).
    void askToClose(unsigned window);
    // A picture of the whole screen, written to `file` (PNG).
    bool grab(const QString& file);

private:
    unsigned atom(const char* name);
    unsigned client(unsigned window, int depth);
    QString title(unsigned window);
    qint64 pid(unsigned window);
    xcb_connection_t* c_ = nullptr;
    unsigned root_ = 0;
    QRect screen_;
};
