/*
 * Checks parsing and evaluating of expressions against a small fixed table, with the clock held at
 * 10:00 on 14 December 2026. Most tests list texts with a row and a wanted value and pass them to
 * one loop, which parses, evaluates and compares both type and value. The others cover what that
 * loop would reject, such as malformed texts and run-time errors, or look at literals, column
 * names and copies. Each test has its own host, so setting its edit text or adding a computed
 * column does not reach another test. The wanted values are worked out from the table's rows and
 * the fixed date, so a change to either changes them.
 */
#include "runtime/builtins.h"
#include "runtime/dw/expression.h"
#include "tests/runtime_dw_expr/table_host.h"

#include <gtest/gtest.h>

using rt::Decimal;
using rt::Expression;
using rt::Value;

namespace {

// Built from text so that the decimal is exact; a double could not hold 0.1.
Value dec(const char* text) {
    return Decimal::fromString(QString::fromLatin1(text));
}

// Reservations with a room-tax column, item groups and two retrieval-argument-like
// columns named like functions (year, month).
TableHost reservations() {
    const QStringList columns = {"reservation_number",
                                 "guest_name",
                                 "balance_due",
                                 "arrival_date",
                                 "departure_date",
                                 "room_rate_tb_rate_type",
                                 "confirmed",
                                 "room_tax_amount",
                                 "item_no",
                                 "units_on_hand",
                                 "minimum_units",
                                 "year",
                                 "month"};
    auto d = [](int m, int day) {
        return Value(QDate(2026, m, day));
    };
    // Nulls are spread out: the tax in row 1, the rate type in row 3, the balance in row 4. Row 1
    // departs on the fixed today and still owes money, while row 3 has left with a negative
    // balance. Sums, comparisons and colours below rest on these cells, so work them out again
    // when changing one.
    TableHost host(columns, {
                                {101, "Smithson", dec("150.00"), d(12, 10), d(12, 14), "Single",
                                 "No", Value(), 1, 3, 10, 2009, 4},
                                {102, "Smith", dec("0.00"), d(12, 14), d(12, 20), "Double", "Yes",
                                 dec("12.50"), 1, 4, 10, 2009, 4},
                                {103, "O'Brien", dec("-20.00"), d(12, 1), d(12, 5), Value(), "No",
                                 dec("0.00"), 2, 15, 5, 2009, 4},
                                {104, "Jones", Value(), d(12, 15), d(12, 18), "Single", "Yes",
                                 dec("3.25"), 2, -2, 5, 2009, 4},
                            });
    // A column that is itself an expression. Row 1 runs from the 10th to the 14th, giving 4, which
    // the Functions test doubles to 8.
    host.addComputed("number_of_days", "daysafter(  arrival_date ,  departure_date  )");
    // Rows 1 and 2 form one group and rows 3 and 4 the other, so units_on_hand sums to 7 and 13
    // for group 1.
    host.setGroupColumn("item_no");
    return host;
}

class ExpressionTest : public ::testing::Test {
protected:
    // The date equals row 1's departure date, which puts the >= and <= comparisons with today()
    // right on their boundary.
    void SetUp() override { rt::Clock::fix(QDateTime(QDate(2026, 12, 14), QTime(10, 0))); }
    void TearDown() override { rt::Clock::fix(QDateTime()); }

    // Evaluates `text` at `row`, expecting a valid expression and no run-time error.
    Value eval(const QString& text, long row = 1) {
        const Expression e = Expression::parse(text);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // so cannot be used in a function that returns one. A failed text is reported and the
        // remaining cases still run.
        EXPECT_TRUE(e.isValid()) << text.toStdString() << ": " << e.error().toStdString();
        QString error;
        const Value v = e.evaluate(host, row, &error);
        EXPECT_TRUE(error.isEmpty()) << text.toStdString() << ": " << error.toStdString();
        return v;
    }

    // Rows count from 1. An expected Value() means that the result must be null, without a
    // run-time error.
    struct Case {
        const char* text;
        long row;
        Value expected;
    };

    // Each text gives the expected value, of the expected type.
    template <std::size_t N> void expectCases(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " row " + std::to_string(c.row));
            const Value v = eval(QString::fromUtf8(c.text), c.row);
            // Checked apart from the value, so that an integer where a decimal is wanted is
            // reported however == treats the two.
            EXPECT_EQ(v.type(), c.expected.type());
            EXPECT_EQ(v, c.expected);
        }
    }

    TableHost host = reservations();
};

TEST_F(ExpressionTest, Literals) {
    // A tilde escapes the character after it: ~' and ~" give quotes, ~~ one tilde, ~n a line break
    // and ~t a tab. 2009-03-01 must be read as one date, not as a subtraction giving 2005. Whole
    // numbers are integers, and numbers with a point are decimals.
    const Case cases[] = {
        {"12", 1, 12},
        {"12.50", 1, dec("12.50")},
        {".5", 1, dec("0.5")},
        {"'O~'Brien ~~ ~\"x~\"'", 1, "O'Brien ~ \"x\""},
        {"\"say ~\"hi~\" it's\"", 1, "say \"hi\" it's"},
        {"'a~nb~tc'", 1, "a\nb\tc"},
        {"''", 1, ""},
        {"2009-03-01", 1, QDate(2009, 3, 1)},
        {"TRUE", 1, true},
        {"false", 1, false},
        {"'-'", 1, "-"},
    };
    expectCases(cases);
}

TEST_F(ExpressionTest, ArithmeticIsExact) {
    // With slashes, 2001/01/01 is a division, 2001 / 1 / 1, and gives the decimal 2001. Quotients
    // keep twelve places here, so 1 / 3 is 0.333333333333 and three times that is 0.999999999999.
    // Adding 1 to the largest 64-bit integer must move to a decimal instead of wrapping round.
    const Case cases[] = {
        {"1 + 2 * 3", 1, 7},
        {"(1 + 2) * 3", 1, 9},
        {"7 - 10", 1, -3},
        {"- - 5", 1, 5},
        {"+5", 1, 5},
        {"2001/01/01", 1, Decimal(2001)},
        {"10 / 4", 1, dec("2.5")},
        {"1 / 3 * 3", 1, dec("0.999999999999")},
        {"0.1 + 0.2 = 0.3", 1, true},
        {"-balance_due", 1, dec("-150.00")},
        {" balance_due * -1", 3, dec("20.00")},
        {"9223372036854775807 + 1", 1, dec("9223372036854775808")},
        {"balance_due + 1", 1, dec("151.00")},
    };
    expectCases(cases);
}

TEST_F(ExpressionTest, PlusJoinsTextWithTextAndNumbers) {
    // Plus joins as soon as one side is text, and a decimal keeps its places, as in 150.00. A bare
    // year is the column holding 2009, while year( is the function. Joining a null gives null, not
    // the text alone.
    const Case cases[] = {
        {"'Page ' + page() + ' of ' + pageCount()", 1, "Page 2 of 5"},
        {"'Page ' + page() ", 1, "Page 2"},
        {"month(  departure_date  ) +'/'+ year(  departure_date  )", 1, "12/2026"},
        {" year + '/' +  month", 1, "2009/4"},
        {"month + ' / ' + string( year(  departure_date  ))", 1, "4 / 2026"},
        {"'Income for the Year  ' + year", 1, "Income for the Year  2009"},
        {"'Tax ' + balance_due + '%'", 1, "Tax 150.00%"},
        {"'a' + room_rate_tb_rate_type", 3, Value()},
    };
    expectCases(cases);
}

TEST_F(ExpressionTest, ComparisonsAndLogic) {
    // The last cases fix how tightly "not" binds: it takes in the whole comparison after it but
    // stops before "or". In row 2, not (0.00 > 0) is already true; had it covered the "or" too,
    // the result would be false, since confirmed is Yes.
    const Case cases[] = {
        {"guest_name = 'Smith'", 2, true},
        {"guest_name = 'smith'", 2, false}, // text compares with case
        {"Upper(guest_name) = 'SMITH'", 2, true},
        {"Left(Upper(guest_name), 5) = 'SMITH'", 1, true},
        {"Left(Upper(guest_name), 5) = 'SMITH'", 4, false},
        {"guest_name <> 'Smith'", 1, true},
        {"'abc' < 'abd'", 1, true},
        {"balance_due >= 0", 3, false},
        {"balance_due > 0", 1, true},
        {"balance_due = 0", 2, true},
        {"reservation_number = 102", 2, true},
        {"reservation_number = 102.0", 2, true},
        {"reservation_number <= 101", 2, false},
        {"today() >= arrival_date and today() <= departure_date", 1, true},
        {"today() >= arrival_date and today() <= departure_date", 3, false},
        {"today() > departure_date and balance_due > 0", 3, false},
        {"departure_date > 2026-12-13", 1, true},
        {"not balance_due > 0 or confirmed = 'Yes'", 1, false},
        {"NOT (balance_due > 0) OR confirmed = 'Yes'", 2, true},
        {"room_rate_tb_rate_type = 'Single'", 3, Value()},
    };
    expectCases(cases);
}

TEST_F(ExpressionTest, NullPropagatesAndIsNeverTrue) {
    // Logic has three values. A null beside "and false" gives false and beside "or true" gives
    // true, because the other side decides alone; beside "and true" it stays null. An if() whose
    // condition is null takes its second branch, so row 3 with no rate type gives 2.
    const Case cases[] = {
        {"room_tax_amount + 1", 1, Value()},
        {"room_tax_amount * 0", 1, Value()},
        {"-room_tax_amount", 1, Value()},
        {"isNull(room_tax_amount + 1)", 1, true},
        {"isnull(room_tax_amount)", 2, false},
        {"room_tax_amount = 0", 1, Value()},
        {"room_tax_amount <> 0", 1, Value()},
        {"not (room_tax_amount = 0)", 1, Value()},
        {"isNull(room_tax_amount) or room_tax_amount = 0", 1, true},
        {"room_tax_amount = 0 and false", 1, false},
        {"room_tax_amount = 0 or true", 1, true},
        {"room_tax_amount = 0 and true", 1, Value()},
        {"if( ( isNull(  room_tax_amount  ) or room_tax_amount  = 0 ) \r\nand ( isNull( "
         "room_tax_amount ) or  room_tax_amount  = 0), 0, 1 )",
         1, 0},
        {"if( isNull(  room_tax_amount  ) or room_tax_amount  = 0, 0, 1 )", 2, 1},
        {"if( isNull(  room_tax_amount  ) or room_tax_amount  = 0, 0, 1 )", 3, 0},
        {"if(room_rate_tb_rate_type = 'Single', 1, 2)", 3, 2},
    };
    expectCases(cases);
    // test() answers a plain bool and turns null into false. With a null tax, both the comparison
    // and its negation therefore fail, so a row can match neither of two opposite filters.
    EXPECT_FALSE(Expression::parse("room_tax_amount = 0").test(host, 1));
    EXPECT_FALSE(Expression::parse("not (room_tax_amount = 0)").test(host, 1));
    EXPECT_TRUE(Expression::parse("room_tax_amount = 0").test(host, 3));
}

TEST_F(ExpressionTest, Functions) {
    // RGB packs red + 256 * green + 65536 * blue, so RGB(0, 0, 196) is 196 * 65536 = 12845056.
    // Text positions count from 1, and pos() gives 0 when nothing is found. integer() reads the
    // leading digits of '12abc' but rounds 2.5 to 3, and number() gives 0 for text that is no
    // number. getrow() follows the row being evaluated, while currentrow() stays at the host's
    // own.
    const Case cases[] = {
        {"if(  confirmed =  'No', RGB(255, 0,  0), RGB(0, 0, 0)  )", 1, 255},
        {"if(  confirmed =  'No', RGB(255, 0,  0), RGB(0, 0, 0)  )", 2, 0},
        {"RGB(0, 0, 196)", 1, 12845056},
        {"rgb(247, 254, 207)", 1, 13631223},
        {"daysafter(  arrival_date ,  departure_date  )", 1, 4},
        {"relativedate(arrival_date, -10)", 1, QDate(2026, 11, 30)},
        {"year(today())", 1, 2026},
        {"Month(arrival_date)", 1, 12},
        {"day(arrival_date)", 1, 10},
        {"date('2009-03-01')", 1, QDate(2009, 3, 1)},
        {"date('3/15/2009')", 1, QDate(2009, 3, 15)},
        {"date(2009, 3, 1)", 1, QDate(2009, 3, 1)},
        {"now()", 1, QTime(10, 0)},
        {"string(balance_due, '#,##0.00;[RED](#,##0.00)')", 3, "(20.00)"},
        {"string(balance_due, '#,##0.00;[RED](#,##0.00)')", 1, "150.00"},
        {"string(arrival_date, 'dd-mmm-yyyy')", 1, "10-Dec-2026"},
        {"string(year(departure_date))", 1, "2026"},
        {"string(guest_name)", 3, "O'Brien"},
        {"number('12.5') + 1", 1, dec("13.5")},
        {"number('Yes')", 1, Decimal(0)},
        {"integer('12abc')", 1, 12},
        {"integer(2.5)", 1, 3},
        {"long('7')", 1, 7},
        {"dec('1,234.50')", 1, dec("1234.50")},
        {"upper('abc')", 1, "ABC"},
        {"lower('ABC')", 1, "abc"},
        {"trim('  a b  ')", 1, "a b"},
        {"left('Smithson', 5)", 1, "Smith"},
        {"right('Smithson', 3)", 1, "son"},
        {"mid('Smithson', 3, 2)", 1, "it"},
        {"mid('Smithson', 6)", 1, "son"},
        {"len('Smithson')", 1, 8},
        {"pos('Smithson', 'son')", 1, 6},
        {"pos('Smithson', 'x')", 1, 0},
        {"upper(room_rate_tb_rate_type)", 3, Value()},
        {"getrow()", 3, 3},
        {"currentrow()", 3, 1},
        {"page()", 1, 2},
        {"pageCount()", 1, 5},
        {"number_of_days * 2", 1, 8},
        {"BALANCE_DUE > 0", 1, true},
        {"ISNULL(Room_Tax_Amount)", 1, true},
    };
    expectCases(cases);
}

TEST_F(ExpressionTest, ColourExpressionOverTwoLines) {
    // The carriage return and line feed between arguments must count as plain white space, and the
    // brackets around the inner if() must not disturb the outer argument list.
    const QString colour = "if( today() >=  departure_date, ( if(  balance_due > 0, RGB(255, 0,  "
                           "0), RGB(0, 0, 0)) ) ,\r\nRGB(0, 0, 0) )";
    EXPECT_EQ(eval(colour, 1), Value(255)); // due today, money owed
    EXPECT_EQ(eval(colour, 2), Value(0));   // not yet due
    EXPECT_EQ(eval(colour, 3), Value(0));   // due, nothing owed
}

TEST_F(ExpressionTest, NestedMonthNames) {
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    QString text;
    // Eleven ifs are enough, because December is what remains when none of them matches. Each
    // opens inside the last argument of the one before, and the closing brackets added after the
    // loop must match their number.
    for (int m = 1; m <= 11; ++m)
        text +=
            QStringLiteral("if( month(  departure_date ) = %1, '%2', ").arg(m).arg(names[m - 1]);
    text += QStringLiteral(" 'December'))))))))))) + ' ' + year( departure_date )");
    EXPECT_EQ(eval(text, 1), Value("December 2026"));
}

TEST_F(ExpressionTest, Aggregates) {
    // Nulls are left out: the balances give 150 + 0 - 20 = 130.00, and only three taxes are
    // counted. An aggregate without "for" covers all rows, as does "for graph" here: 20 units plus
    // reservation numbers adding up to 410 make 430. For group 1 the row chooses the group, so row
    // 1 has 7 units against a minimum of 10 and is 3 short, while row 3 has 13 against 5.
    const Case cases[] = {
        {"sum(  balance_due  for all )", 1, dec("130.00")},
        {"sum( balance_due )", 4, dec("130.00")},
        {"sum(  balance_due  for all ) * -1", 1, dec("-130.00")},
        {"count(room_tax_amount for all)", 1, 3},
        {"avg(units_on_hand for all)", 1, Decimal(5)},
        {"max(guest_name for all)", 1, "Smithson"},
        {"min(arrival_date for all)", 1, QDate(2026, 12, 1)},
        {"sum(units_on_hand for group 1)", 1, 7},
        {"sum(units_on_hand for group 1)", 4, 13},
        {"if(  sum( units_on_hand  for group 1) < minimum_units,  minimum_units - sum(  "
         "units_on_hand  for group 1 ), 0 )",
         1, 3},
        {"if(  sum( units_on_hand  for group 1) < minimum_units,  minimum_units - sum(  "
         "units_on_hand  for group 1 ), 0 )",
         3, 0},
        {"sum(units_on_hand + reservation_number for graph)", 1, 430},
        {"(sum( units_on_hand ) +    sum( minimum_units ))  * -1 ", 1, -50},
        {"sum(room_tax_amount for all)", 1, dec("15.75")},
    };
    expectCases(cases);
}

TEST_F(ExpressionTest, AggregatesOverNoRows) {
    // Row 0 is passed because there is no row 1. With nothing to add up, sum and count give 0
    // while avg and max give null. None of them may set an error, so avg over no rows does not
    // count as a division by zero.
    TableHost empty({"amount"}, {});
    QString error;
    EXPECT_EQ(Expression::parse("sum(amount for all)").evaluate(empty, 0, &error), Value(0));
    EXPECT_EQ(Expression::parse("count(amount for all)").evaluate(empty, 0, &error), Value(0));
    EXPECT_TRUE(Expression::parse("avg(amount for all)").evaluate(empty, 0, &error).isNull());
    EXPECT_TRUE(Expression::parse("max(amount for all)").evaluate(empty, 0, &error).isNull());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST_F(ExpressionTest, ValidationRuleReadsTheEditText) {
    // Parsed once and tested against changing edit text, so each test must read the host afresh.
    // The limit is 2001 / 1 / 1 = 2001: "Yes" counts as 0 and fails, 2001 itself passes and
    // 2000.99 just misses.
    const Expression rule = Expression::parse("Number(GetText( )) >= 2001/01/01");
    ASSERT_TRUE(rule.isValid());
    const struct {
        const char* edit;
        bool passes;
    } cases[] = {{"Yes", false}, {"No", false}, {"2005", true}, {"2001", true}, {"2000.99", false}};
    for (const auto& c : cases) {
        host.edit = QString::fromLatin1(c.edit);
        EXPECT_EQ(rule.test(host, 1), c.passes) << c.edit;
    }
}

TEST_F(ExpressionTest, MalformedTextGivesAnInvalidExpression) {
    // All of these must be refused while parsing, before any row is read. That includes unknown
    // functions, wrong argument counts, an aggregate inside an aggregate and group 0, as groups
    // count from 1. In the tilde case the escape uses up the closing quote, so the text never
    // ends. An unknown column is different: it parses and fails only at run time.
    const char* cases[] = {"",
                           "   ",
                           "(1 + 2",
                           "1 + 2)",
                           "1 +",
                           "balance_due >",
                           "'unterminated",
                           "'ends in a tilde~'",
                           "nosuch(1)",
                           "left('a')",
                           "if(1, 2)",
                           "sum(balance_due for page)",
                           "sum(balance_due for group 0)",
                           "sum(balance_due for group x)",
                           "sum(sum(balance_due))",
                           "1 2",
                           "and",
                           "balance_due = = 0",
                           "balance_due @ 0",
                           "f(,)",
                           "left(guest_name,)",
                           "99999999999999999999999999999999999999999",
                           "guest_name = 'O'Brien'"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const Expression e = Expression::parse(QString::fromUtf8(text));
        EXPECT_FALSE(e.isValid());
        EXPECT_FALSE(e.error().isEmpty());
        QString error;
        // Evaluating an invalid expression is allowed. It gives null with a message, and test()
        // gives false, so a caller that skips isValid() still gets no match.
        EXPECT_TRUE(e.evaluate(host, 1, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(e.test(host, 1));
    }
    // An expression that was never parsed counts as invalid too.
    EXPECT_FALSE(Expression().isValid());
}

TEST_F(ExpressionTest, DeepNestingIsRefusedNotOverflowed) {
    // Nested brackets, a long chain of additions and repeated prefix operators can each build a
    // very deep tree. Recursing through 100000 levels could exhaust the call stack and end the
    // whole test program, so parse() has to refuse them with a message.
    const QString deepParens = QString(100000, '(') + '1' + QString(100000, ')');
    const QString longChain = QStringLiteral("1") + QStringLiteral(" + 1").repeated(100000);
    const QString manyNots = QStringLiteral("not ").repeated(100000) + QStringLiteral("true");
    for (const QString& text : {deepParens, longChain, manyNots}) {
        const Expression e = Expression::parse(text);
        EXPECT_FALSE(e.isValid());
        EXPECT_FALSE(e.error().isEmpty());
    }
    // The limit must still leave room for long expressions: 300 additions of 1 to a first 1 give
    // 301.
    EXPECT_EQ(eval(QStringLiteral("1") + QStringLiteral(" + 1").repeated(300)), Value(301));
}

TEST_F(ExpressionTest, RunTimeErrorsGiveNullWithAMessage) {
    // These texts are well formed, so the fault shows only when a row is evaluated. In row 1
    // units_on_hand is 3, which makes the divisor units_on_hand - 3 zero. Minus does not accept
    // text the way plus does. For year('x') + left(1, 2) the message has to name left, not year.
    const struct {
        const char* text;
        const char* errorPart;
    } cases[] = {
        {"no_such_column > 0", "no_such_column"},
        {"1 / 0", "zero"},
        {"balance_due / (units_on_hand - 3)", "zero"},
        {"'a' - 1", "-"},
        {"guest_name = 1", "compared"},
        {"guest_name and true", "true or false"},
        {"upper(balance_due)", "upper"},
        {"year('x') + left(1, 2)", "left"},
        {"sum(guest_name for all)", "sum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Expression e = Expression::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(e.isValid()) << e.error().toStdString();
        QString error;
        EXPECT_TRUE(e.evaluate(host, 1, &error).isNull());
        // Only a telling part of the message is compared, without regard to case, so the wording
        // can change as long as it still names the cause.
        EXPECT_TRUE(error.contains(QLatin1String(c.errorPart), Qt::CaseInsensitive))
            << error.toStdString();
        EXPECT_FALSE(e.test(host, 1));
    }
}

TEST_F(ExpressionTest, ComputedFieldReadingItselfStops) {
    // The column needs its own value to work itself out. Evaluation has to notice this and stop
    // with a null and a message instead of recursing without end.
    host.addComputed("looping", "looping + 1");
    QString error;
    EXPECT_TRUE(Expression::parse("looping * 2").evaluate(host, 1, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ExpressionTest, TypedTextStaysALiteral) {
    // Texts holding quotes, tildes and operators, which would change the meaning of an expression
    // if joined in as they are. The one with "or 1 = 1", put between plain quotes, would make a
    // search match every row. In "~n" both characters must survive and not become a line break.
    const char* texts[] = {"O'Brien",
                           "say \"hi\"",
                           "~'",
                           "~~",
                           "a~",
                           "~",
                           "' or 1 = 1 or 'x' = 'x",
                           "\" + guest_name + \"",
                           "it's ~n not a newline",
                           "",
                           "line\nbreak"};
    for (const char* raw : texts) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        EXPECT_EQ(eval(rt::ExpressionLiteral(text)), Value(text));
        const Expression find = Expression::parse("guest_name = " + rt::ExpressionLiteral(text));
        ASSERT_TRUE(find.isValid());
        EXPECT_FALSE(find.test(host, 1)); // only an exact name would match
    }
    // The literal is put in single quotes and the inner quote escaped with a tilde. Row 3 holds
    // that very name, so the search must still find it.
    EXPECT_EQ(rt::ExpressionLiteral("O'Brien"), QStringLiteral("'O~'Brien'"));
    EXPECT_TRUE(
        Expression::parse("guest_name = " + rt::ExpressionLiteral("O'Brien")).test(host, 3));
}

TEST_F(ExpressionTest, NamesAreTheColumnsRead) {
    // Names come back in lower case and once each, although balance_due is read twice in two
    // spellings. Functions are left out, and columns inside an aggregate are included. The
    // expected order is both alphabetical and that of first use, so this case does not settle
    // which one applies.
    const Expression e = Expression::parse("if(Balance_Due > 0, sum(units_on_hand for all), "
                                           "balance_due + year) + 'x'");
    EXPECT_EQ(e.names(), QStringList({"balance_due", "units_on_hand", "year"}));
    EXPECT_TRUE(Expression::parse("today()").names().isEmpty());
}

TEST_F(ExpressionTest, CopiesShareTheParsedTree) {
    // Giving a new value to one copy must leave the other with its tree and text: b still works
    // out 150.00 * 2 = 300.00 after a has become invalid. Moving from an invalid expression gives
    // an invalid one.
    Expression a = Expression::parse("balance_due * 2");
    const Expression b = a;
    a = Expression::parse("(");
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(b.evaluate(host, 1), Value(dec("300.00")));
    EXPECT_EQ(b.text(), QStringLiteral("balance_due * 2"));
    Expression moved = std::move(a);
    EXPECT_FALSE(moved.isValid());
}

} // namespace
