#pragma once

#include "reservations/gstr_save_specs.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The save-options dialog: offers only the options that apply to the reservation being
// saved and, at a check-out, the payment method, which it leaves in checkout_tb for the
// check-out step. Its close hands the options back in rt::message and sets the
// reservation window's ib_save (FALSE after Cancel).
class w_save_reservation : public rt::Window {
    Q_OBJECT
public:
    w_save_reservation();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void wf_resize();
    void cbx_discount_clicked(const QString& box);
    void cbx_cash_clicked();
    void cbx_check_clicked();
    void cbx_credit_card_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();

    rt::DataWindow& dw_payment_method();

    gstr_save_specs istr_save_specs;
    bool ib_save = false;
    bool ib_save_unchanged = false;
    QString is_card_name;
    QString is_card_number;
    QString is_expiry_date;
    QString is_payment_method;
    int ii_month = 0;
    int ii_year = 0;

private:
    // 0 when the card in the payment form may be recorded; otherwise 1 after its message.
    int wf_check_card();
    void paymentChosen(const char* box);
    // Cash or check: no card form, and the table's row replaced by this method's.
    void paymentInHand(const char* box, const QString& method);
    void setPanelHeight(int height);
    bool visible(const char* name) const;
    void show(const char* name, bool on);
    // How the close began: the title bar's close counts as Save and checks the card.
    enum class Closing { TitleBar, Checked };
    Closing closing_ = Closing::TitleBar;
};
