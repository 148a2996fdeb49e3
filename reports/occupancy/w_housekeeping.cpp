/*
 * Shows the housekeeping list, lets staff change room statuses in it and saves them as one
 * transaction. Opening disables the calling window and reads the list; closing enables the caller
 * again. Clicks, row changes and the arrow keys share il_rownum as the current row, which is what
 * gets highlighted. Save keeps the list's modification flags until the COMMIT has succeeded, so a
 * failed save loses no edits by itself. When a save fails, saveFailed compares the refused row
 * with the database to tell a concurrent change from a refused write.
 */
#include "reports/occupancy/w_housekeeping.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/resize_arrays.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "reports/occupancy/d_housekeeping.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

#include <QLabel>
#include <map>
#include <utility>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kArial11{"Arial", 11, rt::Bold};
constexpr rt::FontDef kArial12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kArial14{"Arial", 14, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);

// A button of the bottom row: y and height are fixed so that the buttons line up, and only
// position, width and text vary.
constexpr rt::ControlDef pb(const char* name, int x, int width, const char* text) {
    return {.kind = ControlKind::PictureButton,
            .name = name,
            .x = x,
            .y = 1952,
            .width = width,
            .height = 116,
            .text = text,
            .font = kArial12};
}

// A coloured frame around a group of bottom-row buttons. It runs from y 1924 to 2092 and so
// encloses buttons at 1952 to 2068. Across, r_1 spans 306 to 900 around pb_room_search at 338 to
// 868, a margin of 32 on both sides; moving a button means moving its frame too.
constexpr rt::ControlDef frame(const char* name, int x, int width, long line) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = 1924,
            .width = width,
            .height = 168,
            .backColor = kWhite,
            .lineColor = line,
            .lineThickness = 12};
}

constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_status",
     .x = 311,
     .y = 1808,
     .width = 1221,
     .height = 100,
     .font = kArial11,
     .textColor = 0,
     .backColor = rt::RGB(250, 254, 222),
     .border = rt::Border::Raised,
     .enabled = false},
    pb("pb_room_search", 338, 530, "&Room Search"),
    {.kind = ControlKind::CommandButton,
     .name = "cb_save",
     .x = 1801,
     .y = 1952,
     .width = 334,
     .height = 116,
     .text = "Save",
     .font = kArial12},
    {.kind = ControlKind::StaticText,
     .name = "st_keys",
     .x = 2405,
     .y = 16,
     .width = 695,
     .height = 164,
     .font = kArial10,
     .textColor = 0,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2126,
     .y = 1820,
     .width = 832,
     .height = 80,
     .className = "uo_color_select"},
    pb("pb_name_search", 969, 530, "&Name Search"),
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 517,
     .y = 44,
     .width = 1417,
     .height = 104,
     .font = kArial12,
     .textColor = kWhite,
     .backColor = rt::RGB(0, 0, 196),
     .border = rt::Border::Raised,
     .enabled = false},
    pb("pb_close", 3008, 279, "E&xit"),
    pb("pb_help", 2720, 279, "&Help"),
    pb("pb_export", 2432, 279, "&Export"),
    pb("pb_print", 2144, 279, "&Print"),
    frame("r_2", 937, 594, rt::RGB(128, 0, 0)),
    frame("r_3", 1769, 1554, rt::RGB(0, 0, 255)),
    frame("r_1", 306, 594, rt::RGB(128, 0, 0)),
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 114,
     .y = 192,
     .width = 3383,
     .height = 1592,
     .border = rt::Border::Lowered,
     .className = "d_housekeeping"},
    {.kind = ControlKind::StaticText,
     .name = "st_message",
     .x = 827,
     .y = 976,
     .width = 1970,
     .height = 120,
     .font = kArial14,
     .textColor = kWhite,
     .backColor = rt::RGB(255, 0, 0),
     .border = rt::Border::Raised,
     .enabled = false,
     .visible = false,
     .align = rt::Align::Center},
};

// The window's keys, first held key wins; a null button steps the list.
constexpr struct {
    int key;
    const char* button;
    // Rows to move, -1 up and 1 down; read only when button is null.
    int step;
} kKeys[] = {{rt::KeyEscape, "pb_close", 0},
             {rt::keyLetter('N'), "pb_name_search", 0},
             {rt::keyLetter('R'), "pb_room_search", 0},
             {rt::keyLetter('P'), "pb_print", 0},
             {rt::keyLetter('E'), "pb_export", 0},
             {rt::keyLetter('H'), "pb_help", 0},
             {rt::keyLetter('X'), "pb_close", 0},
             {rt::KeyUpArrow, nullptr, -1},
             {rt::KeyDownArrow, nullptr, 1}};

// Turns a numeric column value into an integer key: null becomes 0 and a fraction is cut off, so
// 12.9 gives 12.
qint64 whole(const rt::Decimal& d) {
    return d.isNull() ? 0 : d.truncate(0).toLongLong();
}

} // namespace

w_housekeeping::w_housekeeping() {
    setWindowTitle(QStringLiteral("Room Housekeeping Status"));
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

// Looks the list up by its control name, so it depends on create having made the controls.
rt::DataWindow* w_housekeeping::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void w_housekeeping::create() {
    rt::Window::create();
    createControls(kControls);
    // The frames overlap the buttons they surround, so they go to the back; the message lies
    // inside the list's area and has to come to the front to be seen.
    for (const char* r : {"r_1", "r_2", "r_3"})
        control(QString::fromLatin1(r))->lower();
    for (const char* t : {"st_status", "st_keys", "uo_1", "st_message"})
        control(QString::fromLatin1(t))->raise();

    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { rt::close(this); });
    on(QStringLiteral("cb_save"), rt::Event::Clicked, [this] { cb_save_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] {
        f_run_help();
        dw_datawindow()->setFocus();
    });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] {
        if (dw_datawindow()->rowcount() < 1)
            return;
        f_export(*dw_datawindow());
        dw_datawindow()->setFocus();
    });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] {
        if (dw_datawindow()->rowcount() < 1)
            return;
        rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
        dw_datawindow()->setFocus();
    });
    on(QStringLiteral("pb_room_search"), rt::Event::Clicked, [this] {
        if (dw_datawindow()->rowcount() < 1)
            return;
        // The search window is told which list and which column to search through this structure,
        // so both are filled in before it is opened.
        istr_searchnumber.datawindow = dw_datawindow();
        istr_searchnumber.numberfield = QStringLiteral("room_number");
        rt::openWithParm(QStringLiteral("w_searchnumber"), rt::Parm::of(istr_searchnumber), this);
        dw_datawindow()->setFocus();
    });
    on(QStringLiteral("pb_name_search"), rt::Event::Clicked, [this] {
        if (dw_datawindow()->rowcount() < 1)
            return;
        istr_searchname.datawindow = dw_datawindow();
        istr_searchname.namefield = QStringLiteral("guest_name");
        rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
        dw_datawindow()->setFocus();
    });
    // The row passed by the event is ignored; both handlers ask the list itself for the row.
    dw_datawindow()->clicked = [this](long, const QString&) {
        dw_datawindow_clicked();
    };
    dw_datawindow()->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
}

void w_housekeeping::open() {
    setredraw(false);
    // The same flag is read again in close to find the window to enable, so it must not change
    // while this window is open.
    const QString caller =
        gb_guest_reports_call ? QStringLiteral("w_guest_reports") : QStringLiteral("w_main");
    if (rt::Window* w = rt::WindowRegistry::instance(caller))
        w->setEnabled(false);
    gs_current_window = QStringLiteral("w_housekeeping");
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_keys")), QStringLiteral("Active Keys:\nEsc, Up/Dn"));
    rt::setText(control(QStringLiteral("st_status")),
                QStringLiteral("Enter Current Room Status at right"));
    wf_resize();
    control(QStringLiteral("st_message"))->hide();
    rt::DataWindow* dw = dw_datawindow();
    // The list needs its transaction object before retrieve can read through it.
    dw->settransobject(sqlca);
    // A failed read is reported by the list's own error box; the notice is for an
    // empty table only.
    if (dw->retrieve() == 0) {
        rt::setText(control(QStringLiteral("st_message")),
                    QStringLiteral("No Housekeeping has been scheduled"));
        control(QStringLiteral("st_message"))->show();
    }
    f_resize_dataobject(dw);
    f_center_window(*this);
    if (dw->rowcount() >= 1) {
        // The status column starts out locked; the first click in the list unlocks it, in
        // dw_datawindow_clicked.
        dw->modify(QStringLiteral("room_status.protect = Yes"));
        dw->setFocus();
    }
    setredraw(true);
}

// Undoes what open did to the caller. The flag is cleared here so that a later opening from the
// frame is not taken for one from the guest reports.
int w_housekeeping::close() {
    QString caller = QStringLiteral("w_main");
    if (gb_guest_reports_call) {
        gb_guest_reports_call = false;
        caller = QStringLiteral("w_guest_reports");
    }
    if (rt::Window* w = rt::WindowRegistry::instance(caller))
        w->setEnabled(true);
    gs_current_window = caller;
    return 0;
}

// The arguments are not used: the held keys are polled in table order, and the first match ends
// the handler, so one call does one action.
void w_housekeeping::key(int, int) {
    const long ll_numrows = dw_datawindow()->rowcount();
    for (const auto& k : kKeys) {
        if (!rt::keydown(k.key))
            continue;
        if (k.button) {
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (ll_numrows >= 1) {
            // The step wraps round at both ends. With 12 rows, Down on row 12 gives 13 and goes to
            // 1, and Up on row 1 gives 0 and goes to 12. From 0, when no row is current, Down goes
            // to the first row and Up, at -1, to the last.
            il_rownum += k.step;
            if (il_rownum < 1)
                il_rownum = ll_numrows;
            else if (il_rownum > ll_numrows)
                il_rownum = 1;
            f_highlight(*dw_datawindow(), il_rownum, 0);
        }
        return;
    }
}

// The go_ arrays are globals shared with other windows, so they are initialised first, then filled
// by kind of control, and only then is the resizing run. A control must be named under the array
// of its own kind.
void w_housekeeping::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_company", "st_message", "st_keys", "st_status"});
    fill(go_rt, {"r_1", "r_2", "r_3"});
    fill(go_dw, {"dw_datawindow"});
    fill(go_cb, {"cb_save"});
    fill(go_pb,
         {"pb_name_search", "pb_room_search", "pb_print", "pb_export", "pb_help", "pb_close"});
    f_resize_window(this);
    f_resize_all_objects();
}

// istr_sort is a member so that the sort state carries over from one click to the next.
void w_housekeeping::wf_list_sort() {
    f_list_sort(*dw_datawindow(), istr_sort, nullptr);
}

void w_housekeeping::dw_datawindow_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    dw->modify(QStringLiteral("room_status.protect = No"));
    // Row 0 means the click was not on a row, such as on a heading; it is taken as a request to
    // sort, and il_room_number keeps its former value.
    il_rownum = dw->getclickedrow();
    if (il_rownum == 0) {
        wf_list_sort();
        return;
    }
    il_room_number = whole(dw->getitemnumber(il_rownum, Housekeeping::room_number));
    f_highlight(*dw, il_rownum, 0);
}

void w_housekeeping::dw_datawindow_rowfocuschanged() {
    rt::DataWindow* dw = dw_datawindow();
    il_rownum = dw->getrow();
    // With no current row, as in an empty list, there is no room number to read, and
    // il_room_number stays as it was.
    if (il_rownum < 1)
        return;
    il_room_number = whole(dw->getitemnumber(il_rownum, Housekeeping::room_number));
    f_highlight(*dw, il_rownum, 1);
}

void w_housekeeping::cb_save_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    dw->settransobject(sqlca);
    long failedRow = 0;
    QString failedText;
    // The handler notes the row and the text for saveFailed, and its return value of 1 suppresses
    // the list's own error box.
    dw->dberror = [&](long, const QString& text, const QString&, rt::Buffer, long row) {
        failedRow = row;
        failedText = text;
        return 1; // reported below, once the rows are rolled back
    };
    // The first argument accepts the text still being edited; the second leaves the modification
    // flags set, since the rows are not final until the COMMIT.
    const int result = dw->update(true, false);
    // The handler refers to local variables of this method, so it is removed before they go out of
    // scope.
    dw->dberror = nullptr;
    if (result == 1 && sqlca.commit() == 0) {
        // Only now are the rows marked as unchanged. Doing so before a COMMIT that then failed
        // would make the next Save skip them.
        dw->resetupdate();
        f_highlight(*dw, il_rownum, 1);
        return;
    }
    // No row is to blame here: failedRow is still 0, which sends saveFailed to its first branch
    // with this text.
    if (result == 1)
        failedText = sqlca.SQLErrText; // the COMMIT was refused
    // The rollback comes before saveFailed so that no half-written transaction stays open while a
    // message box waits for the operator.
    sqlca.rollback();
    saveFailed(failedRow, failedText);
}

void w_housekeeping::saveFailed(long row, const QString& errText) {
    rt::DataWindow* dw = dw_datawindow();
    // Row 0 also arrives here when the COMMIT was refused; errText then holds the database's
    // reason. The list is not read again, so the edits stay on screen for another try.
    if (row < 1 || row > dw->rowcount()) {
        // Refused before anything was written: the status typed is not one the list takes.
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       errText.isEmpty() ? QStringLiteral("The status typed is not one of the "
                                                          "list's statuses.\nNo status has been "
                                                          "saved.")
                                         : errText);
        return;
    }
    const qint64 room = whole(dw->getitemnumber(row, Housekeeping::room_number));
    const qint64 reservation = whole(dw->getitemnumber(row, Housekeeping::reservation_number));
    // The last argument asks for the value as it was read, not the one typed since. It is what the
    // database should still hold if nobody else has changed the row.
    const QString read =
        dw->getitem(row, Housekeeping::room_status, rt::Buffer::Primary, true).toString();
    QString now;
    long found = 0;
    // The count is taken separately so that a row that has gone can be told from one whose status
    // is empty or null.
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM housekeeping_tb WHERE room_number = ? "
                                    "AND reservation_number = ?"),
                     {room, reservation}, {&found});
    if (found > 0)
        sqlca.selectInto(QStringLiteral("SELECT room_status FROM housekeeping_tb WHERE "
                                        "room_number = ? AND reservation_number = ?"),
                         {room, reservation}, {&now});
    // Ends the transaction the two reads ran in before a message box opens.
    sqlca.commit();
    if (found > 0 && now == read) {
        // Not a change made meanwhile: the database refused the write.
        rt::MessageBox(QStringLiteral("UPDATE ERROR"), errText);
        // The list is left as it is, with all its edits, because the rows on screen still match
        // what was read.
        return;
    }
    // Keep what the operator changed on the other rows, by departure.
    std::map<std::pair<qint64, qint64>, QString> pending;
    // The edits are keyed by room and reservation number, not by row, because the new read may
    // return the rows in other places. The refused row is left out so that the list shows its
    // current database status instead of overwriting it.
    for (long r = 1; r <= dw->rowcount(); ++r) {
        if (r == row ||
            dw->getitemstatus(r, Housekeeping::room_status) != rt::ItemStatus::DataModified)
            continue;
        pending[{whole(dw->getitemnumber(r, Housekeeping::room_number)),
                 whole(dw->getitemnumber(r, Housekeeping::reservation_number))}] =
            dw->getitemstring(r, Housekeeping::room_status);
    }
    rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                   found > 0 ? QStringLiteral("Room %1 has been changed meanwhile: its status is "
                                              "now \"%2\". No status has been saved.")
                                   .arg(room)
                                   .arg(now)
                             : QStringLiteral("Room %1 has left the list meanwhile. No status "
                                              "has been saved.")
                                   .arg(room));
    // Reading again replaces the rows and discards the edits in them, which is why pending is
    // gathered beforehand.
    dw->retrieve();
    for (long r = 1; r <= dw->rowcount(); ++r) {
        const auto it =
            pending.find({whole(dw->getitemnumber(r, Housekeeping::room_number)),
                          whole(dw->getitemnumber(r, Housekeeping::reservation_number))});
        // Setting the value marks the row as modified again, so the next Save writes it. For
        // example, if rows 2, 5 and 7 were edited and 5 was refused, the edits of 2 and 7 return
        // wherever their rooms now stand. An edit whose room and reservation are no longer listed
        // is dropped.
        if (it != pending.end())
            dw->setitem(r, Housekeeping::room_status, it->second);
    }
    // The old row number may now belong to another room, so no row counts as current until the
    // next click, row change or arrow key.
    il_rownum = 0;
}

RT_REGISTER_WINDOW(w_housekeeping);
