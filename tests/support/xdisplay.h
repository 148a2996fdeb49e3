#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QWindow;
struct xcb_connection_t;

// Where `window`'s close box is, "x y" on the screen: at the right end of the title bar the
// window manager put round it, as the window system has the frame now (a frame put round the
// window where it stands moves nothing, and the widget's own account of its frame is not
// renewed then). Empty without a title bar.
QString closeBoxAt(const QWindow* window);

// What a window manager sends on a click on `window`'s close box or on Alt+F4
// (WM_DELETE_WINDOW), sent on the connection `c`; the X server has queued it for the window's
// program when this returns.
void askToClose(xcb_connection_t* c, unsigned window);

// An X display of its own (Xvfb) for the tests that need a real window system, with a
// window manager (openbox) when asked, and keys and clicks given as the X server gets them
// from a keyboard (xdotool). $LODVANE_TEST_XDISPLAY pins the display number; otherwise the
// first from 120 on that no other server has is taken.
class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The display (":N"), or empty with why() saying what could not be started.
    QString start(int width = 1024, int height = 768);
    // Openbox manages the display's windows; false, with why(), when it could not start.
    bool manageWindows();
    // The window manager stops (its process is stopped) until resumed: a window shown
    // meanwhile waits to be put on the screen and handed the keyboard.
    void holdWindowManager();
    void resumeWindowManager();
    // The title of the window that the window manager has made active (_NET_ACTIVE_WINDOW),
    // as it says once it has done with handing it the keyboard; empty without one.
    QString managedActiveWindow();
    // The window manager's close sent to `window` (its X id), as by askToClose, where there may
    // be no window manager to send it; false, with why(), when the display took no client.
    bool askToClose(unsigned window);
    // xdotool on the display; false, with why(), when it failed.
    bool xdotool(const QStringList& args);
    // The environment of a program run on the display.
    QProcessEnvironment environment() const;
    // The environment of this test program run again on the display, as a desk there, to
    // run the child test that `flag` (set in it) calls for.
    QProcessEnvironment childEnvironment(const char* flag) const;
    QString why() const { return why_; }

private:
    bool tool(const QString& name, const char* package);
    QProcess xvfb_, wm_;
    QString display_, why_;
};
