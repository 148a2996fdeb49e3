/*
 * Puts a small hotel into the test database, opens the statement window on it and reads back what
 * was printed. The data helpers write through exec, which commits each statement at once. company
 * and reservation replace everything in their tables, while charge and payment add rows to
 * reservation 7, so hotel calls them in that order. A test then opens the window, prints through
 * the dialog or straight to a PDF, and looks for words in the result. SetUp also fills the globals
 * and points gw_reservations at a member of the fixture, which TearDown undoes.
 */
#pragma once

#include "globals/globals.h"
#include "runtime/datafolder.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "statement/w_statement.h"
#include "tests/functions/standin_reservation_window.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/runtime_ui/uitest.h"

#include <QProcess>
#include <QRegularExpression>
#include <functional>

// A hotel with one reservation (number 7) and its company row; the statement window
// opened over a stand-in reservation window.
class StatementTest : public UiTest {
protected:
    bool connectOnSetUp() const override { return true; }
    void SetUp() override {
        UiTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        gd_resize_factor = rt::Decimal(1);
        // These three repeat the deposit, its setting and the discount that reservation() stores,
        // so the window and the row agree.
        reservations.is_subtract_deposit = QStringLiteral("Yes");
        reservations.id_deposit_received = rt::Decimal(50);
        reservations.id_discount_amount = rt::Decimal(25);
        gw_reservations = &reservations;
    }
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        // The pointer leads to a member of this fixture and would dangle once the test object is
        // destroyed.
        gw_reservations = nullptr;
        UiTest::TearDown();
    }

    static void exec(const QString& sql, const std::vector<rt::Value>& args = {}) {
        // A fatal failure leaves only exec, not its caller: if the DELETE in company() is refused,
        // the INSERT after it still runs.
        ASSERT_EQ(sqlca.execute(sql, args), 0)
            << sql.toStdString() << " " << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }

    // The company row: letterhead lines, include-tax setting and tax number as given.
    static void company(const rt::Value& lines, const rt::Value& includeTax,
                        const rt::Value& taxNumber = QStringLiteral("GST 123 456")) {
        // Clearing the table first lets a test call company() again with other settings and still
        // have a single row.
        exec("DELETE FROM company_tb");
        exec("INSERT INTO company_tb (company_name, street_address, city, country, postal_code, "
             "phone, fax, email, currency_sign, taxnumber, taxname, tax_percentage, "
             "stat_hdr_lines, include_tax) VALUES ('Lakeside Inn', '12 Shore Road', 'Keswick', "
             "'England', 'CA12 5DJ', '017687 72020', '017687 72021', 'stay@lakeside.test', '$', "
             "?, 'VAT', 8, ?, ?)",
             {taxNumber, lines, includeTax});
    }

    // Reservation 7: three nights, 300.00 room rent with 24.00 VAT, a 25.00 discount and a
    // 50.00 deposit subtracted; the taxes and charges as given.
    static void reservation(const rt::Value& roomTax = rt::Decimal::fromString("24.00"),
                            const rt::Value& chargesTax = rt::Decimal::fromString("2.50"),
                            const rt::Value& taxName = QStringLiteral("VAT")) {
        exec("DELETE FROM reservations_tb");
        // With the default taxes the stored balance adds up: 300 - 25 + 31.25 = 306.25, plus 24.00
        // and 2.50 tax is 332.75, less the 50 deposit and 100 paid is 182.75. It is a fixed
        // number, so other taxes leave it unchanged.
        exec("INSERT INTO reservations_tb (reservation_number, reservation_date, room_number, "
             "guest_name, inverted_guest_name, street_address, city, state_province, "
             "postal_code, country, arrival_date, departure_date, room_rent, tax_rate, "
             "tax_amount, guest_charges, charges_tax_amount, discount, deposit_received, "
             "subtract_deposit, guest_payments, balance_due, company_taxname, "
             "company_taxnumber) VALUES (7, '2026-11-30', 104, 'Smith, Ann', 'Ann Smith', "
             "'4 Elm Street', 'Leeds', 'West Yorkshire', 'LS1 4AB', 'England', '2026-12-10', "
             "'2026-12-13', 300, 8, ?, 31.25, ?, 25, 50, 'Yes', 100, 182.75, ?, 'GST 123 456')",
             {roomTax, chargesTax, taxName});
    }

    static void charge(int no, const char* service, const char* date, const char* amount,
                       const char* tax) {
        // Only the row is added; guest_charges and balance_due in the reservation keep their
        // stored values. hotel() uses numbers 1 and 2, so further charges start at 3.
        exec("INSERT INTO charges_tb (reservation_number, charge_no, service_type, charge_date, "
             "charge_amount, charge_tax_amount, status) VALUES (7, ?, ?, ?, ?, ?, 'OWING')",
             {no, QString::fromLatin1(service), QDate::fromString(date, Qt::ISODate),
              rt::Decimal::fromString(amount), rt::Decimal::fromString(tax)});
    }

    static void payment(int no, const char* date, const char* amount, const char* method) {
        // A refund is a payment with a negative amount.
        exec("INSERT INTO payments_tb (reservation_number, payment_no, payment_date, "
             "payment_amount, payment_method, status) VALUES (7, ?, ?, ?, ?, 'PARTPD')",
             {no, QDate::fromString(date, Qt::ISODate), rt::Decimal::fromString(amount),
              QString::fromLatin1(method)});
    }

    // The usual hotel: company, reservation, two charges and a payment with a refund.
    static void hotel(const rt::Value& lines = 0,
                      const rt::Value& includeTax = QStringLiteral("No")) {
        company(lines, includeTax);
        reservation();
        // The rows match the totals in reservation(): charges 18.75 + 12.50 = 31.25, their tax
        // 1.50 + 1.00 = 2.50, and payments 150 - 50 = 100.
        charge(1, "Breakfast", "2026-12-11", "18.75", "1.50");
        charge(2, "Laundry", "2026-12-12", "12.50", "1.00");
        payment(1, "2026-12-10", "150.00", "Cash");
        payment(2, "2026-12-12", "-50.00", "Refund");
    }

    w_statement* openStatement(long reservation = 7) {
        // The cast gives null when no window opened or it is of another class, so callers check
        // the result before using it.
        return dynamic_cast<w_statement*>(
            rt::open(QStringLiteral("w_statement"), rt::Parm(double(reservation))));
    }

    // The printed text of the statement in view, printed to a PDF without the dialog.
    static QString printed(rt::DataWindow& dw, const QString& name = QStringLiteral("shown")) {
        const QString file = rt::dataFile(name + QStringLiteral(".pdf"));
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(dw.print(nullptr, false, file), 1);
        return pdfText(file);
    }

    // Runs `drive` on the statement print dialog once it shows.
    static void printDialog(w_statement* w, std::function<void(rt::Window*)> drive) {
        // The hook must be in place before the click, because the dialog is shown and driven while
        // triggerevent runs. It is cleared afterwards so that no later dialog is driven by it.
        rt::WindowRegistry::setResponseHook(std::move(drive));
        w->triggerevent(QStringLiteral("pb_print"), rt::Event::Clicked);
        rt::WindowRegistry::setResponseHook(nullptr);
    }

    // How far down the page, in points, a word of a printed PDF stands; -1 when absent.
    static double wordY(const QString& file, const QString& word) {
        QProcess p;
        // No page range is given, so the first match on any page counts, measured from the top of
        // its own page. If the tool yields no output, the result is -1.
        p.start("pdftotext", {"-bbox", file, "-"});
        p.waitForFinished(30000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // [^>]* stays inside one tag and the closing "<" demands the whole word: yMin="310.5" in
        // the tag before Dec/14/2026 gives 310.5. Escaping keeps signs such as "." literal.
        const auto m =
            QRegularExpression("yMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<")
                .match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    }

    StandinReservationWindow reservations;
};
