// The agents window's Save and Delete.
#include "controls/agents_columns.h"
#include "controls/w_agents.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

using namespace AgentsDetail;

// Stores or removes the agent shown in the detail DataWindow, then brings the list back in step
// with the table. Saving checks the row, writes and commits it, and retrieves the list again;
// deleting checks the reservations, asks the user, and only then writes. Both handlers read and
// clear ib_add, which tells a new, unstored agent from a listed one. Both also empty dbError_
// before a write, so that a failure is not reported with the text of an earlier one.
void w_agents::cb_update_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    if (detail->rowcount() < 1)
        return;
    detail->accepttext();
    is_name = detail->getitemstring(1, name);
    if (is_name.isNull()) {
        refuse(QStringLiteral("INPUT ERROR"),
               QStringLiteral("Agent Name is Required. \nUpdate was not done."), name);
        return;
    }
    // Only a new agent is checked against the table; an existing agent would find its own stored
    // row and be refused.
    if (ib_add) {
        long ll_count = 0;
        sqlca.selectInto(QStringLiteral("SELECT count(*) FROM agents_tb WHERE name = ?"), {is_name},
                         {&ll_count});
        if (ll_count > 0) {
            refuse(QStringLiteral("UPDATE"),
                   QStringLiteral("Agent ") + is_name +
                       QStringLiteral(" already exists in Table.\nUpdate was not done."),
                   name);
            return;
        }
    }
    // A blank field counts as zero, so the two comparisons below treat an empty commission and a
    // typed 0 alike.
    auto orZero = [](const rt::Decimal& d) {
        return d.isNull() ? rt::Decimal(0) : d;
    };
    const rt::Decimal ld_commission_rate = orZero(detail->getitemdecimal(1, commission_percentage));
    rt::Decimal ld_commission_amount =
        orZero(detail->getitemdecimal(1, agents_tb_commission_amount));
    // With a rate of 10 and an amount of 25, the amount is set to 0, the rate stays, and nothing
    // is written. The user sees the corrected row and has to press Save again.
    if (ld_commission_rate > rt::Decimal(0) && ld_commission_amount > rt::Decimal(0)) {
        rt::MessageBox(QStringLiteral("INPUT ERROR"),
                       QStringLiteral("Enter EITHER a Commission Percentage \nOR a Commission "
                                      "Amount, but NOT BOTH."));
        ld_commission_amount = rt::Decimal(0);
        detail->setitem(1, agents_tb_commission_amount, ld_commission_amount);
        detail->accepttext();
        detail->setcolumn(commission_percentage);
        detail->setFocus();
        return;
    }
    if (ld_commission_rate == rt::Decimal(0) && ld_commission_amount == rt::Decimal(0)) {
        refuse(QStringLiteral("INPUT ERROR"),
               QStringLiteral("Both the Agents Commission Rate and\nthe Agents Commission Amount "
                              "are Zero. \n\nOne or the other must be entered."),
               commission_percentage);
        return;
    }

    detail->settransobject(sqlca);
    dbError_.clear();
    // A refused COMMIT is a refused save too, with the database's reason.
    if (detail->rt::DataStore::update(true, false) != 1 || sqlca.commit() != 0) {
        // The text is taken before the rollback, which runs on the same sqlca and could replace
        // SQLErrText.
        const QString text = dbError_.isEmpty() ? sqlca.SQLErrText : dbError_;
        sqlca.rollback();
        if (f_reread_changed(*detail))
            return;
        refuse(QStringLiteral("UPDATE"),
               QStringLiteral("Update for Agent ") + is_name +
                   QStringLiteral(" was not successful") +
                   (text.isEmpty() ? QString() : QStringLiteral("\n\n") + text),
               name);
        return;
    }
    // The update flags are reset only after the commit, so a failed save leaves the row still
    // marked as changed.
    detail->resetupdate();

    gb_skipevent = true;
    list->settransobject(sqlca);
    const long ll_numrows = list->retrieve();
    gb_skipevent = false;
    if (ll_numrows > 0) {
        retrieveAgent(is_name);
        long ll_rownum = 1;
        // The saved agent can land on a different row after the retrieve, so it is looked up by
        // name in column 1.
        for (; ll_rownum <= ll_numrows; ++ll_rownum) {
            const QString ls_name = list->getitemstring(ll_rownum, 1);
            if (!ls_name.isNull() && ls_name == is_name)
                break;
        }
        f_highlight(*list, ll_rownum, 0);
    }
    // Reached only after a successful write: a refused save stays in add mode, and the next
    // attempt checks for a duplicate name again.
    ib_add = false;
    control(QStringLiteral("cb_search"))->setEnabled(true);
    control(QStringLiteral("cb_add"))->setEnabled(true);
}

void w_agents::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    long ll_rownum = list->getrow();
    if (ll_rownum < 1 && !ib_add)
        return;
    if (ib_add) {
        // A new agent not yet stored is only dropped: the list's agent comes back.
        ib_add = false;
        if (ll_rownum > 0)
            showAgent(ll_rownum);
        else
            detail->reset();
        return;
    }
    // The name comes from the list, not from the detail, where an unsaved edit may have changed
    // it.
    const QString ls_name = list->getitemstring(ll_rownum, 1);
    long ll_count = 0;
    // Reservations that name the agent with a zero or null commission do not block the delete.
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM reservations_tb WHERE agent_name = ? "
                                    "AND commission_amount > 0"),
                     {ls_name}, {&ll_count});
    if (ll_count > 0) {
        rt::MessageBox(QStringLiteral("AGENT DELETE"),
                       QStringLiteral("This Agent has Commissions in one or more Reservations, "
                                      "and cannot be deleted before the references to ") +
                           ls_name +
                           QStringLiteral(" in the Reservations Window are removed. The "
                                          "Reservation data are necessary to produce an Agent's "
                                          "Commission Statement."));
        list->setFocus();
        return;
    }
    if (rt::MessageBox(QStringLiteral("DELETE"), QStringLiteral("Confirm: Delete this Agent?"),
                       rt::Question, rt::YesNo) == 1) {
        // This only marks the row as deleted in the buffer; the table changes at the update and
        // commit below.
        detail->deleterow(0);
        detail->settransobject(sqlca);
        dbError_.clear();
        if (detail->rt::DataStore::update(true, false) != 1 || sqlca.commit() != 0) {
            const QString text =
                f_delete_failed_text(*detail, QStringLiteral("Delete Failed."),
                                     dbError_.isEmpty() ? sqlca.SQLErrText : dbError_);
            sqlca.rollback();
            rt::MessageBox(QStringLiteral("DELETE"), text);
            // Brings the agent back into the detail, since the row has already left its buffer
            // although the table still holds it.
            retrieveAgent(ls_name);
            detail->setcolumn(name);
            detail->setFocus();
            return;
        }
        detail->resetupdate();
        list->settransobject(sqlca);
        list->retrieve();
        // Moves to the row before the deleted one: deleting row 3 selects row 2, while deleting
        // row 1 gives 0 and is raised to 1 below.
        --ll_rownum;
        if (list->rowcount() < 1) {
            detail->reset();
            return;
        }
        if (ll_rownum < 1)
            ll_rownum = 1;
        list->setrow(ll_rownum);
        retrieveAgent(list->getitemstring(ll_rownum, 1));
    }
    // Also reached when the user answers No; ll_rownum is then unchanged and the same agent is
    // highlighted again.
    list->selectrow(0, false);
    list->selectrow(ll_rownum, true);
    list->setFocus();
    ib_add = false;
}
