#pragma once

#include "ancestor/w_two_table_ancestor.h"
#include "runtime/decimal.h"
#include "utilities/gstr_searchname.h"

// The guest's payments and refunds: every reservation with its unpaid balance above,
// the chosen one's payments below with their running balance and status, and what it
// owes beside the list. Opened from the frame, or from the reservation window's
// payments page, into whose list it then writes the new balance.
class w_payments : public w_two_table_ancestor {
    Q_OBJECT
public:
    w_payments();

    void create() override;
    void open() override;
    int close() override;

    // Checks, running totals and storing.
    int wf_check_credit_card();
    // 0 when stored; 1 when not (told, rolled back); 2 when another terminal changed a
    // payment meanwhile and the payments were read again with the entry kept.
    int wf_update_tables();
    // The unit of work of wf_update_tables().
    int writePayments();
    int wf_payment_exists();
    int wf_update_screen();
    rt::Decimal wf_get_payment_total();
    void wf_enter_payment();
    void wf_enter_refund();
    // The panels and the reservation window.
    void wf_deposit_position();
    rt::Decimal wf_get_payment_summary();
    void wf_update_reservations_window();
    void wf_retrieve_list_data();

    // The top panel.
    void dw_list_clicked(long row) override;
    void dw_list_rowfocuschanged() override;
    void dw_list_doubleclicked();
    void cb_search_clicked() override;
    // The buttons and the lower panel.
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void cb_add_clicked() override;
    void cb_close_clicked() override;
    void cb_help_clicked() override;
    void dw_detail_clicked();
    void dw_detail_rowfocuschanged();
    int dw_detail_itemchanged(long, const QString&, const QString&) override { return 0; }

    rt::DataWindow* dw_summary() const;

    qint64 il_reservation_number = 0;
    qint64 il_room_no = 0;
    qint64 il_payment_no = 0;
    long il_list_rownum = 0;
    int ii_column = 0;
    QString is_guest_name;
    QString is_status;
    QString is_subtract_deposit;
    rt::Decimal id_room_rent{0};
    rt::Decimal id_guest_charges{0};
    rt::Decimal id_room_tax{0};
    rt::Decimal id_charges_tax{0};
    rt::Decimal id_discount{0};
    rt::Decimal id_deposit_received{0};
    rt::Decimal id_unpaid_list_balance{0};
    rt::Decimal id_payment_total{0};
    bool ib_message = false;
    bool ib_add = false;
    bool ib_refund = false;
    // The chosen reservation holds an amount Lodvane cannot read: no balance is worked
    // out for it.
    bool ib_unreadable = false;
    gstr_searchname istr_searchname;

protected:
    void layout(Layout& rows) override;

private:
    // A number read from a panel; a missing one is 0.
    static qint64 whole(const rt::Decimal& d) { return d.isNull() ? 0 : d.toLongLong(); }
    // Copies the chosen list row's reservation into the variables and checks its stored
    // amounts; `all` also takes the taxes and the discount.
    void readListRow(bool all);
    // The reservation's deposit rule, and the amount due before payments by it.
    void readDepositRule();
    // The chosen list row's reservation with its amount due and payments.
    void chooseListRow();
    // Whether the chosen reservation holds an amount that cannot be read (ib_unreadable);
    // the operator is told once while it stays chosen (a click also moves the row focus).
    void checkStoredAmounts();
    qint64 unreadableTold_ = 0;
    void workOutUnpaidBalance();
    void retrievePayments();
    bool retrieveSummary();
    // The chosen reservation's unpaid balance in the list, and the summary read again,
    // as the stored payments leave them: an entry not saved yet is never shown as saved.
    void showStoredBalance();
    void showStoredSummary();
    // The prompt, no row chosen below, the list row highlighted, Add and Search usable.
    void resetEntry();
    // After a Save that stored nothing: the payments as stored, the entry dropped.
    void showStoredAgain();
    // The next payment number of the reservation: the highest stored plus 1; 0 when it is
    // taken already (reported).
    bool takeNextPaymentNumber();
    // A new row of the lower panel with the entry's values.
    long appendEntry(const QString& method, const rt::Decimal& amount, const rt::Decimal& owing);
    // Writes the panel's changes, the new row under a number still free.
    bool saveDetail();
    // Stores, after a deletion and in its transaction, the stored payments' running
    // amounts owing and statuses and the reservation's status and total; false when a
    // statement failed.
    bool storeAfterDelete();
    // The payments stored for the reservation, as the last deletion left them.
    rt::Decimal storedTotal_{0};
    void setMessage(const QString& text);
    void setEntryButtons(bool enabled);
};
