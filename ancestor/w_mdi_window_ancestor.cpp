/*
 * Sets up the application's main frame with its menu, workspace colour and two buttons. The menu
 * comes from createMenu, which a descendant overrides, and Exit ends the whole application instead
 * of closing just this window.
 */
#include "ancestor/w_mdi_window_ancestor.h"

#include "ancestor/help_program.h"
#include "runtime/ui/application.h"
#include "runtime/ui/menu.h"

#include "runtime/ui/units.h"
#include <QMenuBar>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};
constexpr const char* kButtonPicture = "c:\\lodvane\\0-0 - graphic buttons\\bmp\\button.bmp";

// The MDI client area mdi_1 is the frame's own client area, in the workspace colour.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::PictureButton,
     .name = "pb_close",
     .x = 1714,
     .y = 1284,
     .width = 242,
     .height = 120,
     .text = "E&xit",
     .font = kArial12Bold,
     .tabOrder = 10,
     .picture = kButtonPicture},
    {.kind = ControlKind::PictureButton,
     .name = "pb_help",
     .x = 1435,
     .y = 1284,
     .width = 251,
     .height = 120,
     .text = "&Help",
     .font = kArial12Bold,
     .tabOrder = 20,
     .picture = kButtonPicture},
};

} // namespace

w_mdi_window_ancestor::w_mdi_window_ancestor() : rt::Window(rt::WindowType::MdiHelp) {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    rt::setBackColor(this, rt::ButtonFace);
    rt::setUnitGeometry(this, {247, 364, 3154, 1676});
}

// The menu is made here and not in the constructor, because a virtual call made there would not
// reach a descendant's createMenu. If that returns nullptr, setMenu is skipped.
void w_mdi_window_ancestor::create() {
    rt::Window::create();
    if (menuName_ == QLatin1String("m_mdi_menu"))
        if (rt::Menu* menu = createMenu(menuName_))
            setMenu(menu);
    rt::setBackColor(canvas(), rt::AppWorkspace);
    // The table is used as it stands, with no layout() step, so a descendant that wants other
    // controls must add them after this call.
    createControls(kControls);
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
}

void w_mdi_window_ancestor::pb_close_clicked() {
    // The application's close handler disconnects; the frame is not closed first.
    rt::haltClose();
}

void w_mdi_window_ancestor::pb_help_clicked() {
    f_run_help();
}

RT_REGISTER_WINDOW(w_mdi_window_ancestor);
