#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>
#include <vector>

class QDialog;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class QWindow;

namespace rt {

class Window;

// Where each key typed goes: the one piece that owns the keyboard.
//
// Keys typed while the windows change (a window that a key or a click opened, such as a menu
// key, a hub's letter, the logon's Enter or a Print button, on its way to the keyboard; a
// window or a box closing
// onto another) are kept and given, in order, to the window that takes the keyboard when the
// change ends: the window on its way, or a window shown after it that takes the keyboard
// first (a message), or, when it closes first, the window below. A window that was there
// before and is handed the keyboard on the way (by a window manager that gives it there
// first) leaves them waiting, and the window they wait for is asked for the keyboard again.
// Only the window system handing on the keyboard, or the clerk's click, ends the wait, never
// a time: however slow the machine or the window manager, no key is dropped and none goes to
// a window opened later. A click comes after the keys typed before it.
//
// A chain of dialogs: a handler may ask for several boxes and dialogs one after another (a
// file dialog, then "already exists"; the print dialog, then its file's question; a sheet,
// then its Add dialog). The keys typed from the first ask until the handler that asked has
// returned belong to the chain: each goes to the dialog that is up when it is read, and those
// typed between two dialogs wait for the next one. The window behind gets only the keys typed
// after the chain ends, and the keyboard only then. A dialog asked from inside another starts
// a chain of its own, which ends back in the dialog that asked. A handler's window cannot end
// while the handler waits in a chain (WindowRegistry::close refuses it).
//
// A button's own key (Alt and its underlined letter, or in a message box the letter alone)
// presses it at once, as a click does, so that the dialog it opens, or the answer it gives, is
// done before the next key is read.
//
// A modal dialog that Qt asks for inside one of ours (a file dialog's or a print dialog's
// question about a file that exists) joins the chain as one of ours does: the keys typed after
// its answer go to the dialog that is up next.
//
// Held input keeps its kind: a held key is given as a key, to the window the keys are for; a
// held click or move of the mouse only to the window it was made in, and is dropped when that
// window is gone. While a menu is open the window system gives it the mouse's input wherever it
// is made: what reaches it once closed (its item chosen before the program read the click on
// the bar's next menu) goes to the window it was made in.
//
// Under X11 the X server gives a key to the window that has the keyboard when the key is
// pressed, and the program reads it later, on a busy machine much later: a key pressed while
// none of the program's windows has the keyboard is lost, and one given to a window that the
// program has destroyed since is dropped before the program sees it. A window of the
// program's own that is never seen (the keeper) takes the keyboard before the window that has
// it hides, and a key given to a window that is gone or hidden reaches the program as a key
// given to the keeper.
class TypeAhead : public QObject, public QAbstractNativeEventFilter {
public:
    // The one filter, put in front of every other so that it sees keys first.
    static TypeAhead* install();
    // `w` has just shown: when a key opened it, the keys that come before it has the
    // keyboard are kept for it.
    static void opened(Window* w);
    // `dialog`, a window that blocks the others (a box, a dialog, a response window), is asked
    // for over `back`, and is about to show: the keys typed until it has the keyboard are its
    // own, and so are those the window system has given the window below already, which that
    // window refuses once blocked: they are read now, and the mouse's input read with them is
    // refused, as `dialog` refuses it once shown.
    static void asking(QWidget* dialog, QWidget* back);
    // The dialog asked for last has been answered (its modal wait is over). The keys typed
    // from now on wait for the next dialog of the chain, or for the chain's end.
    static void answered();
    // The handler goes on with work that shows its progress in `box` (a print's pages going
    // out), over `back`: the keys typed meanwhile wait for the window that has the keyboard
    // once the handler has returned, which gets it back then, past any dialog the handler asks
    // after the box (one that tells how the work ended). The box alone takes its own input at
    // once: a click on it, Escape typed to it, and Space or Return on its Cancel.
    static void showsProgress(QWidget* box, QWidget* back);
    // The progress box is about to go.
    static void progressDone(QWidget* box);
    // The handler at `place` among those running (dispatch.h) has returned: a chain it asked
    // for ends.
    static void handlerReturned(int place);
    // `w` has closed: it is deleted, or, while keys are kept, once they are given.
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
    // Keys typed are kept: for a window on its way to the keyboard, for the next dialog of a
    // chain, or until those kept before them are given.
    static bool keysWait();

    ~TypeAhead() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    using QObject::QObject;
    bool holding() const { return target_ || kept_ || between(); }
    // A chain's dialog has gone and the handler that asked for it still runs.
    bool gap() const { return !chains_.empty() && !chains_.back().dialog; }
    // Meanwhile the keeper keeps the keyboard and every key waits.
    bool between() const { return keeper_ && gap(); }
    void dropEnded(int level);
    void checkChain();
    void endChain();
    bool pressesAtOnce(QObject* watched, QEvent* event) const;
    bool pressesLetter(QObject* watched, QEvent* event);
    bool progressTakes(QObject* watched, QEvent* event) const;
    void adopt(QWidget* dialog);
    void chainDialog(QWidget* dialog, QWidget* back);
    bool keeps() const; // the keeper has the keyboard
    void keeperTakesKeyboard();
    bool reaches(QObject* receiver) const;
    bool astray(QObject* receiver) const;
    void makeKeeper();
    void clicked(QObject* receiver);
    void madeIn(QWindow* window, const QMouseEvent& e);
    void hold(QObject* window, QEvent* event);
    void takeKeyboard(QWidget* to);
    void activated(QWidget* window);
    void targetClosed();
    void giveLater(QWidget* to);
    void giveHeld(QWidget* to);
    void giveMouse(QObject* window, QMouseEvent& e);
    void give(QWidget* to, const QKeyEvent& key);
    void stop();
    // The window the clerk sees: `preferred` when shown, else the modal or active one, else
    // the one shown that last had the keyboard, else any shown.
    QWidget* shownWindow(QWidget* preferred = nullptr) const;

    QPointer<QWidget> target_; // the window the keys are kept for, when known
    QPointer<QWidget> below_;  // the window that had the keyboard when the target opened
    std::vector<QPointer<QWidget>> shownSince_; // windows shown since the target opened
    int changes_ = 0; // counts the changes begun, so that giving stops when a key begins one
    // Held input, told apart by its event's kind: a key goes to the window the keys are for;
    // the mouse's input only to `window`, the window it was made in.
    struct Held {
        QPointer<QObject> window;
        std::unique_ptr<QEvent> event;
    };
    std::deque<Held> held_;
    std::vector<QPointer<QWidget>> closed_; // deleted when the keys are given
    bool keyLast_ = false;                  // the last input seen was a key pressed
    bool clickLast_ = false;                // the last input seen was a mouse button let go
    const QEvent* giving_ = nullptr;
    std::vector<QPointer<QWidget>> activatedOrder_; // the windows that had the keyboard, last last
    QWindow* keeper_ = nullptr; // holds the keyboard between two of the program's windows
    bool kept_ = false;         // the keeper has been given the keyboard for a change
    bool readingAhead_ = false; // reading what came before a box that blocks the others
    // The chains of dialogs asked for, the outermost first.
    struct Chain {
        QPointer<QWidget> dialog; // the dialog up; null between two dialogs
        QPointer<QWidget> back;   // the window behind the chain
        int level;                // the event loop's level the asker runs at
        int handler;              // the handler that asked (its place), 0 for none of ours
        // What was held while its progress box showed: the window's behind, given at the
        // chain's end before what was typed since, whatever dialog the handler asks next.
        std::vector<Held> typedBehind;
    };
    std::vector<Chain> chains_;
    QPointer<QWidget> openedInGap_; // a window shown since the chain's last dialog closed
    QPointer<QWidget> progress_;    // the box that shows a handler's progress
};

// Shows `dialog` modally, as a box is shown: it blocks the window below from the moment it is
// asked for, the keys typed from then on are its own, in order, and the keys typed once it
// has closed go to the next dialog of the chain, or, at the chain's end, to the window it was
// shown over, with or without a window manager to hand the keyboard back. Returns what
// QDialog::exec() returns.
int execDialog(QDialog& dialog);

} // namespace rt
