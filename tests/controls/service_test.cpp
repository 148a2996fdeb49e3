/*
 * Drives the window for service types and checks the values a new line starts with, the refused
 * saves and deletes, and the rows stored in service_tb. Rows are inserted by SQL before open(),
 * which sets the window and dw pointers the tests then use. Unlike the rooms form, the lines are
 * edited in one grid, so a new line stands below the stored ones and is addressed by its row
 * number.
 */
#include "controls/d_service.h"
#include "controls/w_service.h"
#include "tests/controls/controlstest.h"

namespace {

using namespace Service;

class ServiceTest : public ControlsTest {
protected:
    void open() {
        window = openWindow<w_service>("w_service");
        ASSERT_NE(window, nullptr);
        dw = window->dw_datawindow();
    }
    // Stores the company row; a null value leaves it without a tax rate.
    void company(const rt::Value& tax) {
        run("INSERT INTO company_tb (company_name, tax_percentage) VALUES ('Lakeside Inn', ?)",
            {tax});
    }
    w_service* window = nullptr;
    rt::DataWindow* dw = nullptr;
};

// The company data and the tax a new line should start with. If row is false no company is stored
// and tax is not used.
struct CompanyTax {
    const char* name;
    bool row;
    const char* tax; // "" for null
    const char* started;
};

class ServiceStartingTax : public ServiceTest, public ::testing::WithParamInterface<CompanyTax> {};

TEST_P(ServiceStartingTax, ANewLineStartsWithTheCompanyRate) {
    const CompanyTax& c = GetParam();
    if (c.row)
        company(*c.tax ? rt::Value(rt::Decimal::fromString(c.tax)) : rt::Value());
    open();
    press(window, "cb_add");
    EXPECT_EQ(dw->getitemdecimal(1, tax_percentage), rt::Decimal::fromString(c.started));
    EXPECT_TRUE(dw->getitem(1, service_type).isNull());
    EXPECT_TRUE(dw->getitem(1, service_fee).isNull());
    // The cursor is on the type, the one field that must be filled in.
    EXPECT_EQ(dw->getcolumn(), service_type);
}

// The rate 7.25 is taken over as it is; a null rate and a missing company row both give 0, not
// null.
INSTANTIATE_TEST_SUITE_P(Add, ServiceStartingTax,
                         ::testing::Values(CompanyTax{"CompanyRate", true, "7.25", "7.25"},
                                           CompanyTax{"NullRate", true, "", "0"},
                                           CompanyTax{"NoCompany", false, "", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, AnEmptyFeeIsStoredAsZeroAndAnEmptyTaxStaysNull) {
    open();
    press(window, "cb_add");
    // Goes into the current column, which is the type after Add. The save has to take this text
    // over itself, as nothing accepts it beforehand.
    dw->settext(QStringLiteral("Laundry"));
    // Clears the starting 0. The two empty fields are then stored differently: the fee becomes 0,
    // the tax stays null.
    dw->setitem(1, tax_percentage, rt::Value());
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(value("SELECT service_fee FROM service_tb").toDecimal(), rt::Decimal(0));
    EXPECT_TRUE(value("SELECT tax_percentage FROM service_tb").isNull());
    EXPECT_EQ(dw->describe("service_fee.format"), "###,##0.00;[RED](###,##0.00)");
    EXPECT_FALSE(window->ib_add);
}

TEST_F(ServiceTest, SaveRefusesAMissingOrRepeatedType) {
    run("INSERT INTO service_tb VALUES ('Laundry', 5, 7)");
    open();
    press(window, "cb_add");
    messages.expect("SERVICE TYPE ERROR");
    dw->setitem(2, service_fee, 3);
    press(window, "cb_update");
    // Differs from the stored 'Laundry' in its first letter's case alone and still counts as a
    // repeat.
    dw->setitem(2, service_type, QStringLiteral("laundry"));
    // Moves off the faulty line, so that row 2 being current at the end is the work of the
    // refusal.
    dw->setrow(1);
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    EXPECT_EQ(messages.log(),
              (QStringList{"SERVICE TYPE ERROR: Service Type is required. \nUpdate was not done.",
                           "INPUT ERROR: Service Type 'laundry' already exists in Table.\nUpdate "
                           "was not done."}));
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(count("service_tb"), 1);
}

TEST_F(ServiceTest, ChangingAFeeLeavesTheTypeAlone) {
    run("INSERT INTO service_tb VALUES ('Laundry', 5, 7)");
    open();
    // The line keeps its type, so the search for duplicates must leave out the line itself.
    dw->setitem(1, service_fee, 6);
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty()) << "its own type is no duplicate";
    EXPECT_EQ(value("SELECT service_fee FROM service_tb").toDecimal(), rt::Decimal(6));
}

TEST_F(ServiceTest, TypingIntoALineWithoutTypeWarns) {
    open();
    press(window, "cb_add");
    messages.expect("INPUT ERROR");
    // A fee typed before the type brings the warning but is kept. Typing the type afterwards
    // brings none, so the count stays at 1.
    type(dw, 1, service_fee, QStringLiteral("4"));
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(messages.log(), QStringList{"INPUT ERROR: Service Type is Required."});
    EXPECT_EQ(dw->getitemdecimal(1, service_fee), rt::Decimal(4)) << "the value stays";
    type(dw, 1, service_type, QStringLiteral("Bar"));
    EXPECT_EQ(dw->accepttext(), 1);
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(ServiceTest, ATypeThatChargesNameStays) {
    // A charge that names the type blocks both the delete and a rename. The messages name the
    // stored 'Laundry', even when the grid already says 'Wash'.
    run("INSERT INTO service_tb VALUES ('Laundry', 5, 7)");
    run("INSERT INTO reservations_tb (reservation_number) VALUES (1)");
    run("INSERT INTO charges_tb (reservation_number, charge_no, service_type) "
        "VALUES (1, 1, 'Laundry')");
    open();
    messages.expect("DELETE");
    press(window, "cb_delete");
    dw->setitem(1, service_type, QStringLiteral("Wash"));
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    EXPECT_EQ(messages.log(),
              (QStringList{"DELETE: Service Type 'Laundry' is referenced \nby a Service Charge "
                           "entry. \n\nIt cannot be deleted now.",
                           "INPUT ERROR: Service Type 'Laundry' is referenced \nby a Service "
                           "Charge entry. \n\nIt cannot be changed now."}));
    EXPECT_EQ(count("service_tb", "service_type = 'Laundry'"), 1);
}

TEST_F(ServiceTest, AFailedSaveKeepsTheChanges) {
    open();
    press(window, "cb_add");
    dw->settext(QStringLiteral("Bar"));
    breakTable("service_tb");
    messages.expect("UPDATE");
    press(window, "cb_update");
    EXPECT_EQ(
        messages.log(),
        QStringList{"UPDATE: Service Type 'Bar' already exists. \nUpdate was not successful"});
    // The second press stores the line without its being typed again, so the failed save left it
    // in the grid.
    restore();
    press(window, "cb_update");
    EXPECT_EQ(count("service_tb"), 1);
}

} // namespace
