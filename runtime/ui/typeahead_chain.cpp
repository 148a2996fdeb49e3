#include "runtime/ui/typeahead.h"
#include "runtime/ui/typeahead_internal.h"

#include "runtime/ui/dispatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <xcb/xcb.h>

// The chains of dialogs a handler asks for, a print's progress box, and the keys that press a
// button at once.

namespace rt {

using namespace typeahead;

void TypeAhead::asking(QWidget* dialog, QWidget* back) {
    TypeAhead* t = install();
    if (!t || !dialog)
        return;
    t->chainDialog(dialog, back);
    if (!t->keeper_)
        return;
    // What the window system has given the program so far is read now, before the dialog blocks
    // the windows it was given for, which would drop it: keys are kept for the dialog, and the
    // mouse and the window manager's close are refused as the dialog refuses them once shown,
    // so that no click or close reaches a window meanwhile. A round trip to the X server, then
    // only what it gave is read: no timer of the program runs here, inside the handler that
    // asked for the dialog, which waits meanwhile as it does in the dialog.
    const Waiting waiting;
    t->readingAhead_ = true;
    if (xcb_connection_t* c = xcbConnection()) {
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    }
    t->readingAhead_ = false;
}

// `dialog`, asked over `back`, is the chain's next: the next dialog of a chain whose handler
// still runs goes on with it; a dialog asked from inside another begins a chain of its own. The
// keys typed from now on are the dialog's, and so are those kept for a window still on its way,
// which the dialog blocks.
void TypeAhead::chainDialog(QWidget* dialog, QWidget* back) {
    const int level = loopLevel();
    dropEnded(level);
    if (gap() && chains_.back().level == level)
        chains_.back().dialog = dialog;
    else
        chains_.push_back({dialog, back, level, handlerHere(), {}});
    if (!keeper_)
        return;
    // A key being given that asks for a dialog is done with: what the window system gives from
    // now on is typed anew, and waits its turn.
    giving_ = nullptr;
    target_ = dialog;
    below_ = back;
    shownSince_.clear();
    openedInGap_ = nullptr;
    ++changes_;
    kept_ = true;
    keeperTakesKeyboard();
}

void TypeAhead::answered() {
    TypeAhead* t = filter();
    if (!t)
        return;
    t->dropEnded(loopLevel());
    if (t->chains_.empty())
        return;
    t->chains_.back().dialog = nullptr;
    // A chain asked by no handler of ours (a dialog's own button, the calendar's) ends when
    // the event loop it was asked in runs again.
    if (!t->chains_.back().handler)
        QTimer::singleShot(0, t, [t] { t->checkChain(); });
}

void TypeAhead::showsProgress(QWidget* box, QWidget* back) {
    TypeAhead* t = install();
    if (!t)
        return;
    t->progress_ = box;
    if (!t->keeper_)
        return;
    const int level = loopLevel();
    t->dropEnded(level);
    if (!t->gap() || t->chains_.back().level != level) {
        t->chains_.push_back({nullptr, back, level, handlerHere(), {}});
        if (!t->chains_.back().handler)
            QTimer::singleShot(0, t, [t] { t->checkChain(); });
    }
    t->giving_ = nullptr;
    t->kept_ = true;
    ++t->changes_;
}

void TypeAhead::progressDone(QWidget* box) {
    TypeAhead* t = filter();
    if (!t || !box || t->progress_ != box)
        return;
    t->progress_ = nullptr;
    // What was typed meanwhile waits for the window behind, past the box that may tell how
    // the work ended.
    if (t->gap()) {
        std::vector<Held>& behind = t->chains_.back().typedBehind;
        std::move(t->held_.begin(), t->held_.end(), std::back_inserter(behind));
        t->held_.clear();
    }
    // The keeper takes the keyboard before the box goes, so that no key typed meanwhile is
    // lost; the chain's end hands it on.
    if (box->isVisible()) {
        hiding(box);
        box->hide();
    }
}

void TypeAhead::handlerReturned(int place) {
    TypeAhead* t = filter();
    if (t)
        t->dropEnded(loopLevel());
    if (t && t->gap() && t->chains_.back().handler == place)
        t->endChain();
}

// Chains asked inside an event loop that has ended since: their askers have returned.
void TypeAhead::dropEnded(int level) {
    while (!chains_.empty() && chains_.back().level > level)
        chains_.pop_back();
}

// A chain that no handler of ours asked for ends when the event loop it was asked in runs
// again; one asked before any event loop ran (a sheet a program shows as it starts), when the
// first does.
void TypeAhead::checkChain() {
    dropEnded(loopLevel());
    if (gap() && !chains_.back().handler && loopLevel() <= std::max(chains_.back().level, 1))
        endChain();
}

// The keys typed since the chain's last dialog went to the dialog that asked for the chain,
// else to the window behind it, once it has the keyboard back.
void TypeAhead::endChain() {
    Chain chain = std::move(chains_.back());
    chains_.pop_back();
    const auto typed = std::make_move_iterator(chain.typedBehind.begin());
    const auto typedEnd = std::make_move_iterator(chain.typedBehind.end());
    if (gap()) {
        // The chain that asked this one still waits for its handler, and takes them on.
        std::vector<Held>& outer = chains_.back().typedBehind;
        outer.insert(outer.begin(), typed, typedEnd);
        return;
    }
    held_.insert(held_.begin(), typed, typedEnd);
    // Elsewhere the window system kept the keys, and handed the keyboard on as each dialog
    // closed.
    if (!keeper_)
        return;
    // A window the handler opened after the chain's last dialog, else the one the keyboard was
    // handed on to meanwhile (the one below a window it closed), else the window the chain was
    // asked over.
    QWidget* to = chains_.empty() ? openedInGap_.data() : chains_.back().dialog.data();
    if (!isShownWindow(to) && chains_.empty())
        to = target_;
    if (!isShownWindow(to))
        to = chain.back;
    if (!isShownWindow(to))
        to = shownWindow();
    openedInGap_ = nullptr;
    kept_ = true;
    if (!to)
        return; // the keys wait for the first window that takes the keyboard
    target_ = to;
    below_ = nullptr;
    shownSince_.clear();
    ++changes_;
    if (to->isActiveWindow())
        activated(to);
    else
        to->activateWindow();
}

// A button's own key (Alt and its underlined letter) presses it at once, as a click does. Qt
// shows the button pressed for a tenth of a second first, and the keys typed meanwhile went to
// the control that had the keyboard (a space pressed the button there). Two buttons of one
// letter take turns at the keyboard, as Qt has them do.
bool TypeAhead::pressesAtOnce(QObject* watched, QEvent* event) const {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<const QShortcutEvent*>(event);
    if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut() ||
        !button->isEnabled())
        return false;
    button->click();
    return true;
}

// In a message box the letter of a button presses it, as it does in Qt's box but at once:
// Qt's box shows the button pressed for a tenth of a second first, and the keys typed
// meanwhile went to the box (its default button, a space that pressed the button that had the
// keyboard).
bool TypeAhead::pressesLetter(QObject* watched, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    auto* box = qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window());
    if (!box)
        return false;
    const QList<QAbstractButton*> buttons = box->buttons();
    const auto it = std::find_if(buttons.begin(), buttons.end(), [key](QAbstractButton* b) {
        return b->isEnabled() && b->isVisible() && !b->shortcut().isEmpty() &&
               b->shortcut()[0].key() == Qt::Key(key->key());
    });
    if (it == buttons.end())
        return false;
    keyLast_ = true;
    (*it)->click();
    return true;
}

// The progress box's own input, taken at once: a click or a move of the mouse on it, Escape
// typed to it, and the keys that press its Cancel when that has the keyboard (Space, Return).
bool TypeAhead::progressTakes(QObject* watched, QEvent* event) const {
    if (!progress_ || windowOf(watched) != progress_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return qobject_cast<QAbstractButton*>(progress_->focusWidget()) != nullptr;
        default:
            return false;
        }
    default:
        return false;
    }
}

namespace {
// Tells the keeper that the dialog goes, before the window system takes it off the screen,
// however it is closed: the close asked of its window (OK, Cancel, Escape, the close box),
// else its window hidden. A dialog Qt asked for is answered then, and the teller goes with it.
class Closing : public QObject {
public:
    Closing(QWidget& dialog, QPointer<QWidget> back, bool asked)
        : dialog_(dialog), back_(std::move(back)), asked_(asked) {
        if (asked)
            setParent(&dialog);
        dialog.installEventFilter(this);
        watchWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Its window is there once it shows.
        if (watched == &dialog_ && event->type() == QEvent::Show)
            watchWindow();
        else if (watched == window_ && event->type() == QEvent::Close)
            tell();
        return false;
    }

private:
    void watchWindow() {
        if (window_ || !dialog_.windowHandle())
            return;
        window_ = dialog_.windowHandle();
        window_->installEventFilter(this);
        connect(window_, &QWindow::visibleChanged, this, [this](bool shown) {
            if (!shown)
                tell();
        });
    }
    void tell() {
        if (told_)
            return;
        told_ = true;
        TypeAhead::hiding(&dialog_, back_);
        if (asked_) {
            TypeAhead::answered();
            deleteLater();
        }
    }
    QWidget& dialog_;
    const QPointer<QWidget> back_;
    const bool asked_;
    QPointer<QWindow> window_;
    bool told_ = false;
};

} // namespace

// A modal dialog that Qt asked for itself, shown over one of ours (a file dialog's or a print
// dialog's question), is the chain's next dialog, as though asked for by execDialog.
void TypeAhead::adopt(QWidget* dialog) {
    if (!qobject_cast<QDialog*>(dialog) || dialog->windowModality() == Qt::NonModal ||
        dialog == progress_ || dialog == target_)
        return;
    for (const Chain& c : chains_)
        if (c.dialog == dialog)
            return;
    const QPointer<QWidget> back(activeWindow());
    chainDialog(dialog, back);
    new Closing(*dialog, back, true);
}

int execDialog(QDialog& dialog) {
    const QPointer<QWidget> back(TypeAhead::activeWindow());
    const Closing closing(dialog, back, false);
    TypeAhead::asking(&dialog, back);
    const int result = dialog.exec();
    TypeAhead::answered();
    TypeAhead::handBack(back);
    return result;
}

} // namespace rt
