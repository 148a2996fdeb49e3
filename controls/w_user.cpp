/*
 * Runs the window in which the user table is edited through one DataWindow, d_user. A typed
 * password never reaches the row as typed: the itemchanged handler set in create() hashes it
 * first. Saving passes the rows through wf_check_rows before f_update, then brings gs_password
 * into line if the logged-on user's own hash was changed. create() has to run before open(),
 * because open() looks up by name the controls that create() makes.
 */
#include "controls/w_user.h"

#include "ancestor/help_program.h"
#include "controls/pending_rows.h"
#include "controls/setup_windows.h"
#include "controls/user_columns.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"
#include "security/f_builtin_logon.h"
#include "security/f_password.h"
#include "security/f_same_user_id.h"

using namespace SetupWindows;
using namespace UserColumns;

namespace {

using rt::ControlKind;

constexpr long kNavy = rt::RGB(0, 0, 166);
// Only a salted hash is stored, so the column's width does not bind a password's length.
constexpr qsizetype kPasswordShortest = 4;
constexpr qsizetype kPasswordLongest = 64;

// Only shows the message, for both the itemchanged and the itemerror path; the code each handler
// returns afterwards decides what becomes of the entry.
void refusePasswordLength() {
    rt::MessageBox(QStringLiteral("INPUT ERROR"),
                   QStringLiteral("A Password has %1 to %2 characters.")
                       .arg(kPasswordShortest)
                       .arg(kPasswordLongest),
                   rt::Exclamation);
}

// Positions and sizes are unscaled window units; open() applies the resize factor. st_1 and st_2
// carry no text here because open() fills them.
const rt::ControlDef kOwnControls[] = {
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 279,
     .y = 984,
     .width = 1435,
     .height = 1016,
     .backColor = rt::RGB(255, 251, 240),
     .enabled = false,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 1870,
     .y = 988,
     .width = 1312,
     .height = 176,
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kNavy,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_title",
     .x = 1056,
     .y = 32,
     .width = 1536,
     .height = 116,
     .text = "Maintain User Table",
     .font = {"Arial", 14, rt::Bold},
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::DataWindow,
     .name = "dw_roles",
     .x = 306,
     .y = 1008,
     .width = 1381,
     .height = 964,
     .tabOrder = 30,
     .className = "d_access2"},
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1870,
     .y = 1176,
     .width = 1312,
     .height = 664,
     .font = kArial10Bold,
     .backColor = kPaleBlue,
     .border = rt::Border::Box,
     .enabled = false},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 585,
     .y = 2024,
     .width = 832,
     .height = 80,
     .tabOrder = 40,
     .className = "uo_color_select"},
};

// The message comes first; the cursor moves to the faulty cell once the box has been shown.
void refuse(rt::DataWindow& dw, long row, int column, const QString& text) {
    rt::MessageBox(QStringLiteral("INPUT ERROR"), text, rt::Exclamation);
    PendingRows::showRow(dw, row, column);
}

} // namespace

// The spaces and line breaks lay out the text inside st_1. open() converts it with fromLatin1, so
// it must keep to Latin-1 characters.
const char* const w_user::kCodesText =
    "     SETTING USER ACCESS CODES\n     -------------------------------------------\n     "
    "HIGHEST Code grants access to: \n        Highest, Medium, and Lowest Windows\n     MEDIUM "
    "Code grants access to: \n        Medium and Lowest Windows\n     LOWEST Code grants access "
    "to: \n        Lowest Windows ONLY \n     NONE Code grants access to: \n        NONE of the  "
    "Strategic Windows";

w_user::w_user() {
    setWindowTitle(QStringLiteral("Maintain and Update User Table"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {0, 0, 3666, 2424});
    rt::setBackColor(this, kLightBlue);
}

rt::DataWindow* w_user::dw_roles() const {
    return control<rt::DataWindow>(QStringLiteral("dw_roles"));
}

void w_user::layout(Layout& rows) {
    rt::ControlDef& dw = rows["dw_datawindow"];
    dw.className = "d_user";
    place(dw, 311, 180, 3022, 788);
    place(rows["st_company"], 1280, 40, 1362, 88);
    // Hidden because st_title takes its place: st_company would span x 1280 to 2642, over the
    // title's 1056 to 2592, at almost the same height.
    rows["st_company"].visible = false;
    place(rows["r_rectangle"], 1755, 1916, 1577, 192);
    rows.placeButtons(1944, {{"cb_add", 1792, 50},
                             {"cb_delete", 2075, 60},
                             {"cb_update", 2382, 70},
                             {"cb_help", 2720, 20},
                             {"cb_close", 3022, 40}});
    rows["cb_add"].text = "Add";
}

// The ancestor's create() goes first, as the handlers below are attached to the DataWindow it
// provides.
void w_user::create() {
    w_main_window_ancestor::create();
    createControls(kOwnControls);
    // The frames go to the back so that they do not cover what they surround: dw_roles, x 306 to
    // 1687, lies wholly inside r_1, x 279 to 1714.
    for (const char* r : {"r_1", "r_rectangle"})
        control(QString::fromLatin1(r))->lower();
    rt::DataWindow* dw = dw_datawindow();
    dw->itemchanged = [this](long row, const QString& column, const QString& data) {
        if (dw_datawindow()->definition().columnNumber(column) == password)
            return passwordTyped(row, data);
        return 0;
    };
    // The runtime's own refusal would repeat the typed password.
    dw->itemerror = [this](long, const QString& column, const QString&) {
        // For other columns 0 leaves the runtime's own message in place.
        if (dw_datawindow()->definition().columnNumber(column) != password)
            return 0;
        refusePasswordLength();
        // Answering 3 instead of 0 keeps the runtime's message, with the typed password in it,
        // from following ours.
        return 3;
    };
    f_dw_constructor(*dw_roles());
}

void w_user::open() {
    f_resize_window(this);
    for (const char* st : {"st_title", "st_1", "st_2"})
        f_resize_static_text(control(QString::fromLatin1(st)));
    f_resize_datawindow(dw_roles());
    for (const char* r : {"r_1", "r_rectangle"})
        f_resize_rectangle(control(QString::fromLatin1(r)));
    for (const char* cb : {"cb_add", "cb_delete", "cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(QString::fromLatin1(cb)));
    // Centring has to come after f_resize_window, which moves the window to 0,0 and changes its
    // size.
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_user");
    f_set_windowcolor(*this);
    // The hub stays disabled while this window is up; close() gives it back through returnTo.
    enableWindow(QStringLiteral("w_setup"), false);
    rt::setText(control(QStringLiteral("st_1")), QString::fromLatin1(kCodesText));
    rt::setText(control(QStringLiteral("st_2")),
                QStringLiteral("There are 3 Security Levels for\naccess to Strategic Windows"));
    gb_skipevent = true;
    // d_user is not among the plainly resized data objects, so the frame set in layout(), x 311
    // and width 3022, becomes x 276 and width 3092 before the factor is applied.
    f_resize_datawindow(dw_datawindow());
    // Replaces the zoom just set; the two differ only on an 800-pixel screen, where 99 is scaled
    // instead of 100.
    f_resize_dataobject(dw_datawindow());
    gb_skipevent = false;
    f_highlight(*dw_datawindow(), 1, 1);
}

// The ancestor closes first and only then is the hub given back; the result is 0 whatever the
// ancestor returned.
int w_user::close() {
    w_main_window_ancestor::close();
    returnTo(QStringLiteral("w_setup"));
    return 0;
}

// Every path returns 2, which keeps the typed text out of the cell. The one value that gets in is
// the hash written by setitem, so a refused entry leaves the earlier hash standing.
int w_user::passwordTyped(long row, const QString& typed) {
    rt::DataWindow* dw = dw_datawindow();
    // A blank entry leaves the password as it was.
    if (typed.trimmed().isEmpty())
        return 2;
    // Counts code points, not UTF-16 units, so a character outside the basic plane counts once.
    // Spaces count too, since only the blank test trims: two spaces and "ab" make 4 and pass, and
    // the hash is taken from the untrimmed text.
    const qsizetype length = typed.toUcs4().size();
    if (length < kPasswordShortest || length > kPasswordLongest) {
        refusePasswordLength();
        return 2;
    }
    const QString hash = f_hash_password(typed);
    // An empty hash means that hashing failed. Stopping here keeps the row's old value from being
    // overwritten with nothing.
    if (hash.isEmpty()) {
        rt::MessageBox(QStringLiteral("INPUT ERROR"),
                       QStringLiteral("The Password could not be stored."), rt::StopSign);
        return 2;
    }
    dw->setitem(row, password, hash);
    return 2;
}

// Stops at the first fault, so one message is shown per attempt. Rows count from 1, so the default
// skipRow of 0 skips none.
int w_user::wf_check_rows(long skipRow) {
    rt::DataWindow& dw = *dw_datawindow();
    const long rows = dw.rowcount();
    for (long row = 1; row <= rows; ++row) {
        if (row == skipRow)
            continue;
        // Column 0 asks for the status of the row as a whole. Rows with neither status below are
        // passed over, so an old, untouched row that breaks a rule does not hold up the save.
        const rt::ItemStatus status = dw.getitemstatus(row, 0);
        if (status != rt::ItemStatus::DataModified && status != rt::ItemStatus::NewModified)
            continue;
        const QString name = dw.getitemstring(row, user_name).trimmed();
        const QString id = dw.getitemstring(row, user_id).trimmed();
        if (name.isEmpty()) {
            refuse(dw, row, user_name, QStringLiteral("Enter the User's Full Name."));
            return 0;
        }
        if (id.isEmpty()) {
            refuse(dw, row, user_id, QStringLiteral("Enter the User Id."));
            return 0;
        }
        // The cell holds a hash, so it is not trimmed. An added row whose password was refused in
        // passwordTyped still has nothing here and is caught.
        if (dw.getitemstring(row, password).isEmpty()) {
            refuse(dw, row, password, QStringLiteral("Enter the Password."));
            return 0;
        }
        // The system manager's logon is not a user of the table.
        if (f_same_user_id(f_builtin_logon_id(), id)) {
            refuse(dw, row, user_id,
                   QStringLiteral("User Id ") + id + QStringLiteral(" is reserved."));
            return 0;
        }
        // Compares with all other rows, not just the later ones, because unchanged rows are never
        // checked in their own turn. If row 3 is changed to the id of untouched row 1, only the
        // pass with other = 1 finds it.
        for (long other = 1; other <= rows; ++other) {
            if (other == row || other == skipRow)
                continue;
            if (f_same_user_id(dw.getitemstring(other, user_id).trimmed(), id)) {
                refuse(dw, row, user_id,
                       QStringLiteral("User Id ") + id +
                           QStringLiteral(" is already given to another User."));
                return 0;
            }
        }
    }
    return 1;
}

// Finds the row whose password as retrieved equals gs_password and whose id is the logged-on
// user's; the hash alone is not taken as proof. The result is empty when there is no session
// password, no such row, or no change to that row's hash.
QString w_user::ownNewPassword() const {
    rt::DataWindow& dw = *dw_datawindow();
    if (gs_password.isEmpty())
        return {};
    for (long row = 1; row <= dw.rowcount(); ++row) {
        if (PendingRows::retrieved(dw, row, password).toString() != gs_password)
            continue;
        if (!f_same_user_id(dw.getitemstring(row, user_id), gs_user_id))
            continue;
        const QString now = dw.getitemstring(row, password);
        return now == gs_password ? QString() : now;
    }
    return {};
}

void w_user::cb_update_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    // Remembered before the save so that the highlight can return to the same row afterwards.
    const long row = dw->getrow();
    // Takes in the cell still being edited, so that a password just typed has been hashed before
    // the rows are checked.
    dw->accepttext();
    // Leaves without the highlight below, which would move the cursor away from the cell that
    // refuse() has just shown.
    if (wf_check_rows() == 0)
        return;
    // Must be asked before the write, while the row still has its retrieved hash to compare with
    // the new one. gs_password changes only after f_update reports 1, so a failed write leaves the
    // session with the hash that is still stored.
    const QString own = ownNewPassword();
    // The access check finds the logged-on user by the stored hash.
    if (f_update(*dw) == 1 && !own.isEmpty())
        gs_password = own;
    if (row > 0)
        f_highlight(*dw, row, 1);
}

void w_user::cb_delete_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    const long row = dw->getrow();
    if (row < 1)
        return;
    if (dw->getitemstring(row, user_id) == QLatin1String("DBA")) {
        rt::MessageBox(QStringLiteral("DELETE"), QStringLiteral("DBA Row may not be deleted"));
    } else {
        // Only the removal is written: the other rows' changes wait for Save.
        f_delete(*dw);
    }
    // The click took the focus to the button; it goes back to the list whether or not the row was
    // removed.
    dw->setFocus();
    dw->setcolumn(1);
}

void w_user::cb_add_clicked() {
    w_main_window_ancestor::cb_add_clicked();
    dw_datawindow()->setcolumn(1);
}

void w_user::cb_help_clicked() {
    f_run_help();
}

// Makes the window known by its name, which is how w_user_control opens it.
RT_REGISTER_WINDOW(w_user);
