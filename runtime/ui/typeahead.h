#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

class QKeyEvent;
class QTimer;

namespace rt {

class Window;

// Keys typed while a window that a key opened (a menu key, a hub's letter) is still on its
// way to the keyboard: the window system hands them to the window below, which drops them.
// They are kept instead and given, in order, to the new window once it has the keyboard,
// so that a clerk who knows the keys can type ahead of the screen. Should another window
// take the keyboard first (a message), the keys are that window's.
class TypeAhead : public QObject {
public:
    // The one filter, put in front of every other so that it sees keys first.
    static TypeAhead* install();
    // `w` has just shown: when a key opened it, the keys that come before it has the
    // keyboard are kept for it.
    static void opened(Window* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool holding();
    bool reaches(QObject* receiver) const;
    void giveHeld(QWidget* to);
    void stop();

    QPointer<Window> target_;
    int hold_ = 0; // counts the windows kept for, so that giving stops when another opens
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    bool keyLast_ = false; // the last input seen was a key pressed
    const QEvent* giving_ = nullptr;
    QTimer* expiry_ = nullptr;
};

} // namespace rt
