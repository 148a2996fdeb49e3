// The rate rows' key checks and the missing-row step find a room's row through an index,
// whatever the room holds: counted in the database's own steps per row written, which do
// not depend on the machine's speed.
#include "functions/rate_table.h"

#include "globals/globals.h"
#include "hotel_test.h"

#include <QSqlDriver>
#include <functional>
#include <sqlite3.h>

namespace {

struct Work {
    const char* name;
    std::function<void()> run;
    long written; // rate rows inserted or changed
};

class RateRowLookup : public HotelTest, public ::testing::WithParamInterface<Work> {
protected:
    void SetUp() override {
        if (testdb::onPostgres())
            GTEST_SKIP() << "the embedded database's own steps";
        HotelTest::SetUp();
    }
    // The virtual machine's steps of every statement `work` runs.
    static qint64 steps(const std::function<void()>& work) {
        const QVariant h = sqlca.database().driver()->handle();
        sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
        qint64 total = 0;
        sqlite3_trace_v2(
            handle, SQLITE_TRACE_PROFILE,
            [](unsigned, void* sum, void* statement, void*) {
                *static_cast<qint64*>(sum) += sqlite3_stmt_status(
                    static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 0);
                return 0;
            },
            &total);
        work();
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        return total;
    }
};

// A room of 640 rate rows: 10 rate names, 4 occupancies, 16 seasons.
TEST_P(RateRowLookup, TakesAFewStepsPerRowWhateverTheRoomHolds) {
    addRoom(1);
    for (int i = 1; i <= 10; ++i)
        run("INSERT INTO rate_type_tb (rate_type) VALUES (?)", {QStringLiteral("Rate %1").arg(i)});
    for (int i = 1; i <= 4; ++i)
        run("INSERT INTO occupancy_tb (occupancy_type) VALUES (?)",
            {QStringLiteral("Occupancy %1").arg(i)});
    for (int i = 1; i <= 16; ++i)
        run("INSERT INTO season_tb (season_name) VALUES (?)", {QStringLiteral("Season %1").arg(i)});
    f_populate_rate_table(0);
    ASSERT_EQ(count("room_rate_tb"), 640);
    const Work& w = GetParam();
    const qint64 taken = steps(w.run);
    EXPECT_TRUE(messages.shown().empty());
    // A look through the room's rows takes several steps for each of its 640.
    EXPECT_LT(taken / w.written, 400) << taken << " steps";
}

const Work works[] = {
    {"AddingARateName",
     [] {
         sqlca.execute("INSERT INTO rate_type_tb (rate_type) VALUES ('Rate 11')");
         f_add_rate_category("rate_type", "Rate 11");
     },
     64},
    {"ResettingTheRates", [] { f_populate_rate_table(0); }, 640},
    {"RenamingASeason",
     [] {
         // As Rate Parameters renames it: the list first, then its rate rows.
         sqlca.execute("UPDATE season_tb SET season_name = 'Winter' WHERE season_name = "
                       "'Season 3'");
         sqlca.execute("UPDATE room_rate_tb SET season_name = 'Winter' WHERE season_name = "
                       "'Season 3'");
         sqlca.commit();
     },
     40},
};

INSTANTIATE_TEST_SUITE_P(Functions, RateRowLookup, ::testing::ValuesIn(works),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
