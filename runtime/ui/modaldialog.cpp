#include "runtime/ui/modaldialog.h"

#include "runtime/ui/typeahead.h"

#include <QDialog>
#include <QPointer>
#include <QWindow>

namespace rt {

namespace {
// Tells the keyboard's keeper that the dialog goes, before the window system takes it off the
// screen, however it is closed: the close asked of its window (OK, Cancel, Escape, the close
// box), else its window hidden.
class Closing : public QObject {
public:
    Closing(QDialog& dialog, const QPointer<QWidget>& back) : dialog_(dialog), back_(back) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Its window is there once it shows.
        if (watched == &dialog_ && event->type() == QEvent::Show && !window_) {
            window_ = dialog_.windowHandle();
            if (window_) {
                window_->installEventFilter(this);
                connect(window_, &QWindow::visibleChanged, this, [this](bool shown) {
                    if (!shown)
                        tell();
                });
            }
        } else if (watched == window_ && event->type() == QEvent::Close) {
            tell();
        }
        return false;
    }

private:
    void tell() {
        if (told_)
            return;
        told_ = true;
        TypeAhead::hiding(&dialog_, back_);
    }
    QDialog& dialog_;
    const QPointer<QWidget>& back_;
    QPointer<QWindow> window_;
    bool told_ = false;
};
} // namespace

int execDialog(QDialog& dialog) {
    const QPointer<QWidget> back(TypeAhead::activeWindow());
    // Keys typed as the dialog closes reach the window that has the keyboard next.
    const Closing closing(dialog, back);
    TypeAhead::showing(&dialog);
    const int result = dialog.exec();
    TypeAhead::handBack(back);
    return result;
}

} // namespace rt
