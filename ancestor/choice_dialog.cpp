/*
 * Scales a small button dialog and turns key presses into clicks on its buttons. Both functions
 * find the controls by name in a window the caller has already built, and they keep nothing
 * between calls.
 */
#include "ancestor/choice_dialog.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"

#include <QAbstractButton>
#include <QApplication>

void ChoiceDialog::resize(rt::Window& dialog, std::initializer_list<const char*> buttons) {
    f_resize_window(&dialog);
    f_resize_static_text(dialog.control(QStringLiteral("st_title")));
    f_resize_rectangle(dialog.control(QStringLiteral("r_1")));
    for (const char* b : buttons)
        f_resize_command_button(dialog.control(QString::fromLatin1(b)));
    // Centred last, once the window has its scaled size.
    f_center_window(dialog);
}

void ChoiceDialog::key(rt::Window& dialog, std::initializer_list<const char*> buttons) {
    if (rt::keydown(rt::KeyEscape)) {
        rt::close(&dialog);
        return;
    }
    // Letters act only while a button has the keyboard; in another kind of control they are left
    // alone.
    if (!qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        return;
    for (const char* b : buttons) {
        const QString name = QString::fromLatin1(b);
        const QString caption = rt::text(dialog.control(name));
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        // "&Refund" gives R; a caption with no ampersand, or with no letter right after the first
        // one, has no key.
        if (amp < 0 || amp + 1 >= caption.size() || !caption[amp + 1].isLetter())
            continue;
        if (rt::keydown(rt::keyLetter(char(caption[amp + 1].toUpper().toLatin1())))) {
            dialog.triggerevent(name, rt::Event::Clicked);
            return;
        }
    }
}
