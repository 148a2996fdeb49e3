/*
 * Gives the print tests one reservation, small letter and statement layouts, and helpers that
 * measure what was printed. SetUp stores reservation 7 and registers the data objects and windows
 * by name; shown() then builds a DataWindow on one of those objects and fills it from that
 * reservation. After a print, pdf() names the output file and wordY() finds a word's height on the
 * page, which can be set against letterheadPoints() for the expected shift.
 */
#pragma once

#include "functions/reservationwindowaccess.h"
#include "runtime/datafolder.h"
#include "runtime/dw/dataobjects.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/utilities/utilitiestest.h"

#include <QFile>
#include <QRegularExpression>

// Stand-ins for the windows whose DataWindows the print dialogs print, with letters and
// statements laid out like the real ones: a header band, the letter's days_t text, the
// statement's seven nested parts.
class PrintTest : public UtilitiesTest {
protected:
    void SetUp() override {
        UtilitiesTest::SetUp();
        // The stay runs from June 1 to June 4, three days, so its day count calls for the plural
        // that the letter's days_t text starts with.
        ASSERT_EQ(sqlca.execute("INSERT INTO reservations_tb (reservation_number, guest_name, "
                                "arrival_date, departure_date) VALUES (7, 'Smith, Ann', "
                                "'2026-06-01', '2026-06-04')"),
                  0);
        // Committed, so that a rollback in the code under test cannot take the reservation away.
        ASSERT_EQ(sqlca.commit(), 0);
        rt::DataObjects::add(letter("d_confirmation", "Dear Guest"));
        rt::DataObjects::add(letter("d_confirmation_letterhead", "Dear Guest (letterhead)"));
        rt::DataObjects::add(statement());
        for (const char* part : kParts) {
            // Each nested part needs a data object of its own, registered under the part's name
            // with _d added, since statement() refers to it by that name. The argument has the
            // same name as the statement's.
            rt::DataObjectDef d(QString::fromLatin1(part) + "_d");
            d.select("SELECT guest_name FROM reservations_tb WHERE reservation_number = ?");
            d.argument("reservation_number", rt::ColumnType::number());
            d.column("guest_name", rt::ColumnType::text(35)).at(10, 4, 800);
            rt::DataObjects::add(d);
        }
        rt::WindowRegistry::add("w_confirmation", [] { return new rt::Window; });
        rt::WindowRegistry::add("w_statement", [] { return new rt::Window; });
    }

    // Leaves company_tb with a single row that holds the given number of lines, which may be a
    // null value. A failed assertion here ends this helper but not the calling test, which goes on
    // with whatever the table then holds.
    void setLetterheadLines(const rt::Value& lines) {
        ASSERT_EQ(sqlca.execute("DELETE FROM company_tb"), 0);
        ASSERT_EQ(sqlca.execute("INSERT INTO company_tb (company_name, stat_hdr_lines, "
                                "include_tax) VALUES ('Lodvane Inn', ?, 'Yes')",
                                {lines}),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
    }

    static rt::DataObjectDef letter(const QString& name, const QString& salutation) {
        rt::DataObjectDef d(name);
        d.presentation(rt::Presentation::Freeform);
        d.select("SELECT reservation_number, guest_name, arrival_date, departure_date FROM "
                 "reservations_tb WHERE reservation_number = ?");
        d.argument("reservation_number", rt::ColumnType::number());
        d.column("reservation_number", rt::ColumnType::number()).at(10, 200, 400);
        d.column("guest_name", rt::ColumnType::text(35)).at(10, 100, 900);
        d.column("arrival_date", rt::ColumnType::date()).at(10, 300, 400);
        d.column("departure_date", rt::ColumnType::date()).at(500, 300, 400);
        d.text("salutation_t", salutation).at(10, 10, 900).in(rt::Band::Detail);
        d.text("days_t", "Days").at(10, 400, 300).in(rt::Band::Detail);
        // The header starts with no height, so a height read later through headerHeight() comes
        // from the lines added for letterhead paper. The salutation sits in the detail band and
        // moves down with it.
        d.bandHeight(rt::Band::Header, 0);
        d.bandHeight(rt::Band::Detail, 600);
        return d;
    }

    // The names serve twice: as the names of the reports inside the statement and, with _d added,
    // as the names of their data objects. Their order is the order down the page.
    static constexpr const char* kParts[] = {
        "statement_header",   "statement_charges", "statement_subtotal", "statement_payments",
        "statement_discount", "statement_deposit", "statement_total"};

    static rt::DataObjectDef statement() {
        rt::DataObjectDef d("r_statement");
        d.presentation(rt::Presentation::Composite);
        d.argument("reservation_number", rt::ColumnType::number());
        // The parts are 80 high and start 100 apart, so 20 units stay free between them: the first
        // is at 10, the seventh at 610.
        int y = 10;
        for (const char* part : kParts) {
            d.report(part, QString::fromLatin1(part) + "_d").at(50, y, 1500, 80);
            y += 100;
        }
        d.bandHeight(rt::Band::Header, 0);
        return d;
    }

    // The window's own DataWindow, as the confirmation and statement windows have it.
    std::unique_ptr<rt::DataWindow> shown(const QString& dataobject) {
        auto dw = std::make_unique<rt::DataWindow>();
        dw->setDataObject(dataobject);
        // The data object is set before the transaction, and both before the retrieve, which needs
        // a SELECT and a connection to run it on.
        dw->settransobject(sqlca);
        // The reservation that SetUp stores; the letters and the statement all take its number as
        // their one argument.
        dw->retrieve(7);
        dw->resize(600, 400);
        return dw;
    }

    static QString pdf(const QString& dataobject) { return rt::dataFile(dataobject + ".pdf"); }

    // How far down the page, in points, a word of a printed PDF stands; -1 when absent.
    static double wordY(const QString& file, const QString& word) {
        // With -bbox, pdftotext writes each word as an element whose attributes give its box in
        // points, measured from the top of the page.
        QProcess p;
        p.start("pdftotext", {"-bbox", file, "-"});
        p.waitForFinished(30000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // The pattern takes yMin from the tag directly before the word and needs the word to fill
        // the element, so "Guest" does not match "Guests". The first match in the file wins. If
        // the tool cannot run, the output is empty and the result is -1, as for an absent word.
        const auto m =
            QRegularExpression("yMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<")
                .match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    }
    // The blank space of letterhead lines on paper: 100 units a line, 384 units an inch.
    static double letterheadPoints(int lines) { return lines * 100.0 / 384 * 72; }

    static int headerHeight(rt::DataWindow& dw) {
        // describe() answers in text; text that is not a whole number turns into 0 here, the same
        // as a header without height.
        return dw.describe("DataWindow.Header.Height").trimmed().toInt();
    }
};

// The reservation window as the letter's day count reads it.
class StandinReservations : public ReservationWindowAccess {
public:
    int wf_detail_screen(const QString&) override { return 0; }
    void wf_set_controls() override {}
    void wf_resize_tabpage(int) override {}
    void wf_deposit_position() override {}
    // Both accessors hand out references to the members below, so a test can fill list and detail
    // directly, and this object must outlive any code that still uses them.
    rt::DataWindow& dw_1() override { return list; }
    rt::DataWindow& dw_2() override { return detail; }
    void selectTabPage(int) override {}
    int selectedTabPage() const override { return 1; }
    void setWindowEnabled(bool) override {}
    void setWindowVisible(bool) override {}
    void setWindowRedraw(bool) override {}
    void setCheckoutEnabled(bool) override {}
    bool checkoutEnabled() const override { return false; }
    rt::DataWindow list;
    rt::DataWindow detail;
};
