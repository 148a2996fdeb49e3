/*
 * Turns one press of the send button into at most one message; a failed check ends the press
 * before the mail call is reached. cb_send_mail_clicked sets the order: it tests the letter's row,
 * copies the typed addresses into is_guest_email and is_agent_email, tests the ticked recipients
 * against them, tests the subject, then composes the text. f_mail_one_message gets the message
 * with callbacks, one of which leads to wf_logoff_mail. Row 1 of dw_1 and the two address members
 * are shared between the steps, so the checks must come before the code that relies on them.
 */
#include "reservations/confirmation/d_confirmation.h"
#include "reservations/confirmation/w_send_email.h"

#include "functions/date_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/mail/mailsession.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/system.h"
#include "utilities/emailcheck.h"
#include "utilities/mailsend.h"

// Send Email: the reservation's data and the ticked recipients checked, the confirmation
// text composed from the letter's row, and one mail session for the one message.

namespace {

using L = ConfirmationLetter;

QString orEmpty(const QString& s) {
    return s.isNull() ? QString() : s;
}

// A null amount becomes empty text, so its line in the letter would end after the currency sign. A
// zero is still printed, as 0.00.
QString amount(const rt::Decimal& d) {
    return d.isNull() ? QString() : rt::string(d, QStringLiteral("0.00"));
}

} // namespace

// Tests the values in a fixed order and reports the first one that fails, so a press shows one
// message even when several values are missing. Zero counts as missing for the reservation number,
// the rate and the guests, because a null and a zero are equally useless in the letter.
bool w_send_email::reservationUsable() const {
    const rt::DataWindow* dw = dw_1();
    // Without a letter row every value is missing: the first check stops the press.
    const bool row = dw->rowcount() > 0;
    const QString confirmed = row ? dw->getitemstring(1, L::confirmed) : QString();
    const rt::Decimal rate = row ? dw->getitemdecimal(1, L::room_rate) : rt::Decimal::null();
    const rt::Decimal guests =
        row ? dw->getitemnumber(1, L::reservations_tb_number_in_party) : rt::Decimal::null();
    const QString rateType = row ? dw->getitemstring(1, L::reservations_tb_rate_type) : QString();
    const char* failure = nullptr;
    if (confirmed.isEmpty())
        failure = "Reservation NOT Confirmed";
    else if (il_reservation_number == 0)
        failure = "Reservation Number is missing";
    else if (rate.isNull() || rate.isZero())
        failure = "Room Rate is missing";
    else if (guests.isNull() || guests.isZero())
        failure = "Number of Guests is missing";
    else if (rateType.isEmpty())
        failure = "Rate Type is missing";
    if (!failure)
        return true;
    rt::MessageBox(QStringLiteral("ERROR"), QString::fromLatin1(failure));
    return false;
}

// Reads the addresses from is_guest_email and is_agent_email, not from the entry fields, so the
// caller must copy the fields into these members first.
bool w_send_email::recipientsUsable() {
    QWidget* guestAddress = control("mle_guest_address");
    QWidget* agentAddress = control("mle_agent_address");
    // With both addresses empty the ticks do not matter, so one message covers both recipients and
    // the focus goes to the guest's field.
    if (is_guest_email.isEmpty() && is_agent_email.isEmpty()) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("No Email Addresses Found"),
                       rt::Information);
        guestAddress->setFocus();
        return false;
    }
    // Only the ticked recipients are mailed, so only their addresses must be usable.
    const struct {
        const char* box;
        // A reference to the window's member, not a copy. The array is used within this call only,
        // so the members outlive it.
        const QString& address;
        QWidget* field;
        const char* who;
    } recipients[] = {{"cbx_guest_email", is_guest_email, guestAddress, "Guest"},
                      {"cbx_agent_email", is_agent_email, agentAddress, "Agent"}};
    bool any = false;
    // The guest is tested before the agent and the first unusable address ends the check. With
    // both ticked and both wrong, the agent's message comes on a later press, once the guest's
    // address is corrected.
    for (const auto& r : recipients) {
        if (!rt::isChecked(control(QString::fromLatin1(r.box))))
            continue;
        any = true;
        const EmailCheck check = f_email_check_address(r.address);
        if (check == EmailCheck::Ok)
            continue;
        const QString who = QString::fromLatin1(r.who);
        if (check == EmailCheck::AddressMissing)
            rt::MessageBox(QStringLiteral("WARNING"),
                           who + QStringLiteral(" Email Address Missing"));
        else
            rt::MessageBox(QStringLiteral("ERROR"),
                           who + QStringLiteral(" Email Address is not valid"));
        r.field->setFocus();
        return false;
    }
    // Reached when the ticked addresses passed or when nothing was ticked; the flag tells the two
    // apart, so an empty recipient list never gets as far as the mail call.
    if (!any) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("No Recipient has been selected."));
        guestAddress->setFocus();
        return false;
    }
    return true;
}

// Reads row 1 without testing that it exists. The send handler calls this after reservationUsable,
// which refuses a letter without a row and also a null rate or number of guests, both of which are
// used in the sums here.
QString w_send_email::wf_confirmation_text() const {
    const rt::DataWindow* dw = dw_1();
    auto text = [dw](int column) {
        return orEmpty(dw->getitemstring(1, column));
    };
    // A date that is null or not valid is printed as today's date, so the line never stays blank.
    auto date = [dw](int column) {
        const QDate d = dw->getitemdate(1, column);
        return rt::string(d.isValid() ? d : rt::today(), QStringLiteral("mmm dd, yyyy")).trimmed();
    };
    const QString sign = text(L::company_tb_currency_sign);
    const rt::Decimal rate = dw->getitemdecimal(1, L::room_rate);
    const rt::Decimal guests = dw->getitemnumber(1, L::reservations_tb_number_in_party);
    // A missing deposit counts as zero and prints as 0.00, where amount would have left nothing
    // after the currency sign.
    rt::Decimal deposit = dw->getitemdecimal(1, L::deposit_received);
    if (deposit.isNull())
        deposit = rt::Decimal(0);
    const QString rateType = text(L::reservations_tb_rate_type);
    // The rate is multiplied for the type Single and taken as it is for the others: at 80.00 with
    // 3 guests, Single gives a daily total of 240.00 and another type gives 80.00. The comparison
    // is exact and uses the untrimmed text; trimming happens later, for printing.
    const rt::Decimal total = rateType == u"Single" ? rate * guests : rate;

    QString m = QStringLiteral("\nWe Confirm Your Reservation for:");
    m += QStringLiteral("\n") + QString(43, u'-');
    m += QStringLiteral("\n") + orEmpty(is_guest_name);
    const QString street = text(L::street_address), city = text(L::city),
                  state = text(L::state_province), country = text(L::country),
                  postal = text(L::postal_code);
    // The address only when it is whole.
    if (!street.isEmpty() && !city.isEmpty() && !state.isEmpty() && !country.isEmpty() &&
        !postal.isEmpty())
        m += QStringLiteral("\n") + street + QStringLiteral("\n") + city.trimmed() +
             QStringLiteral(",  ") + state.trimmed() + QStringLiteral("\n") + country.trimmed() +
             QStringLiteral(",  ") + postal.trimmed();
    m += QStringLiteral("\n\nReservation Details:");
    m += QStringLiteral("\n") + QString(24, u'-');
    m += QStringLiteral("\nReservation Number: ") + QString::number(il_reservation_number);
    m += QStringLiteral("\nReservation Date:     ") + date(L::reservation_date);
    m += QStringLiteral("\nArrival Date:             ") + date(L::arrival_date);
    m += QStringLiteral("\nDeparture Date:         ") + date(L::departure_date);
    m += QStringLiteral("\nConfirmed:               ") + text(L::confirmed).trimmed();
    m +=
        QStringLiteral("\nSeason:                    ") + text(L::reservations_tb_season).trimmed();
    m += QStringLiteral("\nRate Type:                ") + rateType.trimmed();
    m += QStringLiteral("\nNumber of Guests:     ") + guests.toString().trimmed();
    m += QStringLiteral("\nDaily Room Rate:     ") + sign + amount(rate);
    m += QStringLiteral("\nDaily Room Total:    ") + sign + amount(total);
    m += QStringLiteral("\nDeposit Received:    ") + sign + amount(deposit);
    m += QStringLiteral("\n\n") + QString(24, u'-');
    m += QStringLiteral("\n\n") + orEmpty(is_company_name);
    m += QStringLiteral("\n") + text(L::company_tb_street_address);
    m += QStringLiteral("\n") + text(L::company_tb_city);
    m += QStringLiteral("\n") + text(L::company_tb_country).trimmed() + QStringLiteral(",  ") +
         text(L::company_tb_postal_code).trimmed();
    const QString phoneMask = QStringLiteral("(@@@) @@@-@@@@@@@@");
    m += QStringLiteral("\nPhone: ") + rt::string(text(L::company_tb_phone), phoneMask);
    m += QStringLiteral("\nFax:     ") + rt::string(text(L::company_tb_fax), phoneMask);
    m += QStringLiteral("\nEmail:   ") + text(L::company_tb_email);
    return m;
}

// Each early return leaves the window open with the entries as they are, so the user can correct
// them and press again.
void w_send_email::cb_send_mail_clicked() {
    if (!reservationUsable())
        return;
    QWidget* guestAddress = control("mle_guest_address");
    QWidget* agentAddress = control("mle_agent_address");
    // Taken from the fields at each press, so the check below and the recipient list further down
    // work on the same text, whatever the members held before.
    is_guest_email = orEmpty(rt::text(guestAddress));
    is_agent_email = orEmpty(rt::text(agentAddress));
    if (!recipientsUsable())
        return;
    QWidget* subject = control("mle_subject");
    // Stops on SubjectNotValid alone; other results of the check let the message go on.
    if (f_email_check_subject(rt::text(subject)) == EmailCheck::SubjectNotValid) {
        rt::MessageBox(QStringLiteral("SUBJECT LINE"),
                       QStringLiteral("The Subject Line must be one line"), rt::StopSign, rt::OK);
        subject->setFocus();
        return;
    }
    const QString ls_message = wf_confirmation_text();

    rt::MailMessage mmsg;
    mmsg.subject = rt::text(subject);
    mmsg.receiptRequested = rt::isChecked(control("cbx_receipt_requested"));
    // The user's own note comes first and the confirmation follows it. The text begins with a line
    // break of its own, which keeps its heading off the separator's line.
    mmsg.noteText = rt::text(control("mle_msg")) + QStringLiteral("\n\r ") + ls_message;
    // recipientsUsable has passed, so at least one of the two boxes adds an entry. With both
    // ticked it is still one message, carrying two recipients. The stored addresses may have outer
    // spaces, which are trimmed here for the message only.
    if (rt::isChecked(control("cbx_guest_email")))
        mmsg.recipients.push_back({is_guest_email.trimmed(), {}});
    if (rt::isChecked(control("cbx_agent_email")))
        mmsg.recipients.push_back({is_agent_email.trimmed(), {}});
    MailSteps steps;
    steps.status = control("st_status_bar");
    steps.hourglass = true;
    steps.logonFailed = [] {
        rt::MessageBox(QStringLiteral("Mail Logon"),
                       QStringLiteral("Return Code <> mailReturnSuccess!"));
    };
    // Captures this so that the logoff can write to this window's status bar. The steps object is
    // local to the handler and does not outlive the window's call.
    steps.logoff = [this](rt::MailSession& session) {
        wf_logoff_mail(session);
    };
    // An empty result means that there is no send code to translate, so the handler ends without
    // the outcome box. A logon failure has its own message in the callback above.
    const std::optional<rt::MailReturnCode> mret = f_mail_one_message(mmsg, steps);
    if (!mret)
        return;
    const QString ls_ret = f_mail_error_to_string(*mret, QStringLiteral("Send Mail:"), false);
    // A failed send is not reported as completed.
    const QString outcome = *mret == rt::MailReturnCode::Success
                                ? QStringLiteral("Email Transmission has been Completed.")
                                : QStringLiteral("Email Transmission has NOT been Completed.");
    rt::MessageBox(QStringLiteral("EMAIL"),
                   outcome + QStringLiteral("\n\tResult - ") + ls_ret +
                       QStringLiteral("\n\nLodvane does not automatically disconnect your "
                                      "Internet Connection. You may still be connected."));
}

// Reports on the logoff alone: its code goes to the status bar in either case, and a box appears
// when it is not Success. The result of the send is kept apart and is reported by the send
// handler.
void w_send_email::wf_logoff_mail(rt::MailSession& ams_mses) {
    rt::MailReturnCode mret;
    {
        // The block limits the hourglass to the logoff call. Without it the object would live
        // until the end of the method and still be there while the message box waits for an
        // answer.
        rt::HourGlass wait;
        mret = ams_mses.mailLogoff();
    }
    f_mail_status(control("st_status_bar"), QStringLiteral("Logoff"), mret);
    if (mret != rt::MailReturnCode::Success)
        rt::MessageBox(QStringLiteral("Mail Logoff"),
                       QStringLiteral("Return Code <> mailReturnSuccess!"));
}
