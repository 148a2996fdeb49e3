// Two desks on one set-up record: the other desk saves first, then this desk saves from
// the copy it read before. Changes to different columns both stand; the second of two
// changes to one column is refused and changes nothing.
#include "controls/company_columns.h"
#include "controls/rate_dataobjects.h"
#include "controls/w_company.h"
#include "controls/w_rate_parameters.h"
#include "controls/w_room_rates.h"
#include "functions/rate_table.h"
#include "tests/controls/controlstest.h"

namespace {

class TwoDesksSetup : public ControlsTest {
protected:
    static void expectRefused(const MessageScript& messages) {
        ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
        EXPECT_TRUE(messages.shown()[0].text.startsWith(
            QStringLiteral("Row changed between retrieve and update.")))
            << messages.log().join('\n').toStdString();
    }
};

struct CompanyCase {
    const char* name;
    int column;
    const char* typed;
    const char* stored; // tax number | tax name after this desk's Save
    const char* named;  // the entry a refusal names, "" for none
};

class TwoDesksCompany : public TwoDesksSetup, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(TwoDesksCompany, NothingIsLostWithoutAWord) {
    const CompanyCase& c = GetParam();
    run("INSERT INTO company_tb (company_name, currency_sign, taxname, taxnumber, "
        "tax_percentage, checkin_time, checkout_time, stat_hdr_lines, include_tax) VALUES "
        "('Lakeside Inn', '$', 'GST', '123', 5, ?, ?, 0, 'Yes')",
        {QTime(14, 0), QTime(11, 0)});
    auto* w = openWindow<w_company>("w_company");
    ASSERT_NE(w, nullptr);
    elsewhere(QStringLiteral("UPDATE company_tb SET taxnumber = '999', phone = '555-0100'"));
    w->dw_datawindow()->setitem(1, c.column, QString::fromLatin1(c.typed));
    messages.expect("UPDATE");
    press(w, "cb_update");
    EXPECT_EQ(value("SELECT taxnumber FROM company_tb").toString() + QLatin1Char('|') +
                  value("SELECT taxname FROM company_tb").toString(),
              c.stored);
    if (*c.named) {
        expectRefused(messages);
        EXPECT_TRUE(messages.shown()[0].text.contains(
            QStringLiteral("now stands in: %1.").arg(QLatin1String(c.named))))
            << messages.log().join('\n').toStdString();
    } else
        EXPECT_EQ(messages.log(), QStringList{"UPDATE: Company Table Update was successful"});
}

INSTANTIATE_TEST_SUITE_P(, TwoDesksCompany,
                         ::testing::Values(CompanyCase{"TaxNameHere", CompanyColumns::taxname,
                                                       "VAT", "999|VAT", ""},
                                           CompanyCase{"TaxNumberOnBoth", CompanyColumns::taxnumber,
                                                       "555", "999|GST", "Tax Number"},
                                           CompanyCase{"PhoneOnBoth", CompanyColumns::phone,
                                                       "555-0199", "999|GST", "Phone"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One room's rate typed at both desks: the second Save is refused and read again.
TEST_F(TwoDesksSetup, ARoomRateTypedAtBothDesksIsRefusedTheSecondTime) {
    rooms({1});
    parameters({"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    auto* grid = openWindow<w_room_rates>("w_room_rates", QStringLiteral("Setup Normal Call"));
    ASSERT_NE(grid, nullptr);
    rt::DataWindow* dw = grid->dw_datawindow();
    ASSERT_EQ(dw->rowcount(), 1);
    elsewhere(QStringLiteral("UPDATE room_rate_tb SET room_rate = 90"));
    type(dw, 1, RoomRates::room_rate, QStringLiteral("85"));
    messages.expect("UPDATE");
    press(grid, "cb_update");
    expectRefused(messages);
    EXPECT_EQ(value("SELECT room_rate FROM room_rate_tb").toDecimal(), rt::Decimal(90));
    EXPECT_EQ(dw->getitemnumber(1, RoomRates::room_rate), rt::Decimal(90));
    // Typed again over what is stored now, it stands.
    messages.clear();
    type(dw, 1, RoomRates::room_rate, QStringLiteral("85"));
    press(grid, "cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(value("SELECT room_rate FROM room_rate_tb").toDecimal(), rt::Decimal(85));
}

// The other desk renames a rate name that this desk still shows under its old name, and
// this desk deletes it: the refusal says why, nothing is deleted, and the list shows the
// name as stored.
TEST_F(TwoDesksSetup, DeletingARateNameRenamedMeanwhileSaysWhy) {
    rooms({1});
    parameters({"Rack", "Web"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    auto* w = openWindow<w_rate_parameters>("w_rate_parameters");
    ASSERT_NE(w, nullptr);
    rt::DataWindow* list = w->dw(w_rate_parameters::RateType);
    const long web = list->find(QStringLiteral("rate_type = 'Web'"), 1, list->rowcount());
    ASSERT_GT(web, 0);
    elsewhere(QStringLiteral("UPDATE rate_type_tb SET rate_type = 'Walk-in' WHERE rate_type = "
                             "'Web'"));
    elsewhere(QStringLiteral("UPDATE room_rate_tb SET rate_type = 'Walk-in' WHERE rate_type = "
                             "'Web'"));
    list->setrow(web);
    messages.expect("DELETE");
    press(w, "cb_rate_delete");
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Delete Failed.\n\n") + rt::DataStore::rowChangedText());
    EXPECT_EQ(count("rate_type_tb"), 2);
    EXPECT_EQ(count("room_rate_tb", "rate_type = 'Walk-in'"), 1);
    EXPECT_GT(list->find(QStringLiteral("rate_type = 'Walk-in'"), 1, list->rowcount()), 0)
        << "read again";
}

} // namespace
