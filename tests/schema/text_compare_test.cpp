// Texts compare without regard to case on both databases, in every operator the
// program's statements use.
#include "globals/globals.h"
#include "runtime/textfold.h"
#include "tests/support/harness.h"

#include <QHash>

namespace {

// A query and the rows it must give on either database.
struct CompareCase {
    const char* name;
    const char* select; // one text column
    // The expected values in order, as text, so counts are written as strings too.
    QStringList rows;
};

// Derived suites bring their own rows and cases but share the check.
class TextCompare : public LodvaneTest, public ::testing::WithParamInterface<CompareCase> {
protected:
    // The case's query gives its rows from those that `insert` stores.
    static void expectRows(const char* insert) {
        // An ASSERT leaves only the function it stands in, so this returns to the test body at the
        // first failure. Nothing should follow the call there.
        ASSERT_EQ(sqlca.execute(QString::fromUtf8(insert)), 0) << sqlca.SQLErrText.toStdString();
        QStringList rows;
        // Only the first column is collected, which is why each case selects exactly one.
        ASSERT_EQ(sqlca.selectRows(QString::fromUtf8(GetParam().select), {},
                                   [&rows](std::vector<rt::Value>& v) { rows << v[0].toString(); }),
                  0)
            << sqlca.SQLErrText.toStdString();
        EXPECT_EQ(rows, GetParam().rows);
    }
};

TEST_P(TextCompare, GivesTheSameRowsOnBothDatabases) {
    // Smith and SMITH are one name in two spellings, which makes four different names in five
    // rows. The single letters mix small and capital so that their order shows whether case
    // counts.
    expectRows("INSERT INTO reservations_tb (reservation_number, guest_name) VALUES "
               "(1, 'Smith'), (2, 'a'), (3, 'B'), (4, 'c'), (5, 'SMITH')");
}

// Comparing by character codes would give other results: B would come before a, and "< 'b'" would
// also find B, Smith and SMITH. The grouping gives 2, 1, 1, 1 because the two Smiths fall
// together.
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

// Accented capitals fold as the program folds them, not only A-Z.
class AccentedTextCompare : public TextCompare {};

TEST_P(AccentedTextCompare, GivesTheSameRowsOnBothDatabases) {
    // Cities pair up by case (Zürich with ZÜRICH, Åre with åRE), while Zurich without the accent
    // must stay a city of its own: three in all.
    expectRows("INSERT INTO reservations_tb (reservation_number, guest_name, city) VALUES "
               "(1, 'Émond, Luc', 'Zürich'), (2, 'émond, Ana', 'ZÜRICH'), "
               "(3, 'Emond, Mary', 'Zurich'), (4, 'Özdemir, Ece', 'Åre'), "
               "(5, 'zeta, Io', 'åRE')");
}

// Accents count even though case doesn't, so 'émond%' leaves out Emond, Mary. An underscore stands
// for one character, not one byte: it takes the É in "Émond, Luc". In LikeEscaped the first
// pattern asks for a real underscore, which no name has, so the row comes from the second.
const CompareCase accentedCases[] = {
    {"Equals",
     "SELECT guest_name FROM reservations_tb WHERE guest_name = 'éMOND, LUC'",
     {"Émond, Luc"}},
    {"LikeSmallFindsCapital",
     "SELECT guest_name FROM reservations_tb WHERE guest_name LIKE 'émond%' "
     "ORDER BY reservation_number",
     {"Émond, Luc", "émond, Ana"}},
    {"LikeOneCharacter",
     "SELECT guest_name FROM reservations_tb WHERE guest_name LIKE '_mond, _u_' "
     "ORDER BY reservation_number",
     {"Émond, Luc"}},
    {"LikeBacktracks",
     "SELECT guest_name FROM reservations_tb WHERE guest_name LIKE '%MO%d,%A%' "
     "ORDER BY reservation_number",
     {"émond, Ana", "Emond, Mary"}},
    {"LikeEscaped",
     "SELECT guest_name FROM reservations_tb WHERE guest_name LIKE 'Ö%!_%' ESCAPE '!' "
     "OR guest_name LIKE 'ö%, ec_' ESCAPE '!' ORDER BY reservation_number",
     {"Özdemir, Ece"}},
    {"GroupBy",
     "SELECT count(*) FROM reservations_tb GROUP BY city ORDER BY 1 DESC",
     {"2", "2", "1"}},
    {"Distinct", "SELECT count(DISTINCT city) FROM reservations_tb", {"3"}},
    {"In",
     "SELECT city FROM reservations_tb WHERE city IN ('zürich', 'ÅRE') "
     "ORDER BY reservation_number",
     {"Zürich", "ZÜRICH", "Åre", "åRE"}},
    // Letters A-Z keep their order; the others follow them by their small letter.
    {"Order",
     "SELECT guest_name FROM reservations_tb WHERE reservation_number IN (2, 3, 4, 5) "
     "ORDER BY guest_name",
     {"Emond, Mary", "zeta, Io", "émond, Ana", "Özdemir, Ece"}},
};

INSTANTIATE_TEST_SUITE_P(Schema, AccentedTextCompare, ::testing::ValuesIn(accentedCases),
                         [](const auto& info) { return std::string(info.param.name); });

using TextBinding = LodvaneTest;

// Here the text arrives as a bound value instead of standing in the statement, which could give it
// another type or collation.
TEST_F(TextBinding, ABoundTextComparesWithoutRegardToCase) {
    // The apostrophe would end a literal; bound, it needs no doubling.
    ASSERT_EQ(sqlca.execute("INSERT INTO agents_tb (name) VALUES (?)", {"O'Brien Travel"}), 0);
    long n = 0;
    ASSERT_EQ(
        sqlca.selectInto("SELECT count(*) FROM agents_tb WHERE name = ?", {"o'brien TRAVEL"}, {&n}),
        0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM agents_tb WHERE name LIKE ?", {"o'b%"}, {&n}),
              0);
    EXPECT_EQ(n, 1);
    // The same two checks for a letter outside A-Z. The first agent is still stored, so a count of
    // 1 also shows that it isn't matched.
    ASSERT_EQ(sqlca.execute("INSERT INTO agents_tb (name) VALUES (?)", {"Ågren Resor"}), 0);
    ASSERT_EQ(
        sqlca.selectInto("SELECT count(*) FROM agents_tb WHERE name = ?", {"ågren RESOR"}, {&n}),
        0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM agents_tb WHERE name LIKE ?", {"åg%"}, {&n}),
              0);
    EXPECT_EQ(n, 1);
}

// The program, SQLite's NOCASE on Lodvane's connection and PostgreSQL's citext take the
// same two texts for one name, or all three for two, at the letters where small letters
// and Unicode case folding part.
struct LetterCase {
    const char* name;
    const char* stored;
    const char* sought;
    // Whether the two are one name, expected alike from the program, from = and from LIKE.
    bool same;
};

class LetterCompare : public LodvaneTest, public ::testing::WithParamInterface<LetterCase> {};

// One pair of texts goes through three comparisons that must agree, or the program and the
// database would disagree on whether a name is already taken.
TEST_P(LetterCompare, DecidesAsTheServerDoes) {
    const LetterCase& c = GetParam();
    const QString stored = QString::fromUtf8(c.stored), sought = QString::fromUtf8(c.sought);
    EXPECT_EQ(rt::sameText(stored, sought), c.same) << "the program";
    ASSERT_EQ(sqlca.execute("INSERT INTO reservations_tb (reservation_number, guest_name) "
                            "VALUES (1, ?)",
                            {stored}),
              0)
        << sqlca.SQLErrText.toStdString();
    // Starts at a value no count can have, so a result that was never filled in can't pass for the
    // 0 that the differing pairs expect.
    long found = -1;
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM reservations_tb WHERE guest_name = ?",
                               {sought}, {&found}),
              0);
    EXPECT_EQ(found, c.same ? 1 : 0) << "the database";
    // LIKE is a separate path from =, and the added % makes it a search by the beginning of the
    // name.
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM reservations_tb WHERE guest_name LIKE ?",
                               {sought + QLatin1Char('%')}, {&found}),
              0);
    EXPECT_EQ(found, c.same ? 1 : 0) << "LIKE";
}

// The rule throughout is the small form of each single letter. The Kelvin sign becomes k, so it
// matches. The long s, the micro sign and the final sigma are small letters already and stay
// themselves, though Unicode folding would join them to s, μ and σ. ß likewise stays one letter
// and never becomes ss.
const LetterCase letterCases[] = {
    {"DottedCapitalI", "İzmir Tur", "izmir tur", true},
    {"DotlessSmallI", "ızmir Tur", "IZMIR TUR", false},
    {"FinalSigma", "Οδυσσεύς", "ΟΔΥΣΣΕΎΣ", false},
    {"SigmaCapitalAndSmall", "Σάμος", "σάμος", true},
    {"FinalAndMedialSigma", "Κρόνος", "Κρόνοσ", false},
    {"LongS", "Meſſe", "Messe", false},
    {"MicroSign", "µKlub", "μklub", false},
    {"BetaSymbol", "ϐeta", "βeta", false},
    {"KelvinSign", "\u212Aunsthaus", "kunsthaus", true},
    {"CapitalSharpS", "Großhaus", "GROẞHAUS", true},
    {"SharpSIsNotSs", "Straße", "STRASSE", false},
    {"Cherokee", "ᏣᎳᎩ", "ꮳꮃꭹ", true},
};

INSTANTIATE_TEST_SUITE_P(Schema, LetterCompare, ::testing::ValuesIn(letterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every character's small form is the one the server's lower() gives it, so that the
// program and a shared database decide alike for every letter.
TEST_F(LetterCompare, EveryCharacterFoldsAsTheServersLower) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "the server's lower()";
    // Holds only the characters that lower() changes; one that isn't in it is its own small form.
    QHash<char32_t, char32_t> lower;
    // 1114111 is 0x10FFFF, the last code point. 55296 to 57343 are the surrogates 0xD800 to
    // 0xDFFF, which aren't characters and which chr() refuses.
    ASSERT_EQ(sqlca.selectRows("SELECT i, ascii(lower(chr(i))) FROM generate_series(1, 1114111) i "
                               "WHERE (i < 55296 OR i > 57343) AND lower(chr(i)) <> chr(i)",
                               {},
                               [&lower](std::vector<rt::Value>& v) {
                                   lower.insert(char32_t(v[0].toLong()), char32_t(v[1].toLong()));
                               }),
              0)
        << sqlca.SQLErrText.toStdString();
    // A server whose locale lowers only A-Z would give 26 entries, and the comparison would then
    // say nothing about other letters.
    ASSERT_GT(lower.size(), 1000);
    int differ = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const char32_t server = lower.value(c, c);
        // `differ` goes up for each mismatch, but only the first ten are printed, so a wrong table
        // doesn't flood the output and the total below is still right.
        if (rt::foldCase(c) != server && ++differ <= 10)
            ADD_FAILURE() << std::hex << "U+" << unsigned(c) << ": the server's U+"
                          << unsigned(server) << ", the program's U+" << unsigned(rt::foldCase(c));
    }
    EXPECT_EQ(differ, 0);
}

} // namespace
