#pragma once

#include "ancestor/w_two_table_ancestor.h"
#include "runtime/decimal.h"
#include "utilities/gstr_searchname.h"

#include <QDate>
#include <QString>

// The service charges of a guest's reservation: every reservation in the top panel, the
// chosen one's charges below, each with its tax. Opened by the frame or by the
// reservation window's charges page (gb_reservation_call), whose balance it keeps up to
// date while it is open and when it closes.
class w_charges : public w_two_table_ancestor {
    Q_OBJECT
public:
    w_charges();

    void create() override;
    void open() override;
    int close() override;

    void dw_list_clicked(long row) override;
    void dw_list_rowfocuschanged() override;
    int dw_detail_itemchanged(long row, const QString& column, const QString& data) override;
    void dw_list_doubleclicked();
    void dw_detail_clicked();
    void dw_detail_rowfocuschanged();
    void cb_search_clicked() override;
    void cb_add_clicked() override;
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void cb_help_clicked() override;

    // 1 when no service type exists (after its message), else 0.
    int wf_check_setup();
    // Writes the chosen reservation's stored balance into the reservation window's list;
    // a balance above 0 ends check-out mode and clears the room's housekeeping row.
    void wf_update_reservations_window();
    // 1 when a charge failed a check (told, focus on the field), else 0.
    int wf_validate_fields();
    // Writes the charges and the reservation's totals; false when the charges were not
    // written (rolled back, told).
    bool wf_update_tables();
    // The unit of work of wf_update_tables().
    bool writeCharges();
    // Whether the reservation's totals worked out from the charges fit the database; if
    // not, says so.
    bool totalsFit();

    // The Save: false when it refused or could not write the charges.
    bool wf_save();
    // True while charges in the lower panel have not been written.
    bool wf_unsaved_charges() const;

    qint64 il_reservation_number = 0;
    qint64 il_charge_no = 0;
    long il_list_rownum = 0;
    long il_detail_rownum = 0;
    rt::Decimal id_service_charge{0};
    rt::Decimal id_guest_charges{0};
    rt::Decimal id_charge_tax_rate{0};
    rt::Decimal id_charge_tax_amount{0};
    rt::Decimal id_charge_tax_total{0};
    QString is_guest_name;
    QString is_service_type;
    QDate idt_reservation_date;
    bool ib_update_flag = false;
    gstr_searchname istr_searchname;

protected:
    void layout(Layout& rows) override;

private:
    // Makes a list row the chosen reservation: its variables, charges and highest number.
    void chooseReservation(long row);
    // Reads the chosen row's number, name, charges and reservation date.
    void readListRow(long row);
    void readHighestChargeNo();
    // Asked before unsaved charges would be lost: true when the move may go on (saved
    // or dropped), false to stay.
    bool confirmLeavingCharges();
    int dw_list_rowfocuschanging(long newRow);
    // Drops a charge that was never written, after the question.
    void deleteUnsavedRow(long row);
    // Puts the chosen reservation's charge total into the top panel.
    void showGuestCharges();
    // After a refused write: the chosen reservation's charge total as stored, which
    // another terminal may have changed meanwhile.
    void showStoredGuestCharges();
    void highlightList();
    void enableSearch(bool on);

    // A list move the operator refused during a click, not to be asked again for it.
    long refusedRow_ = 0;
};
