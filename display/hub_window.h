#pragma once

#include "runtime/ui/controldef.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"

#include <span>

namespace hub {

// A panel: its picture button, the plate and the caption lying on it, and the window a
// click on the button opens ("": the hub's own handler).
struct Panel {
    const char* button = "";
    const char* plate = "";
    const char* caption = "";
    const char* window = "";
};

// A letter key: the control it presses, or else the window it opens, behind the access
// check of `guard` where one is named.
struct Key {
    char key;
    const char* control = "";
    const char* window = "";
    const char* guard = "";
};

// When the hub takes its stored colour and names itself the current window again.
enum class Colour {
    AtOpen,                 // once, at opening
    AtActivate,             // whenever it becomes the active window
    AtActivateWhileEnabled, // the same, but not while a window it opened works over it
};

inline constexpr const char* kTexts[] = {"st_1", "st_2", "st_banner"};
inline constexpr const char* kFrames[] = {"r_1", "r_2"};

// What one hub declares: its name and title, the window it sits over, its banner,
// panels and letter keys, and the controls scaled with it.
struct Definition {
    const char* window = "";
    const char* title = "";
    rt::UnitRect geometry = {};
    std::span<const rt::ControlDef> controls = {};
    // Disabled while the hub is open, and made current again when it closes.
    const char* beneath = "";
    const char* banner = "";
    std::span<const Panel> panels = {};
    // In the order they are tested: the first held down acts.
    std::span<const Key> keys = {};
    // The static texts and frames scaled with it; most hubs have these.
    std::span<const char* const> texts = kTexts;
    std::span<const char* const> frames = kFrames;
    Colour colour = Colour::AtActivate;
    // Whether the window beneath takes the keyboard back when the hub closes.
    bool focusBeneath = false;
};

} // namespace hub

// A hub: a fixed window of picture-button panels (a dark plate and a caption lying on
// each button), a banner, Help and Exit, and letter keys, over a window it keeps
// disabled while open. Each window a panel opens disables the hub in turn.
class HubWindow : public rt::Window {
    Q_OBJECT
public:
    explicit HubWindow(const hub::Definition& definition);

    void create() override;
    void open() override;
    int close() override;
    void activate() override;
    void key(int key, int keyflags) override;

    void wf_resize_controls();

    virtual void cb_help_clicked();
    virtual void cb_close_clicked();

private:
    // A window a panel or a key opens; one this build lacks opens nothing.
    static void openTarget(const char* window);

    const hub::Definition& def_;
};
