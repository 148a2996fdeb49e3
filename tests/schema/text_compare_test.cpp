// Texts compare without regard to case on both databases, in every operator the
// program's statements use.
#include "globals/globals.h"
#include "tests/support/harness.h"

namespace {

struct CompareCase {
    const char* name;
    const char* select; // one text column
    QStringList rows;
};

class TextCompare : public LodvaneTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(TextCompare, GivesTheSameRowsOnBothDatabases) {
    ASSERT_EQ(sqlca.execute("INSERT INTO reservations_tb (reservation_number, guest_name) VALUES "
                            "(1, 'Smith'), (2, 'a'), (3, 'B'), (4, 'c'), (5, 'SMITH')"),
              0);
    QStringList rows;
    ASSERT_EQ(sqlca.selectRows(QString::fromLatin1(GetParam().select), {},
                               [&rows](std::vector<rt::Value>& v) { rows << v[0].toString(); }),
              0)
        << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(rows, GetParam().rows);
}

const CompareCase compareCases[] = {
    {"Equals",
     "SELECT guest_name FROM reservations_tb WHERE guest_name = 'smith' ORDER BY "
     "reservation_number",
     {"Smith", "SMITH"}},
    {"OrdersLettersAlphabetically",
     "SELECT guest_name FROM reservations_tb WHERE reservation_number BETWEEN 2 AND 4 "
     "ORDER BY guest_name",
     {"a", "B", "c"}},
    {"LessThan", "SELECT guest_name FROM reservations_tb WHERE guest_name < 'b' ", {"a"}},
    {"Like",
     "SELECT guest_name FROM reservations_tb WHERE guest_name LIKE 'sm%' "
     "ORDER BY reservation_number",
     {"Smith", "SMITH"}},
    {"GroupBy",
     "SELECT count(*) FROM reservations_tb GROUP BY guest_name ORDER BY 1 DESC",
     {"2", "1", "1", "1"}},
    {"Distinct", "SELECT count(DISTINCT guest_name) FROM reservations_tb", {"4"}},
    {"BoundValue",
     "SELECT guest_name FROM reservations_tb WHERE guest_name IN ('A', 'C') "
     "ORDER BY guest_name",
     {"a", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Schema, TextCompare, ::testing::ValuesIn(compareCases),
                         [](const auto& info) { return std::string(info.param.name); });

using TextBinding = LodvaneTest;

TEST_F(TextBinding, ABoundTextComparesWithoutRegardToCase) {
    ASSERT_EQ(sqlca.execute("INSERT INTO agents_tb (name) VALUES (?)", {"O'Brien Travel"}), 0);
    long n = 0;
    ASSERT_EQ(
        sqlca.selectInto("SELECT count(*) FROM agents_tb WHERE name = ?", {"o'brien TRAVEL"}, {&n}),
        0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM agents_tb WHERE name LIKE ?", {"o'b%"}, {&n}),
              0);
    EXPECT_EQ(n, 1);
}

} // namespace
