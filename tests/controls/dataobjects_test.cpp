/*
 * Checks data object definitions looked up by name, without opening a window. A parameterized
 * suite compares a column's position, edit limit and edit mask with a table of expected values, so
 * a column moved without its constant fails under its own name. A separate test collects the key
 * and updatable columns of the room rate grid from their flags.
 */
#include "controls/d_discounts.h"
#include "controls/d_service.h"
#include "controls/rate_dataobjects.h"
#include "controls/room_dataobjects.h"
#include "runtime/dw/dataobjects.h"
#include "tests/controls/controlstest.h"

namespace {

struct ColumnCase {
    const char* dataobject;
    const char* column;
    int number; // the constant the windows use
    int limit;  // characters the edit takes; 0 for numbers
    const char* mask;
};

class SetupDataObjects : public ::testing::TestWithParam<ColumnCase> {};

// The two ASSERTs stop the test before an unknown data object or column is dereferenced; the
// EXPECTs let position, limit and mask all be reported in one run.
TEST_P(SetupDataObjects, ColumnsStandWhereTheWindowsReadThemAndStopLongNames) {
    const ColumnCase& c = GetParam();
    const auto d = rt::DataObjects::find(QString::fromUtf8(c.dataobject));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->columnNumber(QString::fromUtf8(c.column)), c.number);
    const rt::ColumnDef* column = d->findColumn(QString::fromUtf8(c.column));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->edit.limit, c.limit);
    EXPECT_EQ(column->edit.mask, QString::fromUtf8(c.mask));
}

// The test name joins data object and column because test names must be unique and a column name
// may recur: season_name gives d_season_name_season_name and d_quick_rates_season_name.
INSTANTIATE_TEST_SUITE_P(
    Columns, SetupDataObjects,
    ::testing::Values(
        ColumnCase{"d_discounts", "discount_code", Discounts::discount_code, 10, "XXXXXXXXXX"},
        ColumnCase{"d_discounts", "discount_name", Discounts::discount_name, 35,
                   "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        ColumnCase{"d_discounts", "discount_percentage", Discounts::discount_percentage, 0,
                   "##,###.00"},
        ColumnCase{"d_discounts", "discount_amount", Discounts::discount_amount, 0, ""},
        ColumnCase{"d_credit_card", "credit_card_name", 1, 35, ""},
        ColumnCase{"d_service", "service_type", Service::service_type, 25, ""},
        ColumnCase{"d_service", "service_fee", Service::service_fee, 0, ""},
        ColumnCase{"d_service", "tax_percentage", Service::tax_percentage, 0, ""},
        ColumnCase{"d_rate_type", "rate_type", 1, 35, ""},
        ColumnCase{"d_occupancy_type", "occupancy_type", 1, 35, ""},
        ColumnCase{"d_season_name", "season_name", 1, 35, ""},
        ColumnCase{"d_quick_rates", "season_name", QuickRates::season_name, 35, ""},
        ColumnCase{"d_quick_rates", "room_rate", QuickRates::room_rate, 0, "###,###.00"},
        ColumnCase{"d_room_rates", "room_rate_tb_room_number", RoomRates::room_number, 0, ""},
        ColumnCase{"d_room_rates", "room_rate_tb_season_name", RoomRates::season_name, 35, ""},
        ColumnCase{"d_room_rates", "room_rate_tb_room_rate", RoomRates::room_rate, 0, ""},
        ColumnCase{"d_rooms_detail", "location", RoomsDetail::location, 35, ""},
        ColumnCase{"d_rooms_detail", "number_of_single_beds", RoomsDetail::number_of_single_beds, 0,
                   ""},
        ColumnCase{"d_rooms_detail", "number_of_kingsize_beds",
                   RoomsDetail::number_of_kingsize_beds, 0, ""}),
    [](const auto& info) { return std::string(info.param.dataobject) + "_" + info.param.column; });

// Key and updatable are separate flags: the four keys only locate the row, and room_rate alone is
// written.
TEST(SetupDataObjectsWriting, TheRateGridWritesOnlyTheRateByItsFourKeys) {
    const auto d = rt::DataObjects::find(QStringLiteral("d_room_rates"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->updateTable, "room_rate_tb");
    QStringList keys, written;
    for (const rt::ColumnDef& c : d->columns) {
        if (c.isKey)
            keys << c.dbName;
        if (c.isUpdatable)
            written << c.dbName;
    }
    // The lists compare in order, so the keys must also stand in this sequence among the
    // definition's columns.
    EXPECT_EQ(keys, (QStringList{"room_number", "rate_type", "occupancy_type", "season_name"}));
    EXPECT_EQ(written, QStringList{"room_rate"});
}

} // namespace
