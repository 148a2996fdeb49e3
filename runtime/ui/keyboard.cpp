/*
 * Tracks which keys and mouse buttons are down by watching the whole application's events, and
 * answers keydown() from that set. keyCode() turns each Qt key into the program's own number
 * first, so the filter stores the same codes that callers ask for. The one tracker is made on
 * first need and knows nothing of input from before that.
 */
#include "runtime/ui/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace rt {

namespace {
// The tracker dies with its parent, qApp; the QPointer then reads null, and install() can make a
// new one for a later application.
QPointer<KeyTracker>& tracker() {
    static QPointer<KeyTracker> t;
    return t;
}
} // namespace

// Letters, digits and F1 to F12 run unbroken in both numberings, so an offset is enough: Key_F5 is
// 4 past Key_F1 and gives 112 + 4 = 116.
int keyCode(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return KeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return Key0 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return KeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyEnter;
    case Qt::Key_Escape:
        return KeyEscape;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyTab;
    case Qt::Key_Backspace:
        return KeyBack;
    case Qt::Key_Shift:
        return KeyShift;
    case Qt::Key_Control:
        return KeyControl;
    case Qt::Key_Alt:
        return KeyAlt;
    case Qt::Key_Space:
        return KeySpaceBar;
    case Qt::Key_PageUp:
        return KeyPageUp;
    case Qt::Key_PageDown:
        return KeyPageDown;
    case Qt::Key_End:
        return KeyEnd;
    case Qt::Key_Home:
        return KeyHome;
    case Qt::Key_Left:
        return KeyLeftArrow;
    case Qt::Key_Up:
        return KeyUpArrow;
    case Qt::Key_Right:
        return KeyRightArrow;
    case Qt::Key_Down:
        return KeyDownArrow;
    case Qt::Key_Insert:
        return KeyInsert;
    case Qt::Key_Delete:
        return KeyDelete;
    default:
        return KeyNone;
    }
}

KeyTracker* KeyTracker::install() {
    if (!tracker() && qApp) {
        tracker() = new KeyTracker(qApp);
        qApp->installEventFilter(tracker());
    }
    return tracker();
}

bool keydown(int key) {
    KeyTracker* t = KeyTracker::install();
    return t && t->isDown(key);
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event) {
    // Every event passes through here once per receiver; only window-system input
    // is of interest, and a widget's own copy is enough.
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (int code = keyCode(k))
            down_.insert(code);
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        // A held key can send a release before each repeat; taking those would make it read as up
        // while still down.
        if (!k->isAutoRepeat())
            down_.remove(keyCode(k));
        break;
    }
    case QEvent::MouseButtonPress:
    // Qt sends this in place of the second press, so without it the button would read as up during
    // that press.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            down_.insert(KeyLeftButton);
        else if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            down_.insert(KeyRightButton);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            down_.remove(KeyLeftButton);
        else if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            down_.remove(KeyRightButton);
        break;
    case QEvent::ApplicationDeactivate:
    // A key that closed its window (Enter on a logon) is released where no window of
    // ours hears it: the window activated next starts with every key up.
    case QEvent::WindowActivate:
        down_.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rt
