/*
 * Books nothing itself: it picks a confirmed guest from the reservations list, prints that guest's
 * confirmation through the print dialog, then mails it to a server the fixture holds. The mail
 * settings are written before the program starts, so it finds the server's port whenever it reads
 * them. The guest's name and address come straight from the database and are what the PDF and the
 * received mail are checked against.
 */
#include "tests/journeys/journey.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/support/smtpserver.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

class ConfirmationJourney : public Journey {
protected:
    SmtpServer server;
};

// The confirmation of a booked guest: printed to the PDF file the print dialog proposes,
// then e-mailed to the guest through the mail server of the settings.
TEST_F(ConfirmationJourney, PrintedToThePdfTheDialogNamesAndEmailed) {
    setIni("Mail", "Server", "127.0.0.1");
    setIni("Mail", "Port", QString::number(server.port()));
    setIni("Mail", "TLS", "none");
    setIni("Mail", "Sender", "desk@harbourside.test");
    startAndLogOn();
    messages.clear();
    rt::Window* res = openReservations();
    ASSERT_NE(res, nullptr);
    rt::DataWindow* list = datawindow(res, "dw_1");
    qint64 number = 0;
    // The query counts 1 only if reservation n is confirmed and its address holds an "@"; a row of
    // 0 means that none on screen fits.
    const long row = reservationOnScreen(
        list,
        [this](qint64 n) {
            return value("SELECT count(*) FROM reservations_tb WHERE reservation_number = ? AND "
                         "confirmed = 'Yes' AND email_address LIKE '%@%'",
                         {n})
                       .toLong() == 1;
        },
        &number);
    ASSERT_GT(row, 0) << "no confirmed guest with an e-mail address on screen";
    const QString guest =
        value("SELECT guest_name FROM reservations_tb WHERE reservation_number = ?", {number})
            .toString();
    const QString email =
        value("SELECT email_address FROM reservations_tb WHERE reservation_number = ?", {number})
            .toString();
    ASSERT_TRUE(clickRow(list, row));
    ASSERT_TRUE(click(res, "cb_confirm"));
    rt::Window* letter = window("w_confirmation");
    ASSERT_NE(letter, nullptr);
    ASSERT_TRUE(letter->isEnabled());

    // Print: the print window, then the print dialog with the file it proposes.
    const QString proposed = printToProposedFile(letter, "pb_print", "w_print_confirmation");
    // Only the file names are compared, the part after the last "/"; that the file was written
    // where proposed is checked next.
    EXPECT_EQ(QFileInfo(proposed).fileName(),
              rt::PrinterSettings::pdfFile("Reservation Confirmation - " + guest).section('/', -1));
    ASSERT_TRUE(QFileInfo::exists(proposed)) << proposed.toStdString();
    const QString printed = pdfText(proposed);
    // Of a name such as "Ellis, Kit" only "Ellis" is looked for, so the order in which the letter
    // puts the names does not matter.
    EXPECT_TRUE(printed.contains(guest.section(',', 0, 0))) << printed.toStdString();

    // E-mail: the guest's address is proposed; Send.
    ASSERT_TRUE(click(letter, "pb_email"));
    rt::Window* mail = window("w_send_email");
    ASSERT_NE(mail, nullptr);
    // Announced before the click, as the box may come up while the click is still being handled.
    messages.expect("EMAIL");
    ASSERT_TRUE(click(mail, "cb_send_mail"));
    // The mail arrives on its own time; taking mails()[0] from an empty list would be undefined.
    ASSERT_TRUE(input::waitFor([this] { return !server.mails().empty(); }));
    const SmtpServer::Mail sent = server.mails()[0];
    EXPECT_EQ(sent.recipients, QStringList{email});
    EXPECT_TRUE(QString::fromUtf8(sent.data).contains(guest.section(',', 0, 0)));
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace
