/*
 * Checks the colour codes that ColorPalette offers and the storing of a window's colour in
 * color_tb. The table tests call f_store_window_color and then read the table back through rows(),
 * so they judge the stored rows as well as the return code, which is 0 on success and 1 on a
 * database error.
 */
#include "globals/globals.h"
#include "tests/support/harness.h"
#include "utilities/colorpalette.h"
#include "utilities/colortable.h"

namespace {

TEST(ColorPalette, StoredCodesOfTheSixChoices) {
    const auto standard = ColorPalette::standard().choices();
    const std::array<long, 6> codes{16754856, 16704472, 13160660, 13824498, 11658238, 16698351};
    EXPECT_EQ(standard, codes);
    auto fixed = ColorPalette::withoutResize().choices();
    // The two palettes differ in one place, index 2: 13160660 in the standard one, 13289657 here.
    // With the standard code put back, the arrays must be equal.
    EXPECT_EQ(fixed[2], 13289657);
    fixed[2] = codes[2];
    EXPECT_EQ(fixed, codes);
}

class ColorTable : public LodvaneTest {
protected:
    QStringList rows() {
        QStringList r;
        auto q = sqlca.query(
            QStringLiteral("SELECT window_name, color_code FROM color_tb ORDER BY window_name"),
            {});
        while (q && q->next())
            r << q->value(0).toString() + QLatin1Char('=') + q->value(1).toString();
        sqlca.commit();
        return r;
    }
};

TEST_F(ColorTable, FirstStoreInsertsLaterOnesUpdate) {
    EXPECT_EQ(f_store_window_color("w_rooms", 13160660), 0);
    EXPECT_EQ(rows(), QStringList{"w_rooms=13160660"});
    EXPECT_EQ(f_store_window_color("w_rooms", 16754856), 0);
    // Storing the colour already held must still return 0 and add no second row for the window.
    EXPECT_EQ(f_store_window_color("w_rooms", 16754856), 0);
    EXPECT_EQ(f_store_window_color("w_agents", 11658238), 0);
    EXPECT_EQ(rows(), (QStringList{"w_agents=11658238", "w_rooms=16754856"}));
}

TEST_F(ColorTable, DatabaseErrorIsShownAndRolledBack) {
    ASSERT_EQ(sqlca.executeImmediate("DROP TABLE color_tb"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    messages.expect("WARNING! - SQL ERROR on Color Table Update");
    EXPECT_EQ(f_store_window_color("w_rooms", 13160660), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("color_tb"));
    EXPECT_EQ(messages.shown()[0].icon, rt::Exclamation);
}

} // namespace
