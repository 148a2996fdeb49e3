/*
 * Lets the user choose phone, TV, bath and bed wishes with check boxes and searches the caller's
 * room list for them. Clicks pass through cbx_clicked, which keeps one tick in each group;
 * wf_ticked turns the ticks into a RoomFacilities, and the search handler tests the room number of
 * each row against it until one matches. The list is read from the message object at each button
 * click and is not stored in the window.
 */
#include "utilities/w_searchrooms.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/message.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"
#include "utilities/searchdialog_look.h"

namespace {

using namespace search_look;
using rt::ControlKind;

constexpr rt::FontDef kArial11{"Arial", 11, rt::Bold};

constexpr rt::ControlDef heading(const char* name, const char* text, int x) {
    return prompt(name, text, x, 628, 562, 96, kArial11);
}
// The height follows the number of boxes inside: 208 reaches down to 936, past a second box ending
// at 924, and 404 reaches 1132, past a fourth ending at 1120.
constexpr rt::ControlDef frame(const char* name, int x, int height) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = 728,
            .width = 581,
            .height = height,
            .backColor = kWhite,
            .lineColor = kBlue,
            .lineThickness = 4};
}
// For boxes 5 to 12 the text is also data: wf_ticked hands it on as the wanted bath or beds value,
// so a changed label changes what is searched for.
constexpr rt::ControlDef box(const char* name, const char* text, int x, int y, bool checked) {
    return {.kind = ControlKind::CheckBox,
            .name = name,
            .x = x,
            .y = y,
            .width = 562,
            .height = 88,
            .text = text,
            .font = kArial11,
            .backColor = rt::RGB(217, 217, 255),
            .checked = checked};
}

// Each group starts with exactly one ticked box (1, 3, 5 and 9), the state that cbx_clicked then
// preserves. The box numbers must agree with kGroups and with the ranges in wf_ticked.
constexpr rt::ControlDef kControls[] = {
    banner(658, 52, 1102, 276),
    caption("Room Locator", 837, 356, 741, 108, kDarkBlue),
    {.kind = ControlKind::StaticText,
     .name = "st_3",
     .x = 745,
     .y = 488,
     .width = 901,
     .height = 108,
     .text = "Enter Search Categories:",
     .font = kArial11,
     .backColor = rt::RGB(243, 254, 184),
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    heading("st_4", "Phone", 78),
    heading("st_5", "TV", 654),
    heading("st_6", "Bath or Shower", 1230),
    heading("st_7", "Beds", 1806),
    frame("r_1", 69, 208),
    frame("r_2", 645, 208),
    frame("r_3", 1221, 404),
    frame("r_4", 1797, 404),
    box("cbx_1", "Yes", 78, 736, true),
    box("cbx_2", "No", 78, 836, false),
    box("cbx_3", "Yes", 654, 736, true),
    box("cbx_4", "No", 654, 836, false),
    box("cbx_5", "Bath", 1230, 732, true),
    box("cbx_6", "Shower", 1230, 832, false),
    box("cbx_7", "Both", 1230, 932, false),
    box("cbx_8", "None", 1230, 1032, false),
    box("cbx_9", "Single", 1806, 732, true),
    box("cbx_10", "Double", 1806, 832, false),
    box("cbx_11", "Queen", 1806, 932, false),
    box("cbx_12", "King", 1806, 1032, false),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 224,
     .y = 984,
     .width = 832,
     .height = 80,
     .tabOrder = 30,
     .className = "uo_color_select"},
    buttonFrame(814, 1176),
    button("cb_search", "Search", 846, 1208, 370, 10),
    button("cb_cancel", "Cancel", 1230, 1208, 366, 20),
};

QString cbx(int k) {
    return QStringLiteral("cbx_") + QString::number(k);
}

// The boxes of each facility group, first to last.
struct Group {
    int first;
    int last;
};
constexpr Group kGroups[] = {{1, 2}, {3, 4}, {5, 8}, {9, 12}};

// Both bounds are inclusive, so box 6 gives {5, 8}. A number outside the table comes back as a
// group of its own, and a click on it would clear no other box.
Group groupOf(int box) {
    for (const Group& g : kGroups)
        if (box >= g.first && box <= g.last)
            return g;
    return {box, box};
}

// The list a search works on: the opening parameter.
rt::DataWindow* parameterList() {
    // The message holds a pointer to a list, so object() returns a pointer to that pointer; null
    // here means no list was passed.
    auto* list = rt::message.object<rt::DataWindow*>();
    return list ? *list : nullptr;
}

} // namespace

void w_searchrooms::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {9, 12, 2469, 1584});
    rt::setBackColor(this, kBackground);
    bindButtons();
    for (int k = 1; k <= 12; ++k) {
        // The boxes carry their text to the left.
        control(cbx(k))->setLayoutDirection(Qt::RightToLeft);
        // k is captured by value because the handler runs long after the loop has ended.
        on(cbx(k), rt::Event::Clicked, [this, k] { cbx_clicked(k); });
    }
}

void w_searchrooms::open() {
    f_resize_window(this);
    for (const char* st : {"st_1", "st_2", "st_3", "st_4", "st_5", "st_6", "st_7"})
        f_resize_static_text(control(st));
    for (const char* r : {"r_rectangle", "r_1", "r_2", "r_3", "r_4"})
        f_resize_rectangle(control(r));
    f_resize_command_button(control("cb_search"));
    f_resize_command_button(control("cb_cancel"));
    for (int k = 1; k <= 12; ++k)
        f_resize_checkbox(control(cbx(k)));
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_searchrooms");
    f_set_windowcolor(*this);
}

void w_searchrooms::cbx_clicked(int box) {
    QWidget* clicked = control(cbx(box));
    // The box has already changed its tick when this runs. Finding it unticked means the user
    // clicked the chosen one, so the tick is put back and the group is never left empty.
    if (!rt::isChecked(clicked)) {
        rt::setChecked(clicked, true);
        return;
    }
    const Group g = groupOf(box);
    // Clicking box 6 while 5 is ticked clears 5, 7 and 8 and leaves the other groups alone.
    for (int k = g.first; k <= g.last; ++k)
        if (k != box)
            rt::setChecked(control(cbx(k)), false);
}

RoomFacilities w_searchrooms::wf_ticked() const {
    RoomFacilities f;
    auto ticked = [this](int k) {
        return rt::isChecked(control(cbx(k)));
    };
    // Yes is tested first and wins if both are ticked; with neither ticked the value is a null
    // string.
    f.phone = ticked(1) ? QStringLiteral("Y") : ticked(2) ? QStringLiteral("N") : QString();
    f.tv = ticked(3) ? QStringLiteral("Y") : ticked(4) ? QStringLiteral("N") : QString();
    // The loop below runs only while the field is empty, so a value left in it would keep the
    // ticks from being read. With box 6 ticked it stops with "Shower".
    f.bath.clear();
    for (int k = 5; k <= 8 && f.bath.isEmpty(); ++k)
        if (ticked(k))
            f.bath = rt::text(control(cbx(k)));
    f.beds.clear();
    for (int k = 9; k <= 12 && f.beds.isEmpty(); ++k)
        if (ticked(k))
            f.beds = rt::text(control(cbx(k)));
    return f;
}

void w_searchrooms::cb_cancel_clicked() {
    focusList(parameterList());
    rt::close(this);
}

void w_searchrooms::cb_search_clicked() {
    rt::setPointer(rt::Pointer::HourGlass);
    rt::DataWindow* list = parameterList();
    // A missing list counts as zero rows, so one branch handles both cases and the loop below can
    // use list without a further check.
    const long numrows = list ? list->rowcount() : 0;
    if (numrows < 1) {
        rt::setPointer(rt::Pointer::Arrow);
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No Rows available for search"));
        focusList(list);
        rt::close(this);
        return;
    }
    const RoomFacilities wanted = wf_ticked();
    long found = 0;
    // Rows start at 1, which leaves 0 free to mean "not found"; the first match ends the loop.
    for (long row = 1; row <= numrows && !found; ++row) {
        const rt::Value room = list->getitem(row, 1);
        // Rows with a null room number are skipped. Any fraction is cut off before the lookup, so
        // 101.7 would be tested as room 101.
        if (!room.isNull() && wanted.matches(long(room.toDecimal().truncate(0).toLongLong())))
            found = row;
    }
    // The arrow is restored before a message box can open, so the hourglass does not stay on while
    // the user is expected to answer.
    rt::setPointer(rt::Pointer::Arrow);
    if (!found) {
        rt::MessageBox(QStringLiteral("SEARCH"),
                       QStringLiteral("No Rooms are available\nwith the selected amenities"));
        // The window stays open with its ticks intact, so the user can loosen the choice and
        // search again.
        return;
    }
    rt::close(this);
    showFoundRow(list, found);
}

RT_REGISTER_WINDOW(w_searchrooms);
