/*
 * Checks the functions that gather a month's or a year's income into work tables and return its
 * total. Tests add stays and supplies, run an assembly, and compare both the returned total and
 * the table's rows as text. A new run replaces what the table held, and a write that fails must
 * leave the old rows in place. Qt warnings are collected meanwhile, so a test can also require
 * that there were none.
 */
#include "financials/income_assembly.h"
#include "tests/financials/financialstest.h"

namespace {

class Assembly : public FinancialsTest {
protected:
    // The work table's rows as "year month name rent charges commissions cost".
    static QStringList rows(const char* table) {
        QStringList out;
        sqlca.selectRows(QStringLiteral("SELECT year, month, month_name, room_rent, "
                                        "guest_charges, commissions, total_cost FROM ") +
                             QString::fromLatin1(table),
                         {}, [&out](const std::vector<rt::Value>& r) {
                             QStringList parts;
                             // Year, month and name are taken as text and the amounts with two
                             // decimals, as in "2009 3 March 150.00 20.00 12.50 4.50".
                             for (size_t i = 0; i < r.size(); ++i)
                                 parts << (i < 3 ? r[i].toString() : r[i].toDecimal().toString(2));
                             out << parts.join(' ');
                             return true;
                         });
        return out;
    }
    // Qt's warnings while the test runs.
    static inline QStringList warnings;
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings << text;
    }
    void SetUp() override {
        FinancialsTest::SetUp();
        warnings.clear();
        // The handler in place before is kept so that TearDown can put it back; only warnings
        // between the two calls are collected.
        previous_ = qInstallMessageHandler(&Assembly::keep);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        FinancialsTest::TearDown();
    }
    QtMessageHandler previous_ = nullptr;
};

TEST_F(Assembly, AMonthGathersItsDeparturesAndSupplies) {
    addStay(1, {2009, 3, 9}, "100.00", "20.00", "12.50");
    addStay(2, {2009, 3, 20}, "50.00", "0.00");
    addStay(3, {2009, 4, 1}, "900.00", "0.00");
    supplies({2009, 3, 4}, 3, "1.5000");
    rt::Decimal results;
    ASSERT_TRUE(f_assemble_month_income(3, 2009, results));
    // The stays of 9 and 20 March give 150.00 rent, 20.00 charges and 12.50 commission, and
    // supplies cost 3 x 1.5000 = 4.50; together 187.00. The April stay is left out.
    EXPECT_EQ(results.toString(), "187.00");
    EXPECT_EQ(rows("month_income_tb"), QStringList{"2009 3 March 150.00 20.00 12.50 4.50"});
    ASSERT_TRUE(f_assemble_year_income(2009, results));
    // The year adds April's 900.00 to the 150.00. Its row has month 0 and a blank name, hence the
    // two spaces.
    EXPECT_EQ(rows("year_income_tb"), QStringList{"2009 0  1050.00 20.00 12.50 4.50"});
    EXPECT_EQ(warnings, QStringList{});
}

TEST_F(Assembly, ASuppliesOnlyMonthIsNamedAndALaterMonthReplacesIt) {
    supplies({2010, 5, 4}, 2, "2.0000");
    rt::Decimal results;
    ASSERT_TRUE(f_assemble_month_income(5, 2010, results));
    // With no departure in May the row still appears, with its name and the cost 2 x 2.0000 =
    // 4.00.
    EXPECT_EQ(rows("month_income_tb"), QStringList{"2010 5 May 0.00 0.00 0.00 4.00"});
    addStay(1, {2010, 6, 9}, "10.00", "0.00");
    ASSERT_TRUE(f_assemble_month_income(6, 2010, results));
    EXPECT_EQ(rows("month_income_tb"), QStringList{"2010 6 June 10.00 0.00 0.00 0.00"});
    // Nothing at all: the table is left empty.
    ASSERT_TRUE(f_assemble_month_income(7, 2010, results));
    EXPECT_EQ(results.toString(), "0");
    EXPECT_TRUE(rows("month_income_tb").isEmpty());
}

TEST_F(Assembly, AFailedWriteIsShownAndRolledBack) {
    addStay(1, {2009, 3, 9}, "100.00", "0.00");
    rt::Decimal results;
    ASSERT_TRUE(f_assemble_month_income(3, 2009, results));
    // Committed so that the rollback of the failing run cannot take away the March row.
    ASSERT_EQ(sqlca.commit(), 0);
    // Makes deletes from the table fail, so the next run stops when it clears the old rows. This
    // too is committed, to survive the rollback.
    ASSERT_EQ(refuseWrites("keep_month", "DELETE", "month_income_tb"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    messages.expect("WARNING! - SQL ERROR on Income Statement");
    EXPECT_FALSE(f_assemble_month_income(3, 2009, results));
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.log().size(), 1);
    EXPECT_TRUE(messages.log().front().contains("refused by test"))
        << messages.log().front().toStdString();
    // The first run had left a total in results, so 0 shows that the failing run resets it.
    EXPECT_EQ(results.toString(), "0");
    EXPECT_EQ(rows("month_income_tb").size(), 1);
}

} // namespace
