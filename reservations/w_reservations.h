#pragma once

#include "functions/reservationwindowaccess.h"
#include "reservations/gstr_email_parms.h"
#include "reservations/gstr_room_parms.h"
#include "reservations/gstr_save_specs.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchname.h"

class QTabWidget;

// The front desk's main working window: the reservation list, one reservation in
// detail, and the way to its charges and payments. While it is open it is the holder
// of the reservation in hand, which other windows reach through gw_reservations.
class w_reservations : public rt::Window, public ReservationWindowAccess {
    Q_OBJECT
public:
    w_reservations();
    ~w_reservations() override;

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    // Reached from outside.
    int wf_detail_screen(const QString& ls_action) override;
    void wf_set_controls() override;
    void wf_resize_tabpage(int li_tabpage) override;
    void wf_deposit_position() override;
    rt::DataWindow& dw_1() override;
    rt::DataWindow& dw_2() override;
    void selectTabPage(int page) override;
    int selectedTabPage() const override;
    void setWindowEnabled(bool enabled) override;
    void setWindowVisible(bool visible) override;
    void setWindowRedraw(bool on) override;
    void setCheckoutEnabled(bool enabled) override;
    bool checkoutEnabled() const override;

    // The window's other functions.
    void wf_list_sort();
    int wf_calculate_detail();
    int wf_enter_new_agent();
    void wf_find_agent(const QString& ls_input_name);
    int wf_get_commissions();
    int wf_list_screen();
    void wf_find_charge(qint64 ll_reservation_number);
    void wf_find_payment(qint64 ll_reservation_number);
    // Sets a filter of the menu on the list, with Guest Check Out enabled as given, and
    // reads the first row left.
    void wf_filter_list(const QString& ls_filter, bool lb_checkout);

    // Commands of the list page.
    void cb_guest_reports_clicked();
    void cb_statement_clicked();
    void cb_search_clicked();
    void cb_confirm_clicked();
    // The list bar's Add and Delete.
    void pb_add_clicked();
    void pb_delete_clicked();

    // Select A Room, Save and Guest Check Out.
    void pb_select_clicked();
    void pb_update_clicked();
    void cb_checkout_clicked();
    void wf_accept_booking_dates();
    int wf_validate_dates();
    int wf_validate_name();
    int wf_validate_room();
    int wf_save_reservation();
    int wf_checkout();
    // The next reservation number; 0 after a shown SQL error.
    qint64 wf_next_reservation_number();

    // Handlers of the tab control and its two DataWindows.
    void tab_1_clicked();
    void dw_1_clicked();
    void dw_1_rowfocuschanged();
    void dw_1_doubleclicked();
    void dw_1_rbuttondown();
    void dw_2_rbuttondown();
    // A value that does not fit its field is refused with the runtime's message; the
    // confirmation flag has no rule, so its choice is stored as made.
    void dw_2_itemfocuschanged();

    gstr_room_parms istr_room_parms;
    gstr_email_parms istr_email_parms;
    gstr_searchname istr_searchname;
    gstr_save_specs istr_save_specs;
    QString is_sort;
    QString is_cur_text;
    QString is_order;
    bool ib_specs_saved = false;

private:
    // The menu and the handlers of the command buttons.
    void createCommands();
    // Empties the list and retrieves it again.
    void rebuildList();
    // Leaves the detail page for the list, read again (the reservation in hand is gone).
    void backToListReadAgain();
    QTabWidget* tab_1() const;
    // The tab control at a page's size, scaled with its captions' text.
    void placeTab(int width, int height);
    void setTabPageEnabled(int page, bool enabled);
    // Enables Guest Check Out unless the reservation in hand owes exactly nothing.
    void checkoutByBalance();
    void openPageWindow(const QString& window, const QString& dataobject, int page);
    void findReservation(const QString& window, qint64 ll_reservation_number);
    void showTimes(bool makeVisible);
    void setMenuItemsEnabled(bool enabled);
    // Writes the detail row, with its tax name, inverted name and the totals that follow
    // from it, in one unit under the write lock once its room is free for the stay.
    int writeDetail();
    enum class SaveOutcome { Saved, Failed, Retry, Changed };
    SaveOutcome writeDetailOnce(bool mayRetry);
};
