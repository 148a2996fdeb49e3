#pragma once

#include "runtime/ui/colors.h"

namespace rt {

// The kinds of control a window or user object declares, by the prefix of their names.
enum class ControlKind {
    CommandButton,  // cb_
    PictureButton,  // pb_
    StaticText,     // st_
    SingleLineEdit, // sle_
    MultiLineEdit,  // mle_
    EditMask,       // em_
    CheckBox,       // cbx_
    RadioButton,    // rb_
    GroupBox,       // gb_
    Rectangle,      // r_
    Tab,            // tab_
    TabPage,        // tabpage_ (parent: its tab)
    UserObject,     // uo_ (className: the user object class)
    DataWindow,     // dw_ (className: the data object)
    Picture,        // p_ and ole_ pictures
};

enum FontStyle { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

struct FontDef {
    const char* face = "";
    int points = 0; // 0: the default size
    int style = Plain;
};

enum class Border { None, Box, ShadowBox, Lowered, Raised };
enum class Align { Left, Center, Right };

// One row of a control table: a control as the layouts describe it. Positions and
// sizes in layout units, relative to the window's client area or to `parent` (a tab
// page or tab). Colours are colour numbers (see colors.h).
struct ControlDef {
    ControlKind kind = ControlKind::StaticText;
    const char* name = "";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const char* text = "";
    FontDef font = {};
    long textColor = DefaultColor;
    long backColor = DefaultColor;
    Border border = Border::None;
    int tabOrder = 0; // 0: not reached by Tab
    bool enabled = true;
    bool visible = true;
    Align align = Align::Left;
    const char* parent = "";    // tab page or tab that holds the control
    const char* className = ""; // uo_: user object class; dw_: data object
    const char* picture = "";   // pb_, p_: picture file of the program's resources
    const char* mask = "";      // em_: the edit mask ("###", "##/####")
    bool checked = false;       // cbx_, rb_
    bool password = false;      // sle_: typed characters are not shown
    bool displayOnly = false;   // sle_, mle_, em_: read-only
    bool vScroll = false;       // mle_: vertical scroll bar
    int limit = 0;              // sle_: most characters, 0 no limit
    long lineColor = 0;         // r_
    int lineThickness = 0;      // r_, in layout units
    bool steps = false;         // each press one step: every click a press, however quick
};

// Events of controls that handlers can be bound to.
enum class Event { Clicked, DoubleClicked, Modified, GetFocus, LoseFocus, SelectionChanged };

} // namespace rt
