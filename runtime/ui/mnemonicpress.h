#pragma once

#include <QObject>

namespace rt {

// A button's own key (Alt and its underlined letter) presses it at once, as a click does.
// Qt shows the button pressed for a tenth of a second first, and the keys typed meanwhile
// went to the control that had the keyboard (a space pressed the button there): pressed at
// once, the window the button opens is asked for before the next key is read, and the keys
// typed after it are that window's.
class MnemonicPress : public QObject {
public:
    // The one filter, installed once for the application.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace rt
