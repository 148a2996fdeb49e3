// The top panel of the payments window: choosing a reservation, the name search and the
// enlarged list.
#include "display/f_resize_datawindow.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "payments/w_payments.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"

namespace {

const QString kPrompt = QStringLiteral("Highlight a Reservation in the Top Panel and click Add");

// The list's heights, drawn for an 800-pixel screen.
constexpr int kNormalHeight = 896;
constexpr int kEnlargedHeight = 1640;

} // namespace

// Shared by a click and a change of row. il_list_rownum must already hold a row of at least 1.
void w_payments::chooseListRow() {
    readListRow(true);
    readDepositRule();
    workOutUnpaidBalance();
    retrievePayments();
}

void w_payments::dw_list_clicked(long row) {
    rt::DataWindow* list = dw_list();
    gd_datawindow = list;
    if (list->rowcount() < 1)
        return;
    il_list_rownum = row;
    // A row below 1 means that the click hit no row.
    if (il_list_rownum < 1)
        return;
    chooseListRow();
    // A click abandons a pending entry.
    ib_message = false;
    // Cleared before wf_update_screen, which would otherwise take the last stored payment for a
    // pending refund and turn its amount negative.
    ib_refund = false;
    ib_add = false;
    wf_update_screen();
    if (!retrieveSummary())
        return;
    wf_deposit_position();
    setMessage(kPrompt);
    dw_detail()->selectrow(0, false);
    gd_datawindow = list;
    f_highlight(*list, il_list_rownum, 0);
    setEntryButtons(true);
}

void w_payments::dw_list_rowfocuschanged() {
    // A new payment or refund waits to be saved.
    if (!control(QStringLiteral("cb_add"))->isEnabled())
        return;
    rt::DataWindow* list = dw_list();
    gd_datawindow = list;
    if (list->rowcount() < 1)
        return;
    il_list_rownum = list->getrow();
    if (il_list_rownum < 1)
        return;
    chooseListRow();
    // Moving through the list must not raise the paid-in-full or overpayment messages.
    ib_message = false;
    wf_update_screen();
    if (!retrieveSummary())
        return;
    wf_deposit_position();
    dw_detail()->selectrow(0, false);
    f_highlight(*list, il_list_rownum, 0);
}

void w_payments::cb_search_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    gd_datawindow = list;
    istr_searchname.datawindow = list;
    istr_searchname.namefield = QStringLiteral("guest_name");
    QWidget* search = control(QStringLiteral("cb_search"));
    // Disabled while the search window is open, so that a second search cannot be started from it.
    search->setEnabled(false);
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname));
    search->setEnabled(true);
    // The search window was handed this list, so its outcome is read back as the list's current
    // row; with no current row the first one is used.
    il_list_rownum = list->getrow();
    if (il_list_rownum < 1)
        il_list_rownum = 1;
    readListRow(false);
    ib_message = false;
    wf_update_screen();
}

void w_payments::dw_list_doubleclicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    rt::UnitRect r = rt::unitGeometry(list);
    const rt::Decimal factor = gd_resize_factor.isNull() ? rt::Decimal(0) : gd_resize_factor;
    // The state is judged from the height itself. At a factor of 1.25 the normal height is 1120,
    // the limit 1121.25 and the enlarged height 2050; the extra unit keeps a rounded normal height
    // from counting as enlarged.
    const bool enlarged = !gd_resize_factor.isNull() &&
                          rt::Decimal(r.height) > factor * rt::Decimal(kNormalHeight + 1);
    if (enlarged) {
        r.height = int((factor * rt::Decimal(kNormalHeight)).round(0).toLongLong());
        rt::setText(control(QStringLiteral("st_toggle_display")),
                    QStringLiteral("Double-Click a Top Panel Row for Larger List"));
    } else {
        r.height = int((factor * rt::Decimal(kEnlargedHeight)).round(0).toLongLong());
        rt::setText(control(QStringLiteral("st_toggle_display")),
                    QStringLiteral("Double-Click any Row for its Detail Display"));
    }
    rt::setUnitGeometry(list, r);
    // enlarged describes the list before this double-click, so true means it has just shrunk and
    // the controls it covered are shown again.
    for (const char* c : {"st_3", "st_message", "dw_detail"})
        control(QString::fromLatin1(c))->setVisible(enlarged);
    // The current row may have fallen outside the changed height, so it is scrolled back into
    // view.
    list->scrolltorow(list->getrow());
    setredraw(false);
    // Row events raised during the resizing are not the operator's choice;
    // dw_detail_rowfocuschanged returns early while this is set.
    gb_skipevent = true;
    f_resize_dataobject(dw_summary());
    gb_skipevent = false;
    setredraw(true);
}
