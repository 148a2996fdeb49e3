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

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

// What a desk is told of a row no longer stored under the name it was read with.
const char* const kGone = "This record has been deleted or renamed at another terminal since "
                          "it was read here.\nNothing has been saved; what is stored now is "
                          "shown.";

class TwoDesksSetup : public ControlsTest {
protected:
    // The window shown and active, for input as the operator gives it.
    static void showActive(rt::Window* w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    // The list's row whose first column shows `text`; 0 when none does.
    static long rowOf(rt::DataWindow* dw, const QString& text) {
        for (long row = 1; row <= dw->rowcount(); ++row)
            if (dw->getitemstring(row, 1) == text)
                return row;
        return 0;
    }
    // A click on the first column of `row`.
    static void clickRow(rt::DataWindow* dw, long row) {
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {},
                          dw->pointOf(dw->definition().columns[0].name, row));
    }
    static void click(rt::Window* w, const char* button) {
        QTest::mouseClick(w->control<QAbstractButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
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
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(kGone));
    EXPECT_EQ(count("rate_type_tb"), 2);
    EXPECT_EQ(count("room_rate_tb", "rate_type = 'Walk-in'"), 1);
    EXPECT_GT(list->find(QStringLiteral("rate_type = 'Walk-in'"), 1, list->rowcount()), 0)
        << "read again";
}

// The other desk deletes a row; this desk, with a name retyped over another row and not
// yet saved, deletes the same row: it is told the row is gone, not that its delete failed,
// and the retyped name stays for its Save.
struct GoneCase {
    const char* name;
    const char* window;
    const char* list;
    const char* del;
    const char* save;
    bool asked; // the delete asks first
    QStringList seed;
    const char* table;
    const char* column;
    const char* edited; // the name retyped here
    const char* typed;
    const char* gone; // the name deleted at both desks
};

class TwoDesksGone : public TwoDesksSetup, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TwoDesksGone, ADeleteOfARowDeletedMeanwhileKeepsTheOtherChanges) {
    const GoneCase& c = GetParam();
    for (const QString& sql : c.seed)
        run(sql);
    auto* w = openWindow<rt::Window>(c.window);
    ASSERT_NE(w, nullptr);
    showActive(w);
    auto* dw = w->control<rt::DataWindow>(QString::fromLatin1(c.list));
    ASSERT_NE(dw, nullptr);
    const long edited = rowOf(dw, QString::fromLatin1(c.edited));
    ASSERT_GT(edited, 0);
    clickRow(dw, edited);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
    elsewhere(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                  .arg(QLatin1String(c.table), QLatin1String(c.column)),
              {QString::fromLatin1(c.gone)});
    clickRow(dw, rowOf(dw, QString::fromLatin1(c.gone)));
    ASSERT_EQ(dw->getitemstring(edited, 1), c.typed);
    if (c.asked)
        messages.expect("DELETE", 1);
    messages.expect("DELETE");
    click(w, c.del);
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.log().last(),
              QStringLiteral("DELETE: ") + QString::fromUtf8(kGone) +
                  QStringLiteral("\n\nYour other changes are kept; check them and Save again."));
    EXPECT_EQ(rowOf(dw, QString::fromLatin1(c.gone)), 0);
    const long kept = rowOf(dw, QString::fromLatin1(c.typed));
    ASSERT_GT(kept, 0) << "the retyped name is kept";
    EXPECT_EQ(dw->getitemstatus(kept, 0), rt::ItemStatus::DataModified);
    const QString stored = QStringLiteral("%1 = ?").arg(QLatin1String(c.column));
    EXPECT_EQ(count(c.table, stored, {QString::fromLatin1(c.edited)}), 1);
    // Save stores it.
    messages.clear();
    messages.allow("TABLE UPDATE");
    click(w, c.save);
    EXPECT_EQ(count(c.table, stored, {QString::fromLatin1(c.typed)}), 1)
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(count(c.table, stored, {QString::fromLatin1(c.gone)}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TwoDesksGone,
    ::testing::Values(GoneCase{"CreditCards",
                               "w_credit_card",
                               "dw_datawindow",
                               "cb_delete",
                               "cb_update",
                               true,
                               {"INSERT INTO credit_card_tb (credit_card_name) VALUES ('Amex')",
                                "INSERT INTO credit_card_tb (credit_card_name) VALUES ('Visa')"},
                               "credit_card_tb",
                               "credit_card_name",
                               "Amex",
                               "Amex Gold",
                               "Visa"},
                      // A list that leaves the database's errors to the DataWindow.
                      GoneCase{
                          "Users",
                          "w_user",
                          "dw_datawindow",
                          "cb_delete",
                          "cb_update",
                          true,
                          {"INSERT INTO user_tb (user_name, user_id, password, access_code) VALUES "
                           "('Lee, Ann', 'ann', 'x', 1)",
                           "INSERT INTO user_tb (user_name, user_id, password, access_code) VALUES "
                           "('Ray, Bob', 'bob', 'x', 1)"},
                          "user_tb",
                          "user_name",
                          "Lee, Ann",
                          "Leigh, Ann",
                          "Ray, Bob"},
                      GoneCase{"RateNames",
                               "w_rate_parameters",
                               "dw_rate_type",
                               "cb_rate_delete",
                               "cb_rate_update",
                               false,
                               {"INSERT INTO rate_type_tb (rate_type) VALUES ('Rack')",
                                "INSERT INTO rate_type_tb (rate_type) VALUES ('Web')"},
                               "rate_type_tb",
                               "rate_type",
                               "Rack",
                               "Rack Plus",
                               "Web"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both desks rename one rate name: the second is told the name is gone under the name it
// read, which stands renamed with all its rates.
TEST_F(TwoDesksSetup, ARateNameRenamedAtBothDesksIsToldAsDeletedOrRenamed) {
    rooms({1, 2});
    parameters({"Rack", "Weekly"}, {"Single", "Double"}, {"High", "Low"});
    f_populate_rate_table(0);
    ASSERT_EQ(count("room_rate_tb", "rate_type = 'Weekly'"), 8);
    auto* w = openWindow<w_rate_parameters>("w_rate_parameters");
    ASSERT_NE(w, nullptr);
    showActive(w);
    rt::DataWindow* list = w->dw(w_rate_parameters::RateType);
    const long weekly = rowOf(list, QStringLiteral("Weekly"));
    ASSERT_GT(weekly, 0);
    clickRow(list, weekly);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("WeeklyB"));
    elsewhere(QStringLiteral("UPDATE rate_type_tb SET rate_type = 'WeeklyA' WHERE rate_type = "
                             "'Weekly'"));
    elsewhere(QStringLiteral("UPDATE room_rate_tb SET rate_type = 'WeeklyA' WHERE rate_type = "
                             "'Weekly'"));
    messages.expect("UPDATE");
    click(w, "cb_rate_update");
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(kGone));
    EXPECT_EQ(count("rate_type_tb", "rate_type LIKE 'Weekly%'"), 1);
    EXPECT_EQ(count("room_rate_tb", "rate_type = 'WeeklyA'"), 8);
    EXPECT_GT(rowOf(list, QStringLiteral("WeeklyA")), 0) << "read again";
    EXPECT_EQ(list->modifiedcount(), 0);
}

// Both desks save one new rate name at once, spelled in other capitals: the other desk
// saves between this desk's look for the name and its write, and this desk's Save is
// refused as a name stored already is, with one name stored.
struct SameNameCase {
    const char* name;
    const char* there; // saved at the other desk
    const char* here;
};

class TwoDesksSameName : public TwoDesksSetup,
                         public ::testing::WithParamInterface<SameNameCase> {};

TEST_P(TwoDesksSameName, IsStoredOnceAndTheSecondSaveRefused) {
    const SameNameCase& c = GetParam();
    rooms({1});
    parameters({"Rack"}, {"Single"}, {"High"});
    auto* w = openWindow<w_rate_parameters>("w_rate_parameters");
    ASSERT_NE(w, nullptr);
    press(w, "cb_rate_add");
    w->dw(w_rate_parameters::RateType)->settext(QString::fromUtf8(c.here));
    bool saved = false;
    sqlca.onStatement = [&saved, &c](const QString& sql, const std::vector<rt::Value>&) {
        if (saved || !sql.startsWith(QLatin1String("INSERT INTO rate_type_tb")))
            return;
        saved = true;
        elsewhere(QStringLiteral("INSERT INTO rate_type_tb (rate_type) VALUES (?)"),
                  {QString::fromUtf8(c.there)});
    };
    // The database's words, then the window's.
    messages.allow("DataWindow Error");
    messages.allow("UPDATE");
    press(w, "cb_rate_update");
    sqlca.onStatement = nullptr;
    ASSERT_TRUE(saved);
    const QStringList told = messages.log();
    ASSERT_EQ(told.size(), 2) << told.join('\n').toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("DataWindow Error: "))) << told[0].toStdString();
    EXPECT_EQ(told[1], QStringLiteral("UPDATE: Rate Type '%1' already exists. \nUpdate was not "
                                      "successful")
                           .arg(QString::fromUtf8(c.here)));
    EXPECT_EQ(count("rate_type_tb"), 2);
    EXPECT_EQ(count("rate_type_tb", "rate_type = ?", {QString::fromUtf8(c.here)}), 1);
}

INSTANTIATE_TEST_SUITE_P(, TwoDesksSameName,
                         ::testing::Values(SameNameCase{"DottedCapitalI", "İzmit", "izmit"},
                                           SameNameCase{"DottedCapitalIHere", "izmit", "İZMIT"},
                                           SameNameCase{"KelvinSign", "\u212Aelvin", "kelvin"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
