/*
 * Takes a user ID and password, decides whether they open the program, and passes the result on
 * through the shared globals gs_user_id, gs_username, gs_password and gi_access. create() builds
 * the controls from one table and wires the buttons; open() then scales and centres them and puts
 * back the last ID. The Enter key and the OK button end in the same click handler, which tries the
 * built-in logon first and the user table second. A success stores the ID and opens w_main; a
 * failure returns to the password field.
 */
#include "shell/w_logon.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/profile.h"
#include "runtime/ui/application.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/units.h"
#include "security/f_builtin_logon.h"
#include "security/f_password.h"
#include "security/f_same_user_id.h"
#include "shell/f_connect.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMetaObject>

RT_REGISTER_WINDOW(w_logon);

namespace {

using rt::ControlDef;
using rt::ControlKind;

constexpr long kDarkBlue = rt::RGB(0, 0, 196);
constexpr long kWhite = rt::RGB(255, 255, 255);

// The names are what the code below looks controls up by, so a renamed entry must be renamed there
// too. Positions are in layout units: the buttons span x 384 to 919 and y 744 to 852, inside
// r_rectangle's 347 to 955 and 720 to 880.
const ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 73,
     .y = 64,
     .width = 1125,
     .height = 268,
     .text = "Log On",
     .font = {"Times New Roman", 36, rt::Bold | rt::Italic},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Box,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 105,
     .y = 420,
     .width = 507,
     .height = 108,
     .text = " User ID:",
     .font = {"Arial", 14, rt::Bold},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Box},
    {.kind = ControlKind::StaticText,
     .name = "st_3",
     .x = 105,
     .y = 532,
     .width = 507,
     .height = 108,
     .text = " Password:",
     .font = {"Arial", 14, rt::Bold},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Box},
    {.kind = ControlKind::SingleLineEdit,
     .name = "sle_user_id",
     .x = 617,
     .y = 420,
     .width = 562,
     .height = 108,
     .font = {"Arial", 14, rt::Bold},
     .tabOrder = 10},
    {.kind = ControlKind::SingleLineEdit,
     .name = "sle_password",
     .x = 617,
     .y = 532,
     .width = 562,
     .height = 108,
     .font = {"Arial", 14, rt::Bold},
     .tabOrder = 20,
     .password = true},
    // Drawn before the buttons, which lie on it.
    {.kind = ControlKind::Rectangle,
     .name = "r_rectangle",
     .x = 347,
     .y = 720,
     .width = 608,
     .height = 160,
     .backColor = kWhite,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
    {.kind = ControlKind::CommandButton,
     .name = "cb_ok",
     .x = 384,
     .y = 744,
     .width = 247,
     .height = 108,
     .text = "OK",
     .font = {"Arial", 12, rt::Bold},
     .tabOrder = 30},
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 645,
     .y = 744,
     .width = 274,
     .height = 108,
     .text = "Exit",
     .font = {"Arial", 12, rt::Bold},
     .tabOrder = 40},
};

// Reading the last ID in open() and writing it in cb_ok_clicked() both go through here, so they
// cannot drift to different files.
QString iniFile() {
    return rt::dataFile(QStringLiteral("Lodvane.ini"));
}

void logonError(const char* text) {
    rt::MessageBox(QStringLiteral("LogOn Error"), QString::fromLatin1(text), rt::Exclamation);
}

} // namespace

w_logon::w_logon() : rt::Window(rt::WindowType::Main) {
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Lodvane Log On") + f_read_only_mark());
    rt::setBackColor(this, rt::RGB(217, 217, 255));
    rt::setUnitGeometry(this, {0, 0, 1326, 1056});
    // Without this Qt delivers no drag events to the window, and dragEnterEvent() would not run.
    setAcceptDrops(true);
}

// createControls() comes first because the lines after it look the controls up by name.
void w_logon::create() {
    createControls(kControls);
    on(QStringLiteral("cb_ok"), rt::Event::Clicked, [this] { cb_ok_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
    if (auto* sle = control<QLineEdit>(QStringLiteral("sle_user_id"))) {
        sle->setAcceptDrops(true);
        // The filter sees the field's events before the field does, so a dragged text is stopped
        // before QLineEdit can take it.
        sle->installEventFilter(this);
    }
}

// The controls are scaled one kind at a time, each kind by its own helper. Centring follows the
// sizing, since a later change of size would move the window off the middle.
void w_logon::open() {
    f_resize_window(this);
    for (const char* name : {"st_1", "st_2", "st_3"})
        f_resize_static_text(control(QString::fromLatin1(name)));
    f_resize_rectangle(control(QStringLiteral("r_rectangle")));
    for (const char* name : {"cb_ok", "cb_close"})
        f_resize_command_button(control(QString::fromLatin1(name)));
    for (const char* name : {"sle_user_id", "sle_password"})
        f_resize_single_line_edit(control(QString::fromLatin1(name)));
    f_center_window(*this);

    const QString ls_last_id =
        rt::ProfileString(iniFile(), QStringLiteral("UserID"), QStringLiteral("id"), QString());
    long ll_count = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM user_tb"), {}, {&ll_count});
    // A desk that may only read can set up no users: once it has logged on (its own settings
    // keep the ID), its later starts are no first logon.
    if (ll_count == 0 && !(sqlca.readOnly() && !ls_last_id.isEmpty()))
        rt::MessageBox(QStringLiteral("FIRST LOGON"), wf_first_logon_notice());

    auto* sle_user_id = control<QLineEdit>(QStringLiteral("sle_user_id"));
    sle_user_id->setText(ls_last_id);
    // With a remembered ID only the password is left to type, so the cursor starts there. With an
    // empty one the focus is left alone.
    if (!sle_user_id->text().isEmpty())
        control<QLineEdit>(QStringLiteral("sle_password"))->setFocus();
}

// Joins a fixed opening and closing text around one of two logon paragraphs. The ID and password
// go into a single arg() call, which fills %1 and %2 in one pass, so a "%2" inside the ID is not
// mistaken for the password's place.
QString w_logon::wf_first_logon_notice() {
    // A manager logon set in the settings file is shown to nobody who merely starts the
    // program: the notice only says where it is kept.
    const QString logon =
        f_builtin_logon_from_settings()
            ? QStringLiteral("If this is your first LogOn, please use the system manager's\n"
                             "LogOn ID and Password set in the settings file\n"
                             "(section [Logon] of Lodvane.ini).\n\nOnce you set up User IDs and "
                             "Passwords, this\nmessage will no longer be displayed, but that\n"
                             "ID and Password will always be valid for gaining access\nto "
                             "Lodvane. Please keep them secret and in a safe place.")
            : QStringLiteral("If this is your first LogOn, please make a note of this\nLogOn ID "
                             "and Password:\n\n\tLogOn ID\t- %1\n\tPassword\t- %2\n\nOnce "
                             "you set up User IDs and Passwords, this\nmessage will no longer be "
                             "displayed, but this default\nID and Password will always be valid "
                             "for gaining access\nto Lodvane. Please keep it secret and in a "
                             "safe place.")
                  .arg(f_builtin_logon_id(), f_builtin_logon_password());
    return QStringLiteral(
               "Setting up and using the INVENTORY SUBSYSTEM is\ncompletely optional. It "
               "is not necessary for the operation\nof the Reservation system but, "
               "if it is used, its data will be\nincluded in Lodvane's Financial "
               "Reports.\n\n") +
           logon +
           QStringLiteral("\n\nIt is highly recommended that you set up IDs and\nPasswords "
                          "for yourself and other personnel by using\nSETUP / USER "
                          "MAINTENANCE / MAINTAIN USERS");
}

// Both keys raise the buttons' own Clicked events, so keyboard and mouse share one path and a
// change to a handler covers both. Enter is tested first and wins if both are down.
void w_logon::key(int, int) {
    if (rt::keydown(rt::KeyEnter))
        triggerevent(QStringLiteral("cb_ok"), rt::Event::Clicked);
    else if (rt::keydown(rt::KeyEscape))
        triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
}

void w_logon::cb_ok_clicked() {
    // Every press of OK counts, with empty fields too. Presses 1 to 3 are checked; the fourth
    // raises the count to 4 and ends the program before the fields are even read.
    ii_logon++;
    if (ii_logon >= 4) {
        logonError("Permitted number of Logons exceeded");
        rt::close(this);
        gb_windows_error = true;
        rt::haltClose();
        return;
    }

    // Both entries are lower-cased before any comparison, so "Anna" and "anna" are the same entry
    // here, and the lower-case form of the ID is what gets stored later.
    gs_user_id = control<QLineEdit>(QStringLiteral("sle_user_id"))->text().toLower();
    const QString password = control<QLineEdit>(QStringLiteral("sle_password"))->text().toLower();
    // No clear password is kept: after a logon gs_password holds the user row's hash.
    gs_password.clear();

    // The built-in ID is settled here alone: a wrong password for it ends the attempt, and a
    // user_tb row with the same ID is not consulted. After this logon gs_password stays empty, as
    // there is no row to take a hash from.
    if (gs_user_id == f_builtin_logon_id()) {
        if (password != f_builtin_logon_password()) {
            logonError("Incorrect Password");
            wf_retry_password();
            return;
        }
        gi_access = 1;
        gs_username = QStringLiteral("System Manager");
    } else if (!wf_find_user(password)) {
        logonError("Unknown ID/Password Combination");
        wf_retry_password();
        return;
    }

    // Reached only after a successful check, so a mistyped ID is not offered at the next start.
    rt::SetProfileString(iniFile(), QStringLiteral("UserID"), QStringLiteral("id"), gs_user_id);
    rt::open(QStringLiteral("w_main"));
    rt::close(this);
}

void w_logon::cb_close_clicked() {
    rt::close(this);
    rt::haltClose();
}

// The password test runs in the program and not in the SELECT, so the rows are all fetched and
// tested one by one. The globals are set only after the count of matches proves to be exactly one;
// a failed open, no match or two matches leave them untouched and return false.
bool w_logon::wf_find_user(const QString& password) {
    rt::Cursor users = sqlca.declare(
        QStringLiteral("SELECT user_id, user_name, password, access_code FROM user_tb"));
    if (users.open() != 0)
        return false;
    int matches = 0;
    // Each fetch overwrites id, name, hash and code, so a match is copied to the found variables
    // before the loop goes on. The loop does not stop at the first match, because a second one has
    // to turn the result into a failure.
    QString id, name, hash, foundName, foundHash;
    int code = 0, foundCode = 0;
    while (users.fetch({&id, &name, &hash, &code}) == 0) {
        if (!f_same_user_id(id, gs_user_id) || !f_check_password(password, hash))
            continue;
        matches++;
        foundName = name;
        foundHash = hash;
        foundCode = code;
    }
    users.close();
    // Two rows with the same ID and password are as ambiguous as they always were.
    if (matches != 1)
        return false;
    gi_access = foundCode;
    gs_username = foundName;
    gs_password = foundHash;
    return true;
}

void w_logon::wf_retry_password() {
    auto* sle_password = control<QLineEdit>(QStringLiteral("sle_password"));
    // The rejected password stays selected, so the next key typed replaces it.
    sle_password->selectAll();
    sle_password->setFocus();
}

// Installed on sle_user_id by create(). Returning true ends the field's handling of the drag;
// other events take the base class's path.
bool w_logon::eventFilter(QObject* watched, QEvent* event) {
    // Refused here, the drag goes on to the window, which reports it.
    if (event->type() == QEvent::DragEnter) {
        static_cast<QDragEnterEvent*>(event)->ignore();
        return true;
    }
    return rt::Window::eventFilter(watched, event);
}

void w_logon::dragEnterEvent(QDragEnterEvent* event) {
    // An ignored enter event tells Qt that the window takes no drop, so no drop event follows.
    event->ignore();
    wf_drag_refused();
}

// Passing this as the context object makes Qt discard the queued call if the window is destroyed
// before it runs. The lambda itself captures nothing.
void w_logon::wf_drag_refused() {
    // Shown once the drag has left the event handler that reported it.
    QMetaObject::invokeMethod(
        this,
        [] {
            rt::MessageBox(QStringLiteral("LOGON ERROR"),
                           QStringLiteral("Logon not successful. \nCursor dragged across window."));
        },
        Qt::QueuedConnection);
}
