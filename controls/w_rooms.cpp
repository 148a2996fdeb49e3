/*
 * Edits rooms through a list and a one-row form, where the list picks the room and the form holds
 * the values being changed. A Save writes the room and its rows in room_rate_tb in one
 * transaction, then reads the list again and marks the saved room; a Delete removes both in the
 * same way. ib_add tells whether the form holds a room not yet stored, and Save, Delete and the
 * number check act on it. A room that a reservation refers to can be neither renumbered nor
 * deleted.
 */
#include "controls/w_rooms.h"

#include "ancestor/help_program.h"
#include "controls/pending_rows.h"
#include "controls/room_dataobjects.h"
#include "controls/setup_windows.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/rate_table.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

using namespace SetupWindows;
using namespace RoomsDetail;

namespace {

using rt::ControlKind;

const rt::ControlDef kOwnControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 873,
     .y = 156,
     .width = 1591,
     .height = 92,
     .text = "Set Up Room Details",
     .font = kArial12Bold,
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 500,
     .y = 1368,
     .width = 832,
     .height = 80,
     .tabOrder = 80,
     .className = "uo_color_select"},
};

QString digits(const rt::Value& number) {
    return number.toDecimal().toString();
}

long reservations(const rt::Value& room) {
    return PendingRows::countOf(QStringLiteral("reservations_tb"), QStringLiteral("room_number"),
                                room);
}

} // namespace

w_rooms::w_rooms() {
    setWindowTitle(QStringLiteral("Set Up Room Details"));
    rt::setUnitGeometry(this, {123, 300, 3401, 1600});
}

// Sets positions on the ancestor's rows; the loop gives the five buttons just x and y, so they
// keep the ancestor's size. The two panes are 1614 wide each: the list ends at 59 + 1614 = 1673
// and the form starts at 1728.
void w_rooms::layout(Layout& rows) {
    rows["dw_list"].className = "d_rooms_list";
    rows["dw_detail"].className = "d_rooms_detail";
    rows["cb_add"].text = "Add";
    place(rows["st_company"], 873, 40, 1591, 92);
    place(rows["dw_list"], 59, 280, 1614, 1000);
    place(rows["dw_detail"], 1728, 280, 1614, 1000);
    place(rows["r_1"], 59, 1316, 389, 184);
    place(rows["cb_search"], 93, 1340, 320, 132);
    place(rows["r_rectangle"], 1796, 1316, 1568, 184);
    const struct {
        const char* name;
        int x;
    } buttons[] = {{"cb_add", 1823},
                   {"cb_delete", 2107},
                   {"cb_update", 2413},
                   {"cb_help", 2751},
                   {"cb_close", 3053}};
    for (const auto& b : buttons) {
        rows[b.name].x = b.x;
        rows[b.name].y = 1340;
    }
}

void w_rooms::create() {
    w_split_window_ancestor::create();
    createControls(kOwnControls);
    rt::DataWindow* detail = dw_detail();
    // The handler returns 0 whatever checkNumber() finds, so the typed value is accepted and the
    // message is a warning. cb_update_clicked tests the number again and refuses there.
    detail->itemchanged = [this](long row, const QString& column, const QString& data) {
        checkNumber(row, column, data);
        return 0;
    };
    // Save and Delete report the form's failures in their own words.
    detail->dberror = [](long, const QString&, const QString&, rt::Buffer, long) {
        return 1;
    };
}

void w_rooms::open() {
    w_split_window_ancestor::open();
    enableWindow(QStringLiteral("w_setup"), false);
    f_resize_window(this);
    for (const char* st : {"st_company", "st_1"})
        f_resize_static_text(control(st));
    f_resize_datawindow(dw_detail());
    for (const char* r : {"r_1", "r_rectangle"})
        f_resize_rectangle(control(r));
    for (const char* cb : {"cb_search", "cb_add", "cb_delete", "cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(cb));
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_rooms");
    f_set_windowcolor(*this);
    gb_skipevent = true;
    f_resize_datawindow(dw_list());
    f_resize_dataobject(dw_list());
    gb_skipevent = false;
}

int w_rooms::close() {
    enableWindow(QStringLiteral("w_setup"), true);
    return 0;
}

// Choosing a stored room ends a pending Add. If ib_add stayed set, Save would refuse that room's
// own number as already existing, and Delete would only reload the form.
void w_rooms::dw_list_clicked(long row) {
    w_split_window_ancestor::dw_list_clicked(row);
    ib_add = false;
}

void w_rooms::dw_list_rowfocuschanged() {
    w_split_window_ancestor::dw_list_rowfocuschanged();
    ib_add = false;
}

void w_rooms::cb_search_clicked() {
    istr_searchnumber.datawindow = dw_list();
    istr_searchnumber.numberfield = QStringLiteral("room_number");
    QWidget* search = control(QStringLiteral("cb_search"));
    search->setEnabled(false);
    rt::openWithParm(QStringLiteral("w_searchnumber"), rt::Parm::of(istr_searchnumber), this);
    search->setEnabled(true);
}

void w_rooms::cb_add_clicked() {
    ib_add = true;
    rt::Value highest;
    sqlca.selectInto(QStringLiteral("SELECT max(room_number) FROM rooms_tb"), {}, {&highest});
    // max() over an empty table is null, which gives 0 + 1 = 1; a highest number of 204 gives 205.
    // It is just a proposal for the number column, so Save still checks for a duplicate.
    const qint64 next = (highest.isNull() ? 0 : highest.toDecimal().truncate(0).toLongLong()) + 1;
    rt::DataWindow* detail = dw_detail();
    // reset() empties the form without deleting anything in the database, so that the new room is
    // row 1, the row that Save works on.
    detail->reset();
    detail->insertrow(0);
    detail->setitem(1, room_number, next);
    detail->accepttext();
    detail->setFocus();
    detail->setcolumn(room_number);
}

// Runs for a change in any column, so a missing number is noticed even while the user is filling
// in the beds.
void w_rooms::checkNumber(long row, const QString& column, const QString& data) {
    rt::DataWindow* detail = dw_detail();
    // The typed value reaches the row once this handler has accepted it.
    rt::Value number = detail->getitem(row, room_number);
    // For the number column the typed text is used, as the row still holds the old value; for
    // other columns the row's value is current. Blank text becomes null and so leads to the
    // message that a number is required.
    if (detail->definition().columnNumber(column) == room_number) {
        number = rt::ColumnType::number().coerce(data.trimmed().isEmpty() ? rt::Value()
                                                                          : rt::Value(data));
    }
    if (number.isNull()) {
        rt::MessageBox(QStringLiteral("INPUT ERROR"), QStringLiteral("Room Number is Required."),
                       rt::Information);
        detail->setFocus();
        return;
    }
    if (ib_add &&
        PendingRows::countOf(QStringLiteral("rooms_tb"), QStringLiteral("room_number"), number) > 0)
        rt::MessageBox(QStringLiteral("INPUT ERROR"),
                       QStringLiteral("Room Number ") + digits(number) +
                           QStringLiteral(" already exists in Table."),
                       rt::Information);
}

// Puts the user back on the number column after the message; the form keeps what was typed.
void w_rooms::refuse(const QString& title, const QString& text) {
    rt::MessageBox(title, text);
    dw_detail()->setcolumn(room_number);
    dw_detail()->setFocus();
}

// Checks, writes and commits in that order, and each failure returns with ib_add unchanged, so a
// corrected new room is still treated as new. Failures from the first write onwards are rolled
// back before the user is told.
void w_rooms::cb_update_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    const long ll_numrows = list->rowcount();
    const long ll_rownum = ll_numrows > 1 ? list->getrow() : 1;
    if (detail->rowcount() < 1)
        return;
    detail->accepttext();
    const rt::Value number = detail->getitem(1, room_number);
    if (number.isNull()) {
        refuse(QStringLiteral("INPUT ERROR"),
               QStringLiteral("Room Number is Required. \nUpdate was not done."));
        return;
    }
    const qint64 ll_room_number = number.toDecimal().truncate(0).toLongLong();
    if (ib_add && PendingRows::countOf(QStringLiteral("rooms_tb"), QStringLiteral("room_number"),
                                       number) > 0) {
        refuse(QStringLiteral("UPDATE"), QStringLiteral("Room Number ") + digits(number) +
                                             QStringLiteral(" already exists in Table.\nUpdate "
                                                            "was not done."));
        return;
    }
    // Reservations name their room by its number.
    const bool renamed = !PendingRows::isNew(*detail, 1) && PendingRows::renamed(*detail, 1, 1);
    // The number as it was read from the database, which is the one that reservations and rate
    // rows still carry.
    const rt::Value former = PendingRows::retrieved(*detail, 1, room_number);
    if (renamed && reservations(former) > 0) {
        refuse(QStringLiteral("INPUT ERROR"),
               QStringLiteral("Room Number ") + digits(former) +
                   QStringLiteral(" is referenced by a Reservation. \nIt cannot be changed now."));
        return;
    }
    // Bed counts are whole numbers of any size; an empty one is stored as 0.
    for (int beds : {number_of_single_beds, number_of_double_beds, number_of_queensize_beds,
                     number_of_kingsize_beds}) {
        const rt::Decimal count = detail->getitemnumber(1, beds);
        detail->setitem(1, beds, count.isNull() ? rt::Decimal(0) : count);
    }
    detail->accepttext();

    // The room and its rate rows are written together: the room's rows carried over
    // from a former number, then the missing ones added; no rate is ever cleared.
    detail->settransobject(sqlca);
    // The second argument keeps the change flags, because the rate rows and the commit can still
    // fail; resetupdate() clears them once all is stored.
    if (detail->rt::DataStore::update(true, false) != 1) {
        const QString text = sqlca.SQLErrText;
        sqlca.rollback();
        if (f_reread_changed(*detail))
            return;
        refuse(QStringLiteral("UPDATE"),
               f_refused_save_text(QStringLiteral("Room Number ") + digits(number) +
                                       QStringLiteral(" already exists. \nUpdate was not "
                                                      "successful"),
                                   text));
        return;
    }
    // Order matters. When 101 becomes 201, the rows of 101 are first moved to 201 with their
    // rates, and then just the missing ones are added; adding first could give 201 new rows that
    // stand in the way of the old ones. A failed rename skips the adding.
    if ((renamed && !f_rename_rate_rows(QStringLiteral("room_number"), former, ll_room_number)) ||
        !f_add_missing_room_rates(ll_room_number)) {
        const QString text = sqlca.SQLErrText;
        // The form keeps its changes for the next Save.
        sqlca.rollback();
        refuse(QStringLiteral("WARNING! - SQL ERROR on Room Rate Table Insertion"), text);
        return;
    }
    if (sqlca.commit() != 0) {
        const QString text = sqlca.SQLErrText;
        sqlca.rollback();
        refuse(QStringLiteral("WARNING! - SQL ERROR on Rooms Table Update"), text);
        return;
    }
    detail->resetupdate();

    list->settransobject(sqlca);
    if (const long rows = list->retrieve(); rows > 0) {
        retrieveDetail({rt::Value(ll_room_number)});
        // The list marks the room the form now shows, wherever its number sorts it.
        const long saved =
            list->find(QStringLiteral("room_number = %1").arg(ll_room_number), 1, rows);
        // find() returns 0 when no row matches and a negative number on error; both fall back to
        // the row remembered at the start.
        f_highlight(*list, saved > 0 ? saved : ll_rownum, 0);
    }
    ib_add = false;
}

// An unstored room is dropped from the form, a reserved one is refused, and any other goes
// together with its rate rows after a Yes. A failure is rolled back and the form reads the room
// again.
void w_rooms::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    long ll_rownum = list->getrow();
    if (ll_rownum < 1)
        return;
    if (ib_add) {
        // A new room not yet stored is only dropped.
        retrieveDetail(keyOf(ll_rownum));
        ib_add = false;
        return;
    }
    rt::Value ll_room_number = keyOf(ll_rownum).front();
    if (reservations(ll_room_number) > 0) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("Room Number ") + digits(ll_room_number) +
                           QStringLiteral(" is referenced by a Reservation. \nIt cannot be "
                                          "deleted now."));
        return;
    }
    if (rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("All Rate Entries for Room Number ") +
                           digits(ll_room_number) +
                           QStringLiteral(" will also be deleted. Do you still wish to Delete?"),
                       rt::Question, rt::YesNo) == 1) {
        // The form shows the list's room, as stored, before it goes.
        retrieveDetail({ll_room_number});
        // Row 0 stands for the current row, which in this one-row form is the room just retrieved.
        detail->deleterow(0);
        detail->settransobject(sqlca);
        bool deleted = detail->rt::DataStore::update(true, false) == 1;
        QString reason;
        if (deleted) {
            sqlca.execute(QStringLiteral("DELETE FROM room_rate_tb WHERE room_number = ?"),
                          {ll_room_number});
            deleted = sqlca.SQLCode == 0;
            // A refused COMMIT gives its reason; a refused statement's is not shown here.
            if (deleted && sqlca.commit() != 0) {
                deleted = false;
                reason = sqlca.SQLErrText;
            }
        }
        if (!deleted) {
            // The text is put together before the rollback, which clears the database's own
            // message.
            const QString text =
                f_delete_failed_text(*detail, QStringLiteral("Delete Failed."), reason);
            sqlca.rollback();
            rt::MessageBox(QStringLiteral("DELETE"), text);
            retrieveDetail({ll_room_number});
            detail->setcolumn(room_number);
            detail->setFocus();
            return;
        }
        detail->resetupdate();
        list->settransobject(sqlca);
        list->retrieve();
        // Moves to the row above the deleted one: after deleting row 5 the list shows row 4, and
        // after row 1 the result 0 is raised to 1 below. An emptied list returns, with nothing
        // left to select.
        --ll_rownum;
        if (list->rowcount() < 1)
            return;
        if (ll_rownum < 1)
            ll_rownum = 1;
        list->setrow(ll_rownum);
        retrieveDetail(keyOf(ll_rownum));
    }
    // Reached after a No as well, when the row is unchanged and is simply marked again. Clearing
    // first leaves one row marked.
    list->selectrow(0, false);
    list->selectrow(ll_rownum, true);
    list->setFocus();
    ib_add = false;
}

void w_rooms::cb_help_clicked() {
    f_run_help();
    dw_list()->setFocus();
}

RT_REGISTER_WINDOW(w_rooms);
