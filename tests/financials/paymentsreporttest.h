/*
 * Gives the payments report tests a fixture that stores payments, opens the report over its hub,
 * drives the three period fields and reads the window back as plain strings. The readers return
 * text even when something is absent, so a failed comparison shows what the window held. Tests
 * call openReport() first, then display(), then the readers.
 */
#pragma once

#include "financials/w_payments_report.h"
#include "tests/financials/financialstest.h"

// The payments report opened from the financial reports hub.
class PaymentsReportTest : public FinancialsTest {
protected:
    // The report lists payments, whether or not their reservation is still stored.
    void SetUp() override {
        FinancialsTest::SetUp();
        withoutReservationReferences();
    }
    // Stores one payment, always with the status PAID. The amount is passed as text and turned
    // into a Decimal, so cents stay exact and a negative amount can stand for a refund.
    static void addPayment(long reservation, long number, QDate day, const char* amount,
                           const char* method = "Cash") {
        exec(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                            "payment_date, payment_method, payment_amount, status) "
                            "VALUES (?, ?, ?, ?, ?, 'PAID')"),
             {reservation, number, day, QString::fromLatin1(method),
              rt::Value(rt::Decimal::fromString(QString::fromLatin1(amount)))});
    }
    // Opens the hub before the report, so that the report finds a hub to disable. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value; the result is null
    // if the report did not open or is of another type.
    w_payments_report* openReport() {
        hub = rt::open("w_financials");
        EXPECT_NE(hub, nullptr);
        auto* w = dynamic_cast<w_payments_report*>(rt::open("w_payments_report"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Sets all three fields each time, so nothing from an earlier period is left behind.
    static void type(w_payments_report* w, const char* year, const char* month, const char* day) {
        rt::setText(w->control("em_year"), QString::fromLatin1(year));
        rt::setText(w->control("em_month"), QString::fromLatin1(month));
        rt::setText(w->control("em_day"), QString::fromLatin1(day));
    }
    static void display(w_payments_report* w, const char* year, const char* month,
                        const char* day) {
        type(w, year, month, day);
        w->triggerevent("cb_display", rt::Event::Clicked);
    }
    // The three fields as "year month day".
    static QString fields(w_payments_report* w) {
        return rt::text(w->control("em_year")) + QLatin1Char(' ') +
               rt::text(w->control("em_month")) + QLatin1Char(' ') + rt::text(w->control("em_day"));
    }
    static QString message(w_payments_report* w) {
        QWidget* m = w->control("st_message");
        // isVisibleTo() tells whether the text would show along with its window, so it also works
        // when the window itself is not on screen. A hidden message counts as empty.
        return m->isVisibleTo(w) ? rt::text(m) : QString();
    }
    static QStringList column(w_payments_report* w, const char* name) {
        QStringList out;
        // Rows are numbered from 1 up to and including rowcount().
        for (long r = 1; r <= w->dw_datawindow()->rowcount(); ++r)
            out << w->dw_datawindow()->getitemstring(r, QString::fromLatin1(name));
        return out;
    }
    static QString dataObject(w_payments_report* w) {
        return w->dw_datawindow()->definition().name;
    }
    // A computed field's value on the first row, as the report shows it.
    static QString computed(w_payments_report* w, const char* name) {
        rt::DataWindow* dw = w->dw_datawindow();
        // Looks up the expression by field name and evaluates it on row 1. An unknown name gives
        // "(no period_c)" or the like, which then appears in the test's failure.
        for (const rt::ComputeDef& c : dw->definition().computes)
            if (c.name == QLatin1String(name))
                return dw->describe(QStringLiteral("evaluate(\"") + c.expression +
                                    QStringLiteral("\", 1)"));
        return QStringLiteral("(no %1)").arg(QLatin1String(name));
    }
    // The field that setFocus was last called on.
    static QString focusedField(w_payments_report* w) {
        // The window's focusWidget() remembers its focused child even while the window is not
        // active. Focus on any other control gives an empty string.
        for (const char* name : {"em_year", "em_month", "em_day"})
            if (w->focusWidget() == w->control(name))
                return QString::fromLatin1(name);
        return QString();
    }
    // Set by openReport(), or by a test that opens the hub itself; null until then.
    rt::Window* hub = nullptr;
};
