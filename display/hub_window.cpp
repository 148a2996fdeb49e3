/*
 * Builds and runs a hub window from its hub::Definition, so that one class serves hubs that differ
 * only in their data. create() makes the controls and connects the clicks, and must come before
 * open(), which disables the window beneath, then scales and centres the hub; close() enables that
 * window again. Panel clicks and letter keys meet in openTarget(). The global gs_current_window is
 * set to the hub by open() and activate() and to the window beneath by close().
 */
#include "display/hub_window.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/help_program.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/windowregistry.h"
#include "security/f_security_check.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// Keeps a reference to `definition`, not a copy, so the definition must outlive the window.
HubWindow::HubWindow(const hub::Definition& definition) : def_(definition) {
    setWindowTitle(latin1(definition.title));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, definition.geometry);
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

void HubWindow::create() {
    rt::Window::create();
    createControls(def_.controls);
    // The frames lie behind everything, and each panel's plate and caption on its button,
    // so that a click on either reaches the button beneath. A caption keeps to one line
    // and shows the letter after "&" underlined, without the "&".
    for (const char* frame : def_.frames)
        control(latin1(frame))->lower();
    // Matches the marker in its escaped form, since toHtmlEscaped() runs before the replacement:
    // "&Rates" ends as an underlined R followed by "ates".
    static const QRegularExpression marked(QStringLiteral("&amp;(.)"));
    for (const hub::Panel& p : def_.panels) {
        control(latin1(p.button))->raise();
        for (const char* name : {p.plate, p.caption}) {
            QWidget* label = control(latin1(name));
            label->raise();
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        auto* caption = control<QLabel>(latin1(p.caption));
        caption->setWordWrap(false);
        QString html = caption->text().toHtmlEscaped();
        html.replace(marked, QStringLiteral("<u>\\1</u>"));
        caption->setTextFormat(Qt::RichText);
        caption->setText(html);
        if (*p.window) {
            // The lambda captures the name's pointer and not the loop reference `p`; the text it
            // points to must live as long as the connection.
            const char* window = p.window;
            on(latin1(p.button), rt::Event::Clicked, [window] { openTarget(window); });
        }
    }
    // These handlers are virtual, so a derived hub's override is the one that runs.
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
}

void HubWindow::open() {
    if (QWidget* beneath = rt::WindowRegistry::instance(latin1(def_.beneath)))
        beneath->setEnabled(false);
    gs_current_window = latin1(def_.window);
    if (def_.colour == hub::Colour::AtOpen)
        f_set_windowcolor(*this);
    f_resize_window(this);
    wf_resize_controls();
    // Centring follows the scaling, so that it works from the final size.
    f_center_window(*this);
    rt::setText(control(QStringLiteral("st_banner")), latin1(def_.banner));
}

void HubWindow::activate() {
    if (def_.colour == hub::Colour::AtOpen)
        return;
    // While a window it opened waits over it the hub is not where the operator works,
    // though the desktop may hand it the activation when a dialog of that window closes.
    if (def_.colour == hub::Colour::AtActivateWhileEnabled && !isEnabled())
        return;
    gs_current_window = latin1(def_.window);
    f_set_windowcolor(*this);
}

int HubWindow::close() {
    if (QWidget* beneath = rt::WindowRegistry::instance(latin1(def_.beneath))) {
        beneath->setEnabled(true);
        // Done after setEnabled(true), since Qt gives no keyboard focus to a disabled widget.
        if (def_.focusBeneath)
            beneath->setFocus();
    }
    gs_current_window = latin1(def_.beneath);
    return 0;
}

// Ignores its arguments and asks the keyboard which of the listed letters is down. The first one
// found ends the search even if its guard then refuses, so a later entry held at the same time is
// not tried.
void HubWindow::key(int, int) {
    for (const hub::Key& k : def_.keys) {
        if (!rt::keydown(rt::keyLetter(k.key)))
            continue;
        // A named control wins over `window` and takes the same path as a mouse click; `guard` is
        // then not consulted. Otherwise the window opens if no guard is named or the check returns
        // 0.
        if (*k.control)
            triggerevent(latin1(k.control), rt::Event::Clicked);
        else if (!*k.guard || f_security_check(latin1(k.guard)) == 0)
            openTarget(k.window);
        return;
    }
}

void HubWindow::wf_resize_controls() {
    for (const char* name : def_.texts)
        f_resize_static_text(control(latin1(name)));
    for (const hub::Panel& p : def_.panels) {
        f_resize_picture_button(control(latin1(p.button)));
        f_resize_static_text(control(latin1(p.plate)));
        f_resize_static_text(control(latin1(p.caption)));
    }
    for (const char* name : def_.frames)
        f_resize_rectangle(control(latin1(name)));
    for (const char* name : {"cb_help", "cb_close"})
        f_resize_command_button(control(latin1(name)));
}

void HubWindow::cb_help_clicked() {
    f_run_help();
}

void HubWindow::cb_close_clicked() {
    rt::close(this);
}

void HubWindow::openTarget(const char* window) {
    const QString name = latin1(window);
    if (rt::WindowRegistry::factory(name))
        rt::open(name);
}
