/*
 * Drives the company set-up window through its data window and its Save button, then checks the
 * boxes shown, the committed row and the global variables. A test first puts its row in the table,
 * if it wants one, then opens the window, changes cells, names the boxes it expects and triggers
 * cb_update. Reads of the table go through the fixture's value(), which rolls back first, so an
 * uncommitted save would not pass for a stored one. Parameterised tests take their inputs and
 * expected results from the tables below them. The last group uses mouse and key events instead of
 * setting cells, to test how times are typed.
 */
#include "controls/company_columns.h"
#include "controls/w_company.h"
#include "tests/controls/controlstest.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace CompanyColumns;

// The row has to be there before open(), because the form is filled as the window opens. With no
// row the form starts empty, as a test below shows.
class CompanyTest : public ControlsTest {
protected:
    void companyRow() {
        run("INSERT INTO company_tb (company_name, currency_sign, taxname, taxnumber, "
            "tax_percentage, checkin_time, checkout_time, stat_hdr_lines, include_tax) VALUES "
            "('Lakeside Inn', '$', 'GST', '123', 5, ?, ?, 0, 'Yes')",
            {QTime(14, 0), QTime(11, 0)});
    }
    // openWindow casts with dynamic_cast, so a window of another class comes back as null and
    // fails here.
    w_company* open() {
        auto* w = openWindow<w_company>("w_company");
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The column name is put into the SQL text because a bound parameter can only stand for a
    // value. There is no WHERE clause, so this relies on the table holding a single row.
    rt::Value stored(const char* column) {
        return value(QStringLiteral("SELECT %1 FROM company_tb").arg(QLatin1String(column)));
    }
};

TEST_F(CompanyTest, OpensOverTheDisabledHubWithTheRowAndItsLabel) {
    companyRow();
    w_company* w = open();
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_company");
    EXPECT_EQ(w->dw_datawindow()->getitemstring(1, company_name), "Lakeside Inn");
    EXPECT_EQ(w->dw_datawindow()->describe("include_taxes_t.text"),
              "Statement Amounts include Taxes");
    EXPECT_EQ(w->is_taxname, "GST");
    // The hub stays disabled for as long as the window is open, so closing has to come before the
    // last check.
    rt::close(w);
    EXPECT_TRUE(hub->isEnabled());
}

TEST_F(CompanyTest, AnEmptyTableGivesAnEmptyFormAndSaveInsertsIt) {
    w_company* w = open();
    rt::DataWindow* dw = w->dw_datawindow();
    // The one row exists only in the form at this point: the table still counts 0 rows, and Save
    // has to insert rather than update.
    ASSERT_EQ(dw->rowcount(), 1);
    EXPECT_EQ(count("company_tb"), 0);
    // The text is left in the edit without accepttext, so Save itself has to take it in. The outer
    // blanks must be gone both from the stored name and from gs_company_name.
    type(dw, 1, company_name, "  Harbour House  ");
    messages.expect("UPDATE");
    press(w, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{"UPDATE: Company Table Update was successful"});
    EXPECT_EQ(stored("company_name").toString(), "Harbour House");
    EXPECT_EQ(gs_company_name, "Harbour House");
}

// What the form shows as it opens: a blank tax number clears the tax name and
// percentage on the form; only "Yes" exactly says the amounts include the taxes.
struct OpeningCase {
    // Becomes the last part of the test's name, so within its suite it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* taxnumber;  // nullptr: null
    const char* includeTax; // nullptr: null
    const char* taxname;    // on the form
    const char* percentage;
    const char* label;
};

class CompanyOpening : public CompanyTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(CompanyOpening, TheTaxFieldsAndTheirLabelFollowTheRow) {
    const OpeningCase& c = GetParam();
    // A nullptr in the case becomes an empty rt::Value, which is bound as null. This keeps a null
    // tax number distinct from one made of blanks.
    run("INSERT INTO company_tb (company_name, currency_sign, taxname, taxnumber, "
        "tax_percentage, include_tax) VALUES ('Lakeside Inn', '$', 'GST', ?, 5, ?)",
        {c.taxnumber ? rt::Value(QString::fromLatin1(c.taxnumber)) : rt::Value(),
         c.includeTax ? rt::Value(QString::fromLatin1(c.includeTax)) : rt::Value()});
    w_company* w = open();
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->getitemstring(1, taxname), QString::fromLatin1(c.taxname));
    EXPECT_EQ(dw->getitemdecimal(1, tax_percentage),
              rt::Decimal::fromString(QString::fromLatin1(c.percentage)));
    EXPECT_EQ(dw->describe("include_taxes_t.text"), QString::fromLatin1(c.label));
    // Nothing is written by opening.
    EXPECT_EQ(stored("taxname").toString(), "GST");
}

// Null and blank tax numbers differ: three blanks empty the name and turn 5 into 0, while null
// leaves GST and 5 on the form. The label compares by exact case, so "yes" gives the same text as
// "No" or null.
INSTANTIATE_TEST_SUITE_P(Rows, CompanyOpening,
                         ::testing::Values(OpeningCase{"TaxNumberAndYes", "123", "Yes", "GST", "5",
                                                       "Statement Amounts include Taxes"},
                                           OpeningCase{"BlankTaxNumber", "   ", "Yes", "", "0",
                                                       "Statement Amounts include Taxes"},
                                           OpeningCase{"NullTaxNumber", nullptr, "No", "GST", "5",
                                                       "Statement Taxes shown separately"},
                                           OpeningCase{"YesInSmallLetters", "123", "yes", "GST",
                                                       "5", "Statement Taxes shown separately"},
                                           OpeningCase{"NullIncludeTax", "123", nullptr, "GST", "5",
                                                       "Statement Taxes shown separately"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields down to taxAnswer are the input. savedTaxname and savedPercent are read only when
// saved is true, so refused cases leave them as "".
struct SaveCase {
    const char* name;
    const char* companyName;
    const char* taxname;
    const char* taxnumber;
    const char* percent; // "" null
    int headerLines;
    bool emptyTimes;
    // Otherwise the answer given to the TAX PERCENTAGE question: 1 accepts the percentage and 2
    // refuses it.
    int taxAnswer; // 0: no question
    // Expected.
    const char* message; // title of the last box
    bool saved;
    const char* savedTaxname;
    const char* savedPercent; // "" null
};

class CompanySave : public CompanyTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(CompanySave, ChecksCompletesAndWritesTheRow) {
    const SaveCase& c = GetParam();
    companyRow();
    // Both globals start with values that differ from the row's 14:00 and Lakeside Inn. A save
    // that updates them, or a refusal that wrongly touches them, therefore shows.
    gt_checkin_time = QTime(15, 0);
    gs_company_name = "Before";
    w_company* w = open();
    rt::DataWindow* dw = w->dw_datawindow();
    dw->setitem(1, company_name, QString::fromLatin1(c.companyName));
    dw->setitem(1, taxname, QString::fromLatin1(c.taxname));
    dw->setitem(1, taxnumber, QString::fromLatin1(c.taxnumber));
    // An empty string stands for null here, which is not the same as "0": null is stored as null,
    // while zero also clears the tax name.
    dw->setitem(1, tax_percentage,
                *c.percent ? rt::Value(rt::Decimal::fromString(c.percent)) : rt::Value());
    dw->setitem(1, stat_hdr_lines, c.headerLines);
    if (c.emptyTimes) {
        dw->setitem(1, checkin_time, rt::Value());
        dw->setitem(1, checkout_time, rt::Value());
    }
    // The question is expected ahead of the closing box, since it is asked before the save ends.
    if (c.taxAnswer)
        messages.expect("TAX PERCENTAGE", c.taxAnswer);
    // When the question is itself the last box, as with 50.01 answered 2, it has been expected
    // already. Expecting it twice would leave one pending and fail the check after the press.
    if (QLatin1String(c.message) != QLatin1String("TAX PERCENTAGE"))
        messages.expect(QString::fromLatin1(c.message));
    press(w, "cb_update");
    // Catches an expected box that never came, for example if 50.01 were saved without the
    // question.
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().back().title, QString::fromLatin1(c.message));
    if (c.saved) {
        EXPECT_EQ(stored("company_name").toString(), QString::fromLatin1(c.companyName).trimmed());
        EXPECT_EQ(stored("taxname").toString(), QString::fromLatin1(c.savedTaxname));
        const rt::Value pct = stored("tax_percentage");
        // Null is tested apart from 0.00, because the two are different outcomes in the cases
        // below.
        if (*c.savedPercent)
            EXPECT_EQ(pct.toDecimal(), rt::Decimal::fromString(c.savedPercent));
        else
            EXPECT_TRUE(pct.isNull());
        EXPECT_EQ(gs_company_name, QString::fromLatin1(c.companyName).trimmed());
        // Emptied times are stored as null, but the global then holds midnight, not a null time.
        EXPECT_EQ(gt_checkin_time, c.emptyTimes ? QTime(0, 0) : QTime(14, 0));
        EXPECT_EQ(stored("checkin_time").isNull(), c.emptyTimes);
    } else {
        // Nothing written, and the globals keep what the saved record said.
        EXPECT_EQ(stored("company_name").toString(), "Lakeside Inn");
        EXPECT_EQ(stored("taxname").toString(), "GST");
        EXPECT_EQ(gs_company_name, "Before");
        EXPECT_EQ(gt_checkin_time, QTime(15, 0));
    }
}

// The pairs mark the limits: 50.00 passes unasked and 50.01 asks; 15 header lines pass and 16 are
// refused. The order of the checks shows too. With no tax name, 60.00 is cleared to 0.00 without a
// question, but with only the number missing the question comes first and the tax is dropped after
// Yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanySave,
    ::testing::Values(SaveCase{"Plain", "Lakeside Inn", "GST", "123", "5.00", 0, false, 0, "UPDATE",
                               true, "GST", "5.00"},
                      SaveCase{"NameTrimmed", "  Lakeside Lodge ", "GST", "123", "5.00", 0, false,
                               0, "UPDATE", true, "GST", "5.00"},
                      SaveCase{"BlankName", "   ", "GST", "123", "5.00", 0, false, 0,
                               "COMPANY NAME", false, "", ""},
                      SaveCase{"DefaultName", " Your Company Name ", "GST", "123", "5.00", 0, false,
                               0, "COMPANY NAME", false, "", ""},
                      SaveCase{"Fifty", "Lakeside Inn", "GST", "123", "50.00", 0, false, 0,
                               "UPDATE", true, "GST", "50.00"},
                      SaveCase{"FiftyPointOneYes", "Lakeside Inn", "GST", "123", "50.01", 0, false,
                               1, "UPDATE", true, "GST", "50.01"},
                      SaveCase{"FiftyPointOneNo", "Lakeside Inn", "GST", "123", "50.01", 0, false,
                               2, "TAX PERCENTAGE", false, "", ""},
                      SaveCase{"NoTaxNameClearsAll", "Lakeside Inn", "", "123", "60.00", 0, false,
                               0, "UPDATE", true, "", "0.00"},
                      SaveCase{"ZeroClearsNames", "Lakeside Inn", "GST", "123", "0", 0, false, 0,
                               "UPDATE", true, "", "0.00"},
                      SaveCase{"NoNumberDropsTaxAfterYes", "Lakeside Inn", "GST", "", "60.00", 0,
                               false, 1, "UPDATE", true, "", "0.00"},
                      SaveCase{"NullPercentKept", "Lakeside Inn", "GST", "123", "", 0, false, 0,
                               "UPDATE", true, "GST", ""},
                      SaveCase{"FifteenLines", "Lakeside Inn", "GST", "123", "5.00", 15, false, 0,
                               "UPDATE", true, "GST", "5.00"},
                      SaveCase{"SixteenLines", "Lakeside Inn", "GST", "123", "5.00", 16, false, 0,
                               "STATEMENT HEADER LINES", false, "", ""},
                      SaveCase{"EmptyTimes", "Lakeside Inn", "GST", "123", "5.00", 0, true, 0,
                               "UPDATE", true, "GST", "5.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanyTest, SixteenLinesNamesTheNumber) {
    companyRow();
    w_company* w = open();
    w->dw_datawindow()->setitem(1, stat_hdr_lines, 16);
    messages.expect("STATEMENT HEADER LINES");
    press(w, "cb_update");
    EXPECT_EQ(messages.log(),
              QStringList{"STATEMENT HEADER LINES: You have set the number of blank lines\nat "
                          "the top of the Guest Statement to 16.\nThe maximum is 15."});
    // A refused save leaves the operator in the column at fault.
    EXPECT_EQ(w->dw_datawindow()->getcolumn(), int(stat_hdr_lines));
}

TEST_F(CompanyTest, AFailedWriteRollsBackAndChangesNoGlobal) {
    companyRow();
    // gs_company_name needs no such line, since SetUp already gives it the name checked at the
    // end.
    gs_currency_sign = "$";
    w_company* w = open();
    w->dw_datawindow()->setitem(1, company_name, QStringLiteral("New Name"));
    w->dw_datawindow()->setitem(1, currency_sign, QStringLiteral("E"));
    // Only UPDATE is refused, and a row exists, so the save takes that path and fails in the
    // database after the form's own checks.
    refuseWrites("no_company", "UPDATE", "company_tb");
    messages.expect("UPDATE");
    press(w, "cb_update");
    // Fatal, because the next lines index the first box.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Company Table Update was not successful"));
    EXPECT_TRUE(messages.shown()[0].text.contains("refused by test"));
    dropRefusal("no_company", "company_tb");
    EXPECT_EQ(stored("company_name").toString(), "Lakeside Inn");
    EXPECT_EQ(gs_company_name, "Lakeside Inn");
    EXPECT_EQ(gs_currency_sign, "$");
}

} // namespace

namespace {

// Both default times take a time typed as digits or with its colon, as every time field
// does, and refuse letters as they are typed.
struct TimeTyping {
    const char* name;
    // Column numbers count from 1, while the definition's vector counts from 0, hence the
    // subtraction in the test.
    int column;
    const char* typed;
    const char* shown; // what the field holds after Tab
};

class CompanyTimes : public CompanyTest, public ::testing::WithParamInterface<TimeTyping> {};

TEST_P(CompanyTimes, TakeATimeTypedAsDigits) {
    const TimeTyping& c = GetParam();
    companyRow();
    w_company* w = open();
    // Key events go to the focus widget, so the window must be shown and active before the click.
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    rt::DataWindow* dw = w->dw_datawindow();
    const QString column = dw->definition().columns[size_t(c.column - 1)].name;
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf(column, 1));
    ASSERT_EQ(dw->getcolumn(), c.column);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(messages.log(), QStringList());
    // Tab must move on, which shows that the field accepted what was typed.
    EXPECT_NE(dw->getcolumn(), c.column) << "the field let the keyboard go";
    EXPECT_EQ(dw->getitemtime(1, c.column), QTime::fromString(QString::fromLatin1(c.shown)));
}

// Refused characters are dropped and the rest still counts: "a a1030" leaves 1030, which reads as
// 10:30.
INSTANTIATE_TEST_SUITE_P(
    Fields, CompanyTimes,
    ::testing::Values(TimeTyping{"checkInDigits", checkin_time, "1400", "14:00"},
                      TimeTyping{"checkInWithColon", checkin_time, "15:30", "15:30"},
                      TimeTyping{"checkInLettersRefused", checkin_time, "a a1030", "10:30"},
                      TimeTyping{"checkOutDigits", checkout_time, "1100", "11:00"},
                      TimeTyping{"checkOutLettersRefused", checkout_time, "x0930", "09:30"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
