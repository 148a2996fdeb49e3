/*
 * Runs the two functions that complete the company data at start-up against different states of
 * company_tb: no row, missing values, two rows and an older table layout. A test puts its starting
 * row in and commits it, sets the global name and sign to what the frame's read would have left,
 * and calls openFrame(). It then compares the rows as text, and where needed the globals and the
 * column list. The connection sqlca and the gs_ globals are shared by the tests and the functions
 * they check.
 */
#include "globals/globals.h"
#include "globals/schema/company.h"
#include "tests/support/harness.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// NULL gets a word of its own, so that a missing value can be told from an empty string in the
// compared rows.
QString text(const QVariant& v) {
    return v.isNull() ? QStringLiteral("null") : v.toString();
}

// The company rows as "name|sign|header lines|include tax|version|city".
QStringList companyRows() {
    QStringList rows;
    // Sorting by name fixes the order when there are two rows: "Annex Inn" comes before "Hotel
    // Sunrise".
    auto q = sqlca.query("SELECT company_name, currency_sign, stat_hdr_lines, include_tax, "
                         "version, city FROM company_tb ORDER BY company_name",
                         {});
    // A failed query gives an empty list, which then shows up as a mismatch in the test.
    while (q && q->next()) {
        QStringList values;
        // The limit must match the number of columns in the SELECT above.
        for (int i = 0; i < 6; ++i)
            values << text(q->value(i));
        rows << values.join('|');
    }
    return rows;
}

// Read from the database on each call, in table order, so columns added or dropped by an upgrade
// show up.
QStringList companyColumns() {
    return sqlca.dialect().columns(sqlca.database(), "company_tb");
}

// What the frame does when it opens: the globals as its read of the row left them, then
// the two functions.
void openFrame() {
    // The order matters: the first function creates a missing row with only name and sign, and the
    // second fills in header lines, include tax and version.
    f_set_company_values();
    f_first_action();
}

class Company : public LodvaneTest {};

// The stored row and the values read from it are given separately. A case can thus play a failed
// read, with empty read values beside a complete row.
struct CompanyCase {
    const char* name;
    const char* row; // INSERT of the starting row, or empty
    const char* readName;
    const char* readSign;
    QStringList rows;
    const char* globalName;
    const char* globalSign;
};

// In the second case the empty name becomes the default, '£' and York stay, and the columns left
// out of the INSERT become 0, Yes and 3.5. A stored version is always replaced, as 2.0 is in the
// fourth case. With two rows the globals take the defaults while both rows keep their names and
// signs.
const CompanyCase kCases[] = {
    {"FirstStartCreatesTheRow",
     "",
     "",
     "",
     {"Your Company Name|$|0|Yes|3.5|null"},
     "Your Company Name",
     "$"},
    {"EmptyNameGetsTheDefault",
     "INSERT INTO company_tb (company_name, currency_sign, city) VALUES ('', '£', 'York')",
     "",
     "£",
     {"Your Company Name|£|0|Yes|3.5|York"},
     "Your Company Name",
     "£"},
    {"EmptySignGetsTheDefault",
     "INSERT INTO company_tb (company_name, currency_sign) VALUES ('Hotel Sunrise', NULL)",
     "Hotel Sunrise",
     "",
     {"Hotel Sunrise|$|0|Yes|3.5|null"},
     "Hotel Sunrise",
     "$"},
    {"SettingsAreKeptAndVersionSet",
     "INSERT INTO company_tb (company_name, currency_sign, stat_hdr_lines, include_tax, "
     "version) VALUES ('Hotel Sunrise', '€', 3, 'No', '2.0')",
     "Hotel Sunrise",
     "€",
     {"Hotel Sunrise|€|3|No|3.5|null"},
     "Hotel Sunrise",
     "€"},
    {"EmptyIncludeTaxBecomesYes",
     "INSERT INTO company_tb (company_name, currency_sign, stat_hdr_lines, include_tax) "
     "VALUES ('Hotel Sunrise', '€', 0, '')",
     "Hotel Sunrise",
     "€",
     {"Hotel Sunrise|€|0|Yes|3.5|null"},
     "Hotel Sunrise",
     "€"},
    // The frame could not read the row: its values stay, and the globals take them.
    {"FailedReadKeepsTheStoredRow",
     "INSERT INTO company_tb (company_name, currency_sign, stat_hdr_lines, include_tax, "
     "version) VALUES ('Hotel Sunrise', '€', 2, 'No', '3.5')",
     "",
     "",
     {"Hotel Sunrise|€|2|No|3.5|null"},
     "Hotel Sunrise",
     "€"},
    // Two rows make the frame's read fail: neither row is overwritten with the defaults.
    {"TwoRowsKeepTheirValues",
     "INSERT INTO company_tb (company_name, currency_sign, stat_hdr_lines, include_tax) "
     "VALUES ('Hotel Sunrise', '€', 2, 'No'), ('Annex Inn', '£', NULL, NULL)",
     "",
     "",
     {"Annex Inn|£|0|Yes|3.5|null", "Hotel Sunrise|€|2|No|3.5|null"},
     "Your Company Name",
     "$"},
};

class CompanyDefaults : public LodvaneTest, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(CompanyDefaults, FrameOpening) {
    const CompanyCase& c = GetParam();
    // An empty string means that the table starts without a row, as on a first start.
    if (*c.row) {
        ASSERT_EQ(sqlca.executeImmediate(QString::fromUtf8(c.row)), 0)
            << sqlca.SQLErrText.toStdString();
        // Fixes the starting row, so that the rollback near the end can undo only what openFrame()
        // left uncommitted.
        ASSERT_EQ(sqlca.commit(), 0);
    }
    gs_company_name = QString::fromUtf8(c.readName);
    gs_currency_sign = QString::fromUtf8(c.readSign);
    openFrame();
    EXPECT_EQ(companyRows(), c.rows);
    EXPECT_EQ(gs_company_name, QString::fromUtf8(c.globalName));
    EXPECT_EQ(gs_currency_sign, QString::fromUtf8(c.globalSign));
    // Committed: a rollback changes nothing.
    sqlca.rollback();
    EXPECT_EQ(companyRows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Schema, CompanyDefaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Company, RowOfAFirstStartHoldsOnlyNameAndSignBeforeTheUpgrade) {
    f_set_company_values();
    // Starts at -1, so that the 0 expected below can only come from the query.
    long filled = -1;
    // count(column) skips NULL, so a sum of 0 means that none of these columns holds a value.
    ASSERT_EQ(sqlca.selectInto(
                  "SELECT count(street_address) + count(city) + count(country) + "
                  "count(postal_code) + count(phone) + count(fax) + count(email) + "
                  "count(taxnumber) + count(taxname) + count(tax_percentage) + "
                  "count(checkin_time) + count(checkout_time) + count(stat_hdr_lines) + "
                  "count(include_tax) + count(version) + count(welcome_flag) FROM company_tb",
                  {}, {&filled}),
              0);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(companyRows(), QStringList({"Your Company Name|$|null|null|null|null"}));
}

TEST_F(Company, OpeningTheFrameAgainChangesNothing) {
    gs_company_name = "Hotel Sunrise";
    ASSERT_EQ(sqlca.execute("INSERT INTO company_tb (company_name, currency_sign, include_tax) "
                            "VALUES (?, ?, ?)",
                            {"Hotel Sunrise", "€", "No"}),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    openFrame();
    // Taken after the first opening, which has already filled in 0 and 3.5. The three rounds below
    // are compared with that finished state.
    const QStringList rows = companyRows();
    const QStringList columns = companyColumns();
    for (int i = 0; i < 3; ++i) {
        // Each round sets the globals again, as the frame's read of the row would.
        gs_company_name = "Hotel Sunrise";
        gs_currency_sign = "€";
        openFrame();
    }
    EXPECT_EQ(companyRows(), rows);
    EXPECT_EQ(companyColumns(), columns);
    EXPECT_EQ(rows, QStringList({"Hotel Sunrise|€|0|No|3.5|null"}));
    EXPECT_TRUE(messages.shown().empty());
}

// An older company table: without the three columns, with statement_header_lines.
struct OldLayoutCase {
    const char* name;
    rt::Value headerLines;
    const char* row;
};

class OlderCompanyTable : public LodvaneTest,
                          public ::testing::WithParamInterface<OldLayoutCase> {};

TEST_P(OlderCompanyTable, IsUpgradedKeepingItsHeaderLines) {
    // Replaces the current table with the old layout before anything is opened.
    ASSERT_EQ(sqlca.executeImmediate("DROP TABLE company_tb"), 0);
    ASSERT_EQ(sqlca.executeImmediate(
                  "CREATE TABLE company_tb (company_name varchar(35) NOT NULL PRIMARY KEY, "
                  "currency_sign varchar(1), city varchar(35), statement_header_lines integer, "
                  "welcome_flag varchar(5))"),
              0);
    // The header lines are bound as a value, so the case with an empty rt::Value() stores NULL in
    // the old column.
    ASSERT_EQ(sqlca.execute("INSERT INTO company_tb (company_name, currency_sign, "
                            "statement_header_lines, welcome_flag) VALUES (?, ?, ?, ?)",
                            {"Hotel Sunrise", "€", GetParam().headerLines, "OFF"}),
              0);
    ASSERT_EQ(sqlca.commit(), 0);

    gs_company_name = "Hotel Sunrise";
    gs_currency_sign = "€";
    openFrame();
    // statement_header_lines is gone and the three new columns stand at the end. The number has
    // moved into stat_hdr_lines, where 4 stays 4 and NULL becomes 0.
    EXPECT_EQ(companyColumns(),
              QStringList({"company_name", "currency_sign", "city", "welcome_flag",
                           "stat_hdr_lines", "include_tax", "version"}));
    EXPECT_EQ(companyRows(), QStringList({GetParam().row}));

    // The next opening finds the current layout and leaves it as it is.
    openFrame();
    EXPECT_EQ(companyColumns().size(), 7);
    EXPECT_EQ(companyRows(), QStringList({GetParam().row}));
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Schema, OlderCompanyTable,
                         ::testing::Values(OldLayoutCase{"HeaderLinesCarriedOver", 4,
                                                         "Hotel Sunrise|€|4|Yes|3.5|null"},
                                           OldLayoutCase{"NoHeaderLinesBecomeZero", rt::Value(),
                                                         "Hotel Sunrise|€|0|Yes|3.5|null"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
