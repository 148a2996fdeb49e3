#include "runtime/ui/mnemonicpress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>

namespace rt {

namespace {
QPointer<MnemonicPress>& filter() {
    static QPointer<MnemonicPress> f;
    return f;
}
} // namespace

void MnemonicPress::install() {
    if (!qApp || filter())
        return;
    filter() = new MnemonicPress(qApp);
    qApp->installEventFilter(filter());
}

bool MnemonicPress::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<const QShortcutEvent*>(event);
    // Two buttons of one letter take turns at the keyboard, as Qt has them do.
    if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut() ||
        !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace rt
