/*
 * Gives the commissions tests their agents and stays, and the moves they share: opening the
 * report, displaying a period, reading its notice, printing it and counting stored colours. Rows
 * go in through the inherited exec, which commits each insert, and must be there before display()
 * runs. The helpers work the window through its own controls and click handlers.
 */
#pragma once

#include "financials/w_commissions.h"
#include "runtime/datafolder.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/ui/message.h"
#include "tests/financials/financialstest.h"

#include <QFile>
#include <QProcess>

// The commissions report over a few agents and their stays.
class CommissionsTest : public FinancialsTest {
protected:
    void TearDown() override {
        // Cleared before the inherited teardown closes the windows, because a hook may refer to
        // locals of the test body, which no longer exist.
        rt::WindowRegistry::setResponseHook(nullptr);
        FinancialsTest::TearDown();
    }
    static void agent(const char* name, const char* country, const char* city) {
        exec(QStringLiteral("INSERT INTO agents_tb (name, street, city, country, postal_code) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {QString::fromLatin1(name), QStringLiteral("1 High St"), QString::fromLatin1(city),
              QString::fromLatin1(country), QStringLiteral("LS1 4AB")});
    }
    // A stay of `guest` booked through `agentName` (none when empty), departing on
    // `departure`, with its rent and commission.
    static void booked(long number, const char* agentName, QDate departure, const char* rent,
                       const char* commission, const char* guest = nullptr) {
        // The other dates follow from the departure: reservation 7, leaving on 20 March 2009,
        // arrives on the 18th and was booked on 18 February. The rate is fixed at 10.00 while the
        // amount is stored as passed, so the two need not agree.
        exec(QStringLiteral(
                 "INSERT INTO reservations_tb (reservation_number, reservation_date, guest_name, "
                 "arrival_date, departure_date, room_number, room_rent, commission_rate, "
                 "commission_amount, agent_name) VALUES (?, ?, ?, ?, ?, 101, ?, ?, ?, ?)"),
             {number, departure.addDays(-30),
              guest ? QString::fromLatin1(guest) : QStringLiteral("Guest %1").arg(number),
              departure.addDays(-2), departure,
              rt::Value(rt::Decimal::fromString(QString::fromLatin1(rent))),
              rt::Value(rt::Decimal::fromString(QStringLiteral("10.00"))),
              rt::Value(rt::Decimal::fromString(QString::fromLatin1(commission))),
              *agentName ? rt::Value(QString::fromLatin1(agentName)) : rt::Value()});
    }
    // Two agents in March 2009, one of them also in July, and the stays the report
    // leaves out.
    static void seed() {
        agent("Sunway Travel", "UK", "Leeds");
        agent("Atlas Tours", "France", "Lyon");
        booked(7, "Sunway Travel", {2009, 3, 20}, "300.00", "30.00", "Young, Al");
        booked(3, "Atlas Tours", {2009, 3, 9}, "200.00", "20.00", "Baker, Di");
        // Differs from the agent on file only in its capitals, and the report still lists it.
        booked(5, "sunway travel", {2009, 3, 2}, "150.00", "15.00", "Able, Cy");
        booked(2, "Atlas Tours", {2009, 7, 1}, "100.00", "12.50");
        // From here on the stays must not be listed: no commission, a negative one, no agent, and
        // an agent that is not in agents_tb.
        booked(9, "Atlas Tours", {2009, 3, 4}, "100.00", "0.00");
        booked(10, "Atlas Tours", {2009, 3, 5}, "100.00", "-5.00");
        booked(11, "", {2009, 3, 6}, "100.00", "8.00");
        booked(12, "Nobody Tours", {2009, 3, 7}, "100.00", "8.00");
    }
    w_commissions* openReport() {
        auto* w = dynamic_cast<w_commissions*>(rt::open("w_commissions"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static void display(w_commissions* w, const QString& typed) {
        rt::setText(w->em_date(), typed);
        w->cb_display_clicked();
    }
    // A hidden notice counts as no message, whatever text it still holds.
    static QString message(w_commissions* w) {
        return w->st_message()->isHidden() ? QString() : rt::text(w->st_message());
    }
    static QString pdfText(const QString& file) {
        QProcess p;
        // The closing dash sends the text to standard output, where it is read below; -layout
        // keeps columns side by side.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), rt::dataFile(file), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Prints the report shown in `dw` from the print dialog that `w`'s Print opened.
    static QString printFrom(rt::Window* w, rt::DataWindow* dw) {
        w->triggerevent("pb_print", rt::Event::Clicked);
        rt::Window* dialog = rt::WindowRegistry::instance("w_print");
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return {};
        dialog->triggerevent("cb_print", rt::Event::Clicked);
        // The PDF is named after the loaded layout, so a month is read from
        // d_commissions_month.pdf.
        return pdfText(dw->dataobject() + QStringLiteral(".pdf"));
    }
    static long colours(const char* window) {
        long stored = 0;
        // The 0 compared here is the success code; the count itself comes back through stored.
        EXPECT_EQ(sqlca.selectInto("SELECT COUNT(*) FROM color_tb WHERE window_name = ?",
                                   {QString::fromLatin1(window)}, {&stored}),
                  0);
        sqlca.commit();
        return stored;
    }
};
