#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>
#include <vector>

class QKeyEvent;
class QTimer;
class QWidget;
class QWindow;

namespace rt {

class Window;

// Keys typed while a window that a key opened (a menu key, a hub's letter, the logon's
// Enter) is still on its way to the keyboard: the window system hands them to the window
// below, which drops them or acts on them. They are kept instead and given, in order, to the
// new window once it has the keyboard, so that a clerk who knows the keys can type ahead of
// the screen. Should a window shown after it take the keyboard first (a message), the keys
// are that window's; a window that was there before and takes the keyboard late (one whose
// window system handed it over only once it showed) does not take them. Should the new
// window close before it has the keyboard, the keys go to the window below.
//
// Under X11 the window system gives a key to the window that has the keyboard when the key
// is pressed: a key pressed while none of the program's windows has it (one has hidden, the
// next is not yet shown or handed the keyboard by the window manager) is lost before the
// program sees it. A window of the program's own that is never seen takes the keyboard over
// before the window that has it hides, and keeps what is typed until another window of the
// program has the keyboard. It holds it only while the change of windows is under way, and
// never past a short bound: once the change ends the keyboard is on the window the clerk
// sees, and the keys it kept that no window took are dropped, never given to a window that
// opens later.
class TypeAhead : public QObject {
public:
    // The one filter, put in front of every other so that it sees keys first.
    static TypeAhead* install();
    // `w` has just shown: when a key opened it, the keys that come before it has the
    // keyboard are kept for it.
    static void opened(Window* w);
    // `w` has closed: it is deleted, or, while keys are kept, once they are given, so that
    // keys the window system still had for it reach the filter instead of being dropped.
    static void closed(QWidget* w);
    // `w` is about to hide: when it has the keyboard (or the keyboard is on its way to it),
    // the keyboard is kept in the program until another of its windows has it (`next`, when
    // known), and the keys typed meanwhile are that one's. True when `w` had the keyboard:
    // the caller hands it on with handBack() once `w` has hidden.
    static bool hiding(QWidget* w, QWidget* next = nullptr);
    // The keyboard goes to `to`, or, when it is gone and the keyboard is kept, to the window
    // the clerk sees.
    static void handBack(QWidget* to);
    // The window that has the keyboard, or, while the keyboard is kept between two windows,
    // the one it is on its way to (else the window the clerk sees); nullptr when none is
    // known.
    static QWidget* activeWindow();

    ~TypeAhead() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool holding();
    bool keeps() const; // the keeper has the keyboard
    bool reaches(QObject* receiver) const;
    void makeKeeper();
    void activated(QWidget* window);
    void targetClosed();
    void giveLater(QWidget* to);
    void giveHeld(QWidget* to);
    void endKeeping();
    void stop();
    // The window the clerk sees: `preferred` when shown, else the modal or active one, else
    // the one shown that last had the keyboard, else any shown.
    QWidget* shownWindow(QWidget* preferred = nullptr) const;

    QPointer<QWidget> target_;
    QPointer<QWidget> below_; // the window that had the keyboard when the target opened
    std::vector<QPointer<QWidget>> shownSince_; // windows shown since the target opened
    int hold_ = 0; // counts the windows kept for, so that giving stops when another opens
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    std::vector<QPointer<QWidget>> closed_; // deleted when the keys are given
    bool keyLast_ = false;                  // the last input seen was a key pressed
    const QEvent* giving_ = nullptr;
    QTimer* expiry_ = nullptr;
    QTimer* keepEnd_ = nullptr; // ends the keeper's hold, however the change went
    std::vector<QPointer<QWidget>> activatedOrder_; // the windows that had the keyboard, last last
    QWindow* keeper_ = nullptr; // holds the keyboard between two of the program's windows
    bool kept_ = false;         // the keeper has been given the keyboard
    QPointer<QWidget> next_;    // the window the kept keyboard goes to, when known
};

} // namespace rt
