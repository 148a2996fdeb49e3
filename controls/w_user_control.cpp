/*
 * Puts a small chooser in front of the setup hub. open() disables w_setup, and that has to be
 * undone on each way out: by close() when nothing was chosen, or by choose() when the chosen
 * window fails to open. The flag chosen_ carries the decision from choose() to close().
 */
#include "controls/w_user_control.h"

#include "ancestor/choice_dialog.h"
#include "controls/setup_windows.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

using namespace SetupWindows;

namespace {

using rt::ControlKind;

using ChoiceDialog::button;

const rt::ControlDef kControls[] = {
    button("cb_access", "Maintain &Access", 791, 695, 30),
    button("cb_users", "Maintain &Users", 133, 645, 20),
    button("cb_cancel", "&Cancel", 1504, 306, 10),
    {.kind = ControlKind::StaticText,
     .name = "st_title",
     .x = 224,
     .y = 80,
     .width = 1477,
     .height = 116,
     .text = "Maintain User or AccessTable",
     .font = {"Arial", 16, rt::Bold},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 101,
     .y = 288,
     .width = 1746,
     .height = 196,
     .backColor = kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

} // namespace

w_user_control::w_user_control() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("User Access Maintenance"));
    setResizable(false);
    rt::setUnitGeometry(this, {0, 0, 1970, 728});
    rt::setBackColor(this, rt::RGB(197, 197, 254));
}

void w_user_control::create() {
    rt::Window::create();
    createControls(kControls);
    // r_1 is filled white and stands last in the table; at the back it frames the buttons instead
    // of covering them.
    control(QStringLiteral("r_1"))->lower();
    on(QStringLiteral("cb_users"), rt::Event::Clicked, [this] { cb_users_clicked(); });
    on(QStringLiteral("cb_access"), rt::Event::Clicked, [this] { cb_access_clicked(); });
    on(QStringLiteral("cb_cancel"), rt::Event::Clicked, [this] { cb_cancel_clicked(); });
}

void w_user_control::open() {
    enableWindow(QStringLiteral("w_setup"), false);
    ChoiceDialog::resize(*this, {"cb_users", "cb_access", "cb_cancel"});
}

int w_user_control::close() {
    if (!chosen_)
        returnTo(QStringLiteral("w_setup"));
    return 0;
}

void w_user_control::choose(const QString& window) {
    // Set before rt::close so that close() does not enable the hub while the chosen window is
    // about to open.
    chosen_ = true;
    rt::close(this);
    // The string belongs to the calling handler, not to this window, so it is still valid after
    // rt::close.
    if (!rt::open(window))
        returnTo(QStringLiteral("w_setup"));
}

void w_user_control::cb_users_clicked() {
    choose(QStringLiteral("w_user"));
}

void w_user_control::cb_access_clicked() {
    choose(QStringLiteral("w_access"));
}

// chosen_ stays false, so close() gives the hub back.
void w_user_control::cb_cancel_clicked() {
    rt::close(this);
}

RT_REGISTER_WINDOW(w_user_control);
