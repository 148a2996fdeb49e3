/*
 * Checks the rules by which a typed name, number or date finds a row in a list. The search
 * functions get a row count and a RowReader, a function from a row number to a value, so plain
 * vectors can take the place of a window's rows. Rows count from 1, 0 means nothing found, and the
 * first fitting row in list order wins. Number and date entries are first turned into values by
 * f_search_number_entry and f_search_date_piece, and what those give for unreadable text must find
 * no row.
 */
#include "utilities/search_rules.h"

#include "runtime/textfold.h"
#include "tests/support/harness.h"

#include <vector>

namespace {

// Holds a reference to the vector, which must therefore outlive the reader. Row 1 is element 0;
// at() throws for a row outside the list, so a search that reads too far fails its test.
RowReader reader(const std::vector<rt::Value>& values) {
    return [&values](long row) {
        return values.at(size_t(row - 1));
    };
}

struct NameCase {
    const char* name;
    const char* typed;
    long row;
};

class NameSearch : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameSearch, FindsTheLongestMatchingBeginning) {
    const std::vector<rt::Value> names{"Smithson", "Smith", "Jones", rt::Value(), "O'Brien"};
    const NameCase& c = GetParam();
    EXPECT_EQ(f_search_name_row(long(names.size()), reader(names), QString::fromUtf8(c.typed)),
              c.row);
}

// The length compared includes the blanks typed, while the text compared is trimmed. So "smith "
// compares 6 characters: "Smiths" from row 1 differs from "smith", but the whole name "Smith" in
// row 2 equals it. Without the blank, 5 characters are compared and row 1 fits already. "smithy"
// fits nothing at 6 characters and falls back to 5, again row 1.
INSTANTIATE_TEST_SUITE_P(
    Names, NameSearch,
    ::testing::Values(NameCase{"smith_lower", "smith", 1}, NameCase{"smith_upper", "SMITH", 1},
                      NameCase{"smithy_falls_back_to_smith", "smithy", 1},
                      NameCase{"sx_falls_back_to_s", "sx", 1},
                      NameCase{"trailing_blank_needs_whole_name", "smith ", 2},
                      NameCase{"leading_blank_counts_too", " smith", 2}, NameCase{"jones", "jo", 3},
                      NameCase{"not_on_file", "x", 0}, NameCase{"apostrophe_whole", "O'Brien", 5},
                      NameCase{"apostrophe_prefix", "o'b", 5},
                      NameCase{"apostrophe_then_miss", "O'Bz", 5},
                      NameCase{"quote_cannot_change_the_test", "x' or '1'='1", 0},
                      NameCase{"blank", "   ", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NameSearch, TheFirstRowInListOrderWins) {
    const std::vector<rt::Value> names{"Jones", "Smith", "Smithson"};
    EXPECT_EQ(f_search_name_row(3, reader(names), "smith"), 2);
    // The count passed in sets the limit, not the reader: with 0 rows nothing is found, although
    // the reader could supply some.
    EXPECT_EQ(f_search_name_row(0, reader(names), "smith"), 0);
}

// The search's rule as it reads: each try one character shorter, each over the list.
long searchByTries(const std::vector<rt::Value>& names, const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // Length is the outer loop, so a longer match further down the list beats a shorter one nearer
    // the top. It starts from the typed size, blanks included; left() gives the whole text when
    // that is shorter than n.
    for (qsizetype n = typed.size(); n > 0; --n)
        for (size_t row = 0; row < names.size(); ++row)
            if (!names[row].isNull() && rt::sameText(QStringView(names[row].toString()).left(n),
                                                     QStringView(trimmed).left(n)))
                return long(row + 1);
    return 0;
}

// However long the typed name, each row is read once, and the row found is the one the
// tries one character shorter at a time would find.
TEST(NameSearch, OnePassFindsWhatShorterTriesWould) {
    std::vector<rt::Value> names{rt::Value()};
    // The letters come in both cases, accented ones too, so that equal text in different case
    // turns up often; the blank and the comma test trimming and punctuation.
    const QString letters = QString::fromUtf8("aAbBéÉ ,");
    // A fixed seed gives the same names and entries on each run, so a failure can be repeated.
    quint64 s = 20261216;
    const auto next = [&s] {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 31 bits, so the int is never negative and the remainders taken from it
        // are valid lengths and indexes.
        return int(s >> 33);
    };
    const auto text = [&](int most) {
        QString t;
        // The length runs from 0 to most - 1, so empty names and empty entries occur as well.
        for (int n = next() % most; n > 0; --n)
            t += letters[next() % letters.size()];
        return t;
    };
    while (names.size() < 300)
        names.push_back(text(9));
    long reads = 0;
    const RowReader counting = [&names, &reads](long row) {
        ++reads;
        return names.at(size_t(row - 1));
    };
    for (int i = 0; i < 400; ++i) {
        // Every fiftieth entry is up to two letters followed by 1000 z, a letter that no name
        // contains. Trying each length in turn would go over the list about a thousand times,
        // which the limit on reads below rules out.
        const QString typed = i % 50 == 0 ? text(3) + QString(1000, QLatin1Char('z')) : text(12);
        reads = 0;
        ASSERT_EQ(f_search_name_row(long(names.size()), counting, typed),
                  searchByTries(names, typed))
            << "'" << qPrintable(typed) << "'";
        // A search may stop early, so fewer reads than rows are fine.
        ASSERT_LE(reads, long(names.size()));
    }
}

struct NumberCase {
    const char* name;
    const char* typed;
    bool valid;
    long row;
};

class NumberSearch : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberSearch, ComparesTheWholeEntryAsANumber) {
    // Row 4 is null, and so is the entry made from unreadable text; the two must not count as
    // equal, which is why the entries that are not valid expect row 0.
    const std::vector<rt::Value> rooms{101, 12, 12, rt::Value(), rt::Decimal::fromString("7.5")};
    const NumberCase& c = GetParam();
    const rt::Decimal entry = f_search_number_entry(QString::fromUtf8(c.typed));
    EXPECT_EQ(!entry.isNull(), c.valid);
    EXPECT_EQ(f_search_number_row(long(rooms.size()), reader(rooms), entry), c.row);
}

// Values are compared, not spellings: "12.0" finds 12 and "7.50" finds 7.5. 12 stands in rows 2
// and 3, and the first is taken. An entry must be a number from end to end, so "12abc" is refused
// and not read as 12, and exponents and group commas are refused too.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberSearch,
    ::testing::Values(
        NumberCase{"plain", "12", true, 2}, NumberCase{"blanks_around", " 12 ", true, 2},
        NumberCase{"first_of_several", "101", true, 1}, NumberCase{"sign", "+12", true, 2},
        NumberCase{"point", "12.0", true, 2}, NumberCase{"decimal_value", "7.50", true, 5},
        NumberCase{"negative_not_on_file", "-12", true, 0},
        NumberCase{"not_on_file", "99", true, 0}, NumberCase{"empty", "", false, 0},
        NumberCase{"blanks", "   ", false, 0}, NumberCase{"letter_inside", "1a2", false, 0},
        NumberCase{"trailing_letters", "12abc", false, 0}, NumberCase{"exponent", "1e2", false, 0},
        NumberCase{"expression_text", "12 or 1=1", false, 0},
        NumberCase{"group_comma", "1,2", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateSearch, PiecesAreWholeNumbersOrZero) {
    EXPECT_EQ(f_search_date_piece("12"), 12);
    EXPECT_EQ(f_search_date_piece("03"), 3);
    EXPECT_EQ(f_search_date_piece("2009"), 2009);
    // A piece with anything but digits gives 0, not the number it begins with.
    EXPECT_EQ(f_search_date_piece("1/"), 0);
    EXPECT_EQ(f_search_date_piece("ab"), 0);
    EXPECT_EQ(f_search_date_piece(""), 0);
}

TEST(DateSearch, DayAndMonthWhateverTheYear) {
    const std::vector<rt::Value> dates{QDate(2025, 1, 3),   rt::Value(),
                                       QDate(2024, 12, 25), QDate(2023, 12, 25),
                                       QDate(2024, 2, 29),  QDate(2026, 12, 25)};
    const long n = long(dates.size());
    // The month comes before the day. December 25 stands in rows 3, 4 and 6 with different years;
    // row 3 is the first.
    EXPECT_EQ(f_search_day_month_row(n, reader(dates), 12, 25), 3);
    EXPECT_EQ(f_search_day_month_row(n, reader(dates), 2, 29), 5);
    EXPECT_EQ(f_search_day_month_row(n, reader(dates), 13, 45), 0);
    // 0 is what f_search_date_piece gives for unreadable text, and a null QDate also reports 0 for
    // its month and day, so the null in row 2 must not be taken for a match.
    EXPECT_EQ(f_search_day_month_row(n, reader(dates), 0, 0), 0);
    const std::vector<rt::Value> noLeap{QDate(2025, 2, 28), QDate(2025, 3, 1)};
    // February 29 finds neither the day before it nor the day after it in a list without a leap
    // day.
    EXPECT_EQ(f_search_day_month_row(2, reader(noLeap), 2, 29), 0);
}

TEST(DateSearch, MonthAndYear) {
    std::vector<rt::Value> dates(10, rt::Value(QDate(2009, 4, 1)));
    dates[1] = rt::Value();
    dates[3] = QDate(2009, 3, 20);
    dates[8] = QDate(2009, 3, 2);
    dates[5] = QDate(2008, 3, 2);
    // Rows 4 and 9 are both in March 2009. Row 4 wins by its place in the list, although its date,
    // the 20th, is later than the 2nd in row 9.
    EXPECT_EQ(f_search_month_year_row(10, reader(dates), 3, 2009), 4);
    EXPECT_EQ(f_search_month_year_row(10, reader(dates), 3, 2008), 6);
    EXPECT_EQ(f_search_month_year_row(10, reader(dates), 13, 2009), 0);
    EXPECT_EQ(f_search_month_year_row(10, reader(dates), 0, 0), 0);
}

} // namespace
