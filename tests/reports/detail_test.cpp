/*
 * Opens the reservation detail pop-up on two stored bookings and checks the text, colours and
 * focus order it shows. The response hook runs while openWithParm has the pop-up open, so a test
 * copies what it needs inside the hook and asserts on the copy afterwards. Booking 5 carries the
 * awkward values and booking 6 the plain ones, while 99 stands for a number with no row.
 */
#include "reports/guest_reports/w_reservations_detail2.h"
#include "runtime/dwui/reportpage.h"
#include "tests/reports/guestreportstest.h"

#include <QTest>

namespace {

// The pop-up, opened as the reports open it, looked at while it is open.
class Detail : public GuestReportsTest {
protected:
    void SetUp() override {
        GuestReportsTest::SetUp();
        exec("INSERT INTO reservations_tb (reservation_number, guest_name, arrival_date, "
             "departure_date, balance_due, room_rate, confirmed, subtract_deposit, "
             "agent_name, discount_code) VALUES (5, 'Smith, Ann', ?, ?, ?, ?, ?, ?, ?, ?)",
             {QDate(2026, 3, 10), QDate(2026, 3, 14), rt::Decimal(-25),
              rt::Decimal::fromString("1234.5"), QStringLiteral("No"), QStringLiteral(""),
              QStringLiteral("Unlisted Agent"), QStringLiteral("ZZ")});
        exec("INSERT INTO reservations_tb (reservation_number, guest_name, confirmed, "
             "subtract_deposit) VALUES (6, 'Jones, Bo', 'Yes', 'No')");
    }
    // The items drawn for the one row, by object name.
    std::map<QString, rt::DrawItem> shown(double number) {
        // Filled by the hook before openWithParm returns. The hook keeps a reference to this local
        // map, so no response window may be opened after shown() returns until the hook is
        // replaced or cleared.
        std::map<QString, rt::DrawItem> items;
        rt::WindowRegistry::setResponseHook([&items](rt::Window* w) {
            auto* popup = dynamic_cast<w_reservations_detail2*>(w);
            ASSERT_NE(popup, nullptr);
            popup->resize(1200, 900);
            for (const rt::DrawItem& item : popup->dw_datawindow()->shownPage().items)
                items[item.name] = item;
            rt::close(w);
        });
        rt::openWithParm("w_reservations_detail2", rt::Parm(number));
        return items;
    }
};

TEST_F(Detail, ShowsTheStayAndTheMoneyAsFormatted) {
    // The fraction is dropped and not rounded: 5.7 must find booking 5, where rounding would find
    // booking 6.
    auto items = shown(5.7);
    // A failed ASSERT in the hook only leaves the lambda, and items[...] would then quietly create
    // blank entries, so an empty map stops the test here.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items["reservation_number"].text, "5");
    EXPECT_EQ(items["number_of_days"].text, "4");
    EXPECT_EQ(items["balance_due"].text, "(25.00)");
    EXPECT_EQ(items["balance_due"].colour, QColor(255, 0, 0));
    EXPECT_EQ(items["room_rate"].text, "1,234.50");
    EXPECT_EQ(items["room_rate"].colour, QColor(0, 0, 0));
    // Values the drop-downs do not list still show as stored.
    EXPECT_EQ(items["agent_name"].text, "Unlisted Agent");
    EXPECT_EQ(items["discount_code"].text, "ZZ");
    EXPECT_EQ(gs_current_window, "w_reservations_detail2");
}

struct ColourCase {
    const char* name;
    double reservation;
    QColor confirmed, subtract, hint;
};

class DetailColours : public Detail, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(DetailColours, MarkUnconfirmedAndSubtractedDepositsRed) {
    auto items = shown(GetParam().reservation);
    // An empty subtract_deposit is marked red just as an unconfirmed booking is; only row 6, with
    // 'Yes' and 'No', stays black.
    EXPECT_EQ(items["confirmed"].colour, GetParam().confirmed);
    EXPECT_EQ(items["subtract_deposit"].colour, GetParam().subtract);
    EXPECT_EQ(items["zero_deposit_t"].background, GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DetailColours,
    ::testing::Values(ColourCase{"NotConfirmedEmptySubtract", 5, QColor(255, 0, 0),
                                 QColor(255, 0, 0), QColor(255, 0, 0)},
                      ColourCase{"ConfirmedNotSubtracted", 6, QColor(0, 0, 0), QColor(0, 0, 0),
                                 QColor(0, 0, 196)}),
    [](const ::testing::TestParamInfo<ColourCase>& i) { return std::string(i.param.name); });

TEST_F(Detail, NothingTakesTheFocusAndADoubleClickCloses) {
    bool closed = false;
    rt::WindowRegistry::setResponseHook([&closed](rt::Window* w) {
        auto* popup = dynamic_cast<w_reservations_detail2*>(w);
        ASSERT_NE(popup, nullptr);
        for (const rt::ColumnDef& c : popup->dw_datawindow()->definition().columns)
            EXPECT_EQ(c.tabOrder, 0) << c.name.toStdString();
        popup->show();
        QWidget* view = popup->dw_datawindow()->viewport();
        QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(5, 5));
        // Read inside the hook, since after openWithParm returns the pop-up would be gone however
        // it was closed.
        closed = rt::WindowRegistry::instance("w_reservations_detail2") == nullptr;
    });
    rt::openWithParm("w_reservations_detail2", rt::Parm(5));
    EXPECT_TRUE(closed);
}

TEST_F(Detail, ANumberNotOnFileShowsAnEmptyFormWithoutAMessage) {
    auto items = shown(99);
    // Uses count() because items["guest_name"] would insert the very entry whose absence is being
    // checked.
    EXPECT_EQ(items.count("guest_name"), 0u);
    EXPECT_TRUE(messages.log().isEmpty());
}

} // namespace
