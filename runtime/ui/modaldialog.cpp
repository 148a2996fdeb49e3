#include "runtime/ui/modaldialog.h"

#include "runtime/ui/typeahead.h"

#include <QDialog>
#include <QPointer>
#include <QWindow>

namespace rt {

int execDialog(QDialog& dialog) {
    const QPointer<QWidget> back(TypeAhead::activeWindow());
    // Keys typed as the dialog closes reach the window that has the keyboard next: the window
    // system is told before the dialog leaves the screen, however it is closed.
    dialog.winId();
    QObject hook;
    if (QWindow* window = dialog.windowHandle())
        QObject::connect(window, &QWindow::visibleChanged, &hook, [&dialog, &back](bool shown) {
            if (!shown)
                TypeAhead::hiding(&dialog, back);
        });
    TypeAhead::showing(&dialog);
    const int result = dialog.exec();
    TypeAhead::handBack(back);
    return result;
}

} // namespace rt
