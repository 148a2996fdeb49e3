#pragma once

#include <QObject>
#include <QSet>

class QKeyEvent;

namespace rt {

// Key codes as the window key handlers and keydown() use them (the original's
// virtual-key numbers: Enter 13, Esc 27, letters their capital's code).
enum Key {
    KeyLeftButton = 1,
    KeyRightButton = 2,
    KeyBack = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyShift = 16,
    KeyControl = 17,
    KeyAlt = 18,
    KeyEscape = 27,
    KeySpaceBar = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeftArrow = 37,
    KeyUpArrow = 38,
    KeyRightArrow = 39,
    KeyDownArrow = 40,
    KeyInsert = 45,
    KeyDelete = 46,
    Key0 = 48,
    KeyA = 65,
    KeyF1 = 112,
    KeyNone = 0,
};
constexpr int keyLetter(char c) {
    return KeyA + (c >= 'a' ? c - 'a' : c - 'A');
}

// Key-flag bits passed to a window's key handler.
enum KeyFlags { ShiftFlag = 1, ControlFlag = 2 };

// Whether the key (or the left mouse button) is held down at this moment.
bool keydown(int key);

// The code of a Qt key event (KeyNone when it has none).
int keyCode(const QKeyEvent* e);

// One application-wide filter that tracks keys and mouse buttons held down. It is
// installed when the first window is made; tests may use it directly.
class KeyTracker : public QObject {
public:
    static KeyTracker* install();
    bool isDown(int key) const { return down_.contains(key); }
    void press(int key) { down_.insert(key); }
    void release(int key) { down_.remove(key); }
    void releaseAll() { down_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    QSet<int> down_;
};

} // namespace rt
