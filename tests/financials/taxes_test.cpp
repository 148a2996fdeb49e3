/*
 * Tests the taxes report window against four seeded stays, three leaving in 2009 and one in 2026.
 * A period typed as month/year, with month 00 for the whole year, goes through the window's own
 * Display handler, and the tests then read back the data window, the message label and the period
 * fields. Computed fields are compared as exact decimal text, so a change to the seed amounts
 * changes the expected totals too.
 */
#include "financials/w_taxes.h"
#include "runtime/dwui/monthyear.h"
#include "tests/financials/financialstest.h"

namespace {

class Taxes : public FinancialsTest {
protected:
    // Returns a value, so it can't use a fatal ASSERT; on a failed open or cast the caller gets
    // null.
    w_taxes* openTaxes() {
        auto* w = dynamic_cast<w_taxes*>(rt::open("w_taxes"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Uses isHidden() because isVisible() is false for any child of a window not yet shown. A
    // hidden label and an empty one both give "".
    static QString message(w_taxes* w) {
        return w->st_message()->isHidden() ? QString() : rt::text(w->st_message());
    }
    static void display(w_taxes* w, const QString& typed) {
        rt::setText(w->em_date(), typed);
        w->cb_display_clicked();
    }
    // The stay must exist before the UPDATE can set its two taxes.
    static void taxed(long number, QDate departure, const char* roomTax, const char* chargesTax) {
        addStay(number, departure, "100.00", "20.00", "", 100 + number);
        exec(QStringLiteral("UPDATE reservations_tb SET tax_amount = ?, charges_tax_amount = ? "
                            "WHERE reservation_number = ?"),
             {rt::Decimal::fromString(QString::fromLatin1(roomTax)),
              rt::Decimal::fromString(QString::fromLatin1(chargesTax)), number});
    }
    // March 2009 holds stays 1 and 2, with taxes 9.50 + 4.50 = 14.00; July adds 7.00, making 21.00
    // for 2009.
    static void seed() {
        taxed(1, {2009, 3, 9}, "8.00", "1.50");
        taxed(2, {2009, 3, 2}, "4.00", "0.50");
        taxed(3, {2009, 7, 1}, "6.00", "1.00");
        taxed(4, {2026, 12, 3}, "5.00", "0.00");
    }
};

TEST_F(Taxes, AMonthIsTheYearFilteredDownToIt) {
    seed();
    auto* w = openTaxes();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_datawindow()->definition().name, "d_taxes_year");
    EXPECT_EQ(w->ii_month, 0);
    EXPECT_EQ(w->ii_year, 2026);
    display(w, "03/2009");
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->definition().name, "d_taxes_month");
    ASSERT_EQ(dw->rowcount(), 2);
    // The one filtered row is the July stay. The 2026 stay isn't counted, so the year is narrowed
    // before the month filter applies.
    EXPECT_EQ(dw->filteredcount(), 1);
    EXPECT_EQ(dw->describe("datawindow.table.filter"), "month(departure_date) = 3");
    EXPECT_EQ(dw->evaluateField("period_c", 1).toString(), "3/2009");
    // Stay 2 leaves on March 2 and stay 1 on March 9, so rows follow departure rather than number.
    EXPECT_EQ(dw->getitemnumber(1, w_taxes::kReservationNumber).toLongLong(), 2);
    EXPECT_EQ(dw->evaluateField("total_room_rent", 1).toDecimal().toString(), "200.00");
    EXPECT_EQ(dw->evaluateField("month_total_total_taxes_c", 1).toDecimal().toString(), "14.00");
    // Total Income is rent and charges.
    EXPECT_EQ(dw->evaluateField("month_total_total_income_c", 1).toDecimal().toString(), "240.00");
    EXPECT_EQ(message(w), "");
    // Back to the whole year: every row of 2009, with a final total.
    display(w, "00/2009");
    EXPECT_EQ(dw->definition().name, "d_taxes_year");
    EXPECT_EQ(dw->rowcount(), 3);
    EXPECT_EQ(dw->evaluateField("final_total_total_taxes_c", 1).toDecimal().toString(), "21.00");
}

// `name` becomes the test's suffix, so it must be unique and hold no spaces.
struct EmptyCase {
    const char* name;
    const char* typed;
    const char* text;
};

class TaxesEmpty : public Taxes, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(TaxesEmpty, SaysWhatIsMissing) {
    seed();
    auto* w = openTaxes();
    display(w, QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
    EXPECT_EQ(message(w), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, TaxesEmpty,
    ::testing::Values(EmptyCase{"AMonthOfAFullYear", "05/2009", "There are no Taxes for May 2009"},
                      EmptyCase{"AMonthOfAnEmptyYear", "03/2010",
                                "There are no Taxes for March 2010"},
                      EmptyCase{"AnEmptyYear", "00/2010", "There are no Taxes for 2010"}),
    [](const ::testing::TestParamInfo<EmptyCase>& i) { return std::string(i.param.name); });

TEST_F(Taxes, RefusedPeriodsKeepTheReport) {
    seed();
    auto* w = openTaxes();
    // Expected before the call because the message comes up during it.
    messages.expect("DATE ERROR");
    display(w, "13/2009");
    messages.expect("DATE ERROR");
    display(w, "05/1999");
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.log().size(), 2);
    EXPECT_EQ(messages.log()[0], "DATE ERROR: Month is incorrect");
    EXPECT_EQ(messages.log()[1], "DATE ERROR: Years begin at 2000");
    // The row is still the 2026 stay from opening, while the period fields below hold the last
    // refused entry, not the period on show.
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 1);
    EXPECT_EQ(w->ii_month, 5);
    EXPECT_EQ(w->ii_year, 1999);
}

TEST_F(Taxes, TheZoomGroupNeverShowsAndTheHubIsGivenBack) {
    rt::Window* hub = rt::open("w_financials");
    auto* w = openTaxes();
    // Without this the isVisible() checks on the zoom group would pass for any control.
    w->show();
    for (const char* zoom : {"pb_less", "pb_more", "em_zoom", "st_1", "st_2", "r_1"})
        EXPECT_FALSE(w->control(zoom)->isVisible()) << zoom;
    EXPECT_TRUE(w->control("cb_display")->isVisible());
    EXPECT_EQ(rt::backColor(w), rt::RGB(168, 168, 255));
    // The four buttons stand side by side.
    EXPECT_LE(w->control("pb_print")->geometry().right(), w->control("pb_export")->x());
    EXPECT_FALSE(hub->isEnabled());
    pressKeys(w, {rt::keyLetter('X')});
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_taxes"), nullptr);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_financials");
}

TEST_F(Taxes, LeftFromTheYearShowsDecemberBefore) {
    seed();
    auto* w = openTaxes();
    display(w, "00/2010");
    pressKeys(w, {rt::KeyLeftArrow});
    EXPECT_EQ(w->ii_month, 12);
    EXPECT_EQ(w->ii_year, 2009);
    EXPECT_EQ(message(w), "There are no Taxes for December 2009");
    // Three steps from December 2009 reach March 2010, so stepping right goes straight to January
    // and doesn't stop at the whole year.
    pressKeys(w, {rt::KeyRightArrow});
    pressKeys(w, {rt::KeyRightArrow});
    pressKeys(w, {rt::KeyRightArrow});
    EXPECT_EQ(w->ii_month, 3);
    EXPECT_EQ(w->ii_year, 2010);
}

} // namespace
