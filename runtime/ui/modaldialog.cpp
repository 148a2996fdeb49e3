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
        dialog.winId();
        if (QWindow* window = dialog.windowHandle()) {
            window->installEventFilter(this);
            connect(window, &QWindow::visibleChanged, this, [this](bool shown) {
                if (!shown)
                    tell();
            });
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            tell();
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
