// Random and mutated expression texts: parsing and evaluating must never crash or
// throw, and a text put in as a literal must come back unchanged. The seed is fixed,
// so a failure repeats; the case that failed is printed.

#include "runtime/builtins.h"
#include "runtime/dw/expression.h"
#include "tests/runtime_dw_expr/table_host.h"

#include <gtest/gtest.h>
#include <random>

using rt::Expression;
using rt::Value;

namespace {

// Each seed must parse as it stands: the test asserts this before it mutates any, so a seed the
// grammar refuses fails at once. The column names are ones the fixture's host has, which lets an
// unmutated part evaluate against real cells.
const char* const seeds[] = {
    "balance_due > 0",
    "today() > departure_date and balance_due > 0",
    "today() >= arrival_date and today() <= departure_date",
    "Left(Upper(guest_name), 3) = 'SMI'",
    "reservation_number = 101",
    "daysafter(  arrival_date ,  departure_date  )",
    "'Page ' + page() + ' of ' + pageCount()",
    "month(  departure_date  ) +'/'+ year(  departure_date  )",
    "if( today() >=  departure_date, ( if(  balance_due > 0, RGB(255, 0,  0), RGB(0, 0, 0)) ) "
    ",\r\nRGB(0, 0, 0) )",
    "if( ( isNull(  room_tax_amount  ) or room_tax_amount  = 0 ) and ( isNull( room_tax_amount ) "
    "or room_tax_amount = 0), 0, 1 )",
    "sum(  balance_due  for all ) * -1",
    "if(  sum( units_on_hand  for group 1) < minimum_units,  minimum_units - sum(  units_on_hand  "
    "for group 1 ), 0 )",
    "Number(GetText( )) >= 2001/01/01",
    "string(balance_due, '#,##0.00;[RED](#,##0.00)') + ' ~'x~' ' + \"~\"y~\"\"",
    "mid(guest_name, 2, 3) + right(guest_name, 2) + trim(lower(guest_name))",
    "relativedate(arrival_date, 7) > 2026-12-01 or not isnull(room_tax_amount)",
    "avg(units_on_hand for all) + max(units_on_hand for group 1) - min(reservation_number)",
    "count(guest_name for graph) + integer('12') + long(2.5) + dec('1.5') + number('x')",
    "pos(guest_name, 'o', 2) + len(guest_name) + getrow() + currentrow() + day(date('3/1/2009'))",
};

// Fragments rather than whole expressions. Calls such as "if(" come without a closing bracket, so
// joined fragments are sometimes valid and often not. "nosuch" is no column of the host, and
// "year" stands beside "year(" because the host has a column of that name.
const char* const vocabulary[] = {
    "balance_due",
    "guest_name",
    "arrival_date",
    "room_tax_amount",
    "units_on_hand",
    "year",
    "nosuch",
    "12",
    "0",
    "-1",
    "12.50",
    ".5",
    "2009-03-01",
    "'a'",
    "\"b\"",
    "'~''",
    "''",
    "true",
    "false",
    "+",
    "-",
    "*",
    "/",
    "=",
    "<>",
    "<",
    ">",
    "<=",
    ">=",
    "and",
    "or",
    "not",
    "(",
    ")",
    ",",
    "for all",
    "for group 1",
    "for graph",
    "if(",
    "isnull(",
    "sum(",
    "count(",
    "avg(",
    "max(",
    "min(",
    "string(",
    "left(",
    "mid(",
    "pos(",
    "rgb(",
    "date(",
    "year(",
    "daysafter(",
    "number(",
    "integer(",
    "today()",
    "now()",
    "gettext()",
    "page()",
    "relativedate(",
    "right(",
    "len(",
    "trim(",
    "upper(",
    "month(",
    "dec(",
    "long(",
};

// CI runs the fixed seed; LODVANE_FUZZ_SEED and LODVANE_FUZZ_ITERATIONS allow longer
// runs by hand.
unsigned seedFromEnv() {
    // An unset or non-numeric variable leaves ok false and gives the fixed seed; 0 is accepted as
    // a seed.
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("LODVANE_FUZZ_SEED").toUInt(&ok);
    return ok ? seed : 20261214u;
}

// Unset, non-numeric, zero and negative values all fall back to 20000. A run by hand needs well
// over 1000, because the test ends by requiring more than 1000 valid texts.
int iterations() {
    bool ok = false;
    const int n = qEnvironmentVariable("LODVANE_FUZZ_ITERATIONS").toInt(&ok);
    return ok && n > 0 ? n : 20000;
}

class ExpressionFuzz : public ::testing::Test {
protected:
    // today() and now() would otherwise change from run to run, and a failure could not be
    // repeated from the seed alone.
    void SetUp() override { rt::Clock::fix(QDateTime(QDate(2026, 12, 14), QTime(10, 0))); }
    void TearDown() override { rt::Clock::fix(QDateTime()); }

    // Row 3 is null in most columns, and units_on_hand runs through 3, 0 and -4, so mutated texts
    // meet nulls, zero divisors and negative numbers.
    TableHost host{{"reservation_number", "guest_name", "balance_due", "arrival_date",
                    "departure_date", "room_tax_amount", "units_on_hand", "minimum_units", "year"},
                   {{101, "Smithson", rt::Decimal::fromString("150.00"), QDate(2026, 12, 10),
                     QDate(2026, 12, 14), Value(), 3, 10, 2009},
                    {102, "O'Brien", rt::Decimal::fromString("-0.5"), QDate(2026, 12, 14),
                     QDate(2026, 12, 20), rt::Decimal::fromString("12.50"), 0, 10, 2009},
                    {102, Value(), Value(), Value(), Value(), rt::Decimal(0), -4, 5, Value()}}};

    // GoogleTest builds a new fixture for each test, so each starts from the same seed whatever
    // ran before. Within a test, one extra draw shifts every later case.
    std::mt19937 rng{seedFromEnv()};

    // Gives 0 to n - 1, since the distribution includes both ends; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    QChar randomChar() {
        static const QString interesting =
            QStringLiteral("()',\"~+-*/=<>.0123456789 \r\n\tax_#%$@");
        // Half the draws come from characters that matter to the grammar, a quarter from ASCII and
        // a quarter from all 16-bit units, lone surrogates included. The + 1 keeps out the zero
        // character.
        switch (below(4)) {
        case 0:
            return QChar(char16_t(below(0xFFFF) + 1));
        case 1:
            return QChar(char16_t(below(127) + 1));
        default:
            return interesting[below(interesting.size())];
        }
    }

    QString mutate(QString s) {
        const int edits = 1 + below(4);
        for (int i = 0; i < edits; ++i) {
            // An empty text has no position to draw, and below(0) would ask for an empty range, so
            // inserts then go to 0.
            const int at = s.isEmpty() ? 0 : below(s.size());
            switch (below(4)) {
            case 0:
                s.insert(at, randomChar());
                break;
            case 1:
                // Removing up to three characters near the end is fine: QString stops at the end
                // of the text.
                if (!s.isEmpty())
                    s.remove(at, 1 + below(3));
                break;
            case 2:
                if (!s.isEmpty())
                    s[at] = randomChar();
                break;
            default:
                s.insert(at, QString::fromLatin1(vocabulary[below(std::size(vocabulary))]));
            }
        }
        return s;
    }

    QString tokens() {
        QString s;
        const int count = below(20);
        // A space follows two times in three. Otherwise tokens run together, so "12" and ".5"
        // become "12.5".
        for (int i = 0; i < count; ++i)
            s += QString::fromLatin1(vocabulary[below(std::size(vocabulary))]) +
                 (below(3) ? QStringLiteral(" ") : QString());
        return s;
    }

    // Parses and runs `text` over every row and a few rows that do not exist.
    void exercise(const QString& text) {
        const Expression e = Expression::parse(text);
        // Validity and an empty error message must agree, for good and bad texts alike.
        ASSERT_EQ(e.isValid(), e.error().isEmpty()) << text.toStdString();
        // The host has three rows; 0, 99 and -5 lie outside it.
        for (long row : {1L, 2L, 3L, 0L, 99L, -5L}) {
            QString error;
            const Value v = e.evaluate(host, row, &error);
            if (!e.isValid()) {
                ASSERT_TRUE(v.isNull() && !error.isEmpty()) << text.toStdString();
            }
            // The result does not matter here, nor does that of names() below: the calls only have
            // to return without throwing, even on an invalid expression.
            e.test(host, row);
        }
        e.names();
    }
};

TEST_F(ExpressionFuzz, RandomAndMutatedTextsNeverCrash) {
    for (const char* seed : seeds) {
        const Expression e = Expression::parse(QString::fromLatin1(seed));
        ASSERT_TRUE(e.isValid()) << seed << ": " << e.error().toStdString();
    }
    int valid = 0;
    for (int i = 0; i < iterations(); ++i) {
        QString text;
        switch (below(3)) {
        case 0:
            text = tokens();
            break;
        case 1:
            text = mutate(QString::fromLatin1(seeds[below(std::size(seeds))]));
            break;
        default:
            // Two rounds give two to eight edits, over a text that may hold loose tokens before
            // the seed.
            text = mutate(mutate(tokens() + QString::fromLatin1(seeds[below(std::size(seeds))])));
        }
        SCOPED_TRACE(text.toStdString());
        EXPECT_NO_THROW(exercise(text));
        if (Expression::parse(text).isValid())
            ++valid;
        // A failed ASSERT inside exercise() leaves only that function, so the loop has to stop
        // itself at the first bad text.
        if (HasFatalFailure())
            return;
    }
    // The generator must reach the evaluator, not only the parser's error paths.
    EXPECT_GT(valid, 1000);
}

TEST_F(ExpressionFuzz, RandomTextsRoundTripAsLiterals) {
    for (int i = 0; i < 5000; ++i) {
        QString text;
        const int n = below(12);
        for (int k = 0; k < n; ++k)
            text += randomChar();
        // Texts of 0 to 11 characters, with quotes, tildes and line breaks likely among them, must
        // survive being quoted and parsed back.
        const Expression e = Expression::parse(rt::ExpressionLiteral(text));
        ASSERT_TRUE(e.isValid()) << text.toStdString();
        ASSERT_EQ(e.evaluate(host, 1), Value(text)) << text.toStdString();
    }
}

} // namespace
