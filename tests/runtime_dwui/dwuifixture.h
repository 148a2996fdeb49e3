/*
 * Sets up a small database of guests and stays, with two DataWindow definitions, a list and a
 * form, for tests to show over it. SetUp fills and commits the tables through sqlca; makeList and
 * makeForm then put a definition in a control bound to that same sqlca. The lookup helpers find
 * what a page holds by object name and row. A form comes back with its row already retrieved,
 * while a test using the list must call retrieve itself.
 */
#pragma once

#include "globals/globals.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dwui/datawindow.h"
#include "tests/support/harness.h"

#include <QTest>

// Guests with their stays, shown through DataWindow controls.
class DwUiTest : public LodvaneTest {
protected:
    // The base SetUp runs before the first use of sqlca. A failed ASSERT leaves this function at
    // once, so later statements don't run against half-made tables.
    void SetUp() override {
        LodvaneTest::SetUp();
        ASSERT_EQ(sqlca.executeImmediate(
                      "CREATE TABLE stay_tb (stay_no integer PRIMARY KEY, guest varchar(35), "
                      "city varchar(35), month varchar(3), balance numeric(15,2), "
                      "arrival date, confirmed varchar(5))"),
                  0);
        ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE city_tb (city varchar(35), country "
                                         "varchar(35))"),
                  0);
        struct S {
            int no;
            const char* guest;
            const char* city;
            const char* month;
            const char* balance;
            const char* arrival;
            const char* confirmed;
        };
        // The balances cover both signs and zero. They add up to 80.50 - 15.00 + 70.25 + 0.00 =
        // 135.75, so changing one also changes the total that list() computes.
        const S stays[] = {{1, "Smith, Ann", "Leeds", "Jan", "80.50", "2026-01-04", "Yes"},
                           {2, "Brown, Bob", "York", "Jan", "-15.00", "2026-01-09", "No"},
                           {3, "Adams, Cy", "Leeds", "Feb", "70.25", "2026-02-11", "Yes"},
                           {4, "Young, Di", "Bath", "Feb", "0.00", "2026-02-20", "No"}};
        for (const S& s : stays)
            ASSERT_EQ(
                sqlca.execute("INSERT INTO stay_tb VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {s.no, s.guest, s.city, s.month, rt::Decimal::fromString(s.balance),
                               QDate::fromString(s.arrival, Qt::ISODate), s.confirmed}),
                0);
        // Every city named in a stay has one row here; a stay added with a new city needs its row
        // too.
        for (const char* c : {"Bath", "Leeds", "York"})
            ASSERT_EQ(sqlca.execute("INSERT INTO city_tb VALUES (?, 'England')", {c}), 0);
        ASSERT_EQ(sqlca.commit(), 0);
    }

    // A list: one line a stay under raised headings, a total under the balances.
    static rt::DataObjectDef list() {
        rt::DataObjectDef d("d_test_stays");
        d.select("SELECT stay_no, guest, city, month, balance, arrival, confirmed FROM stay_tb "
                 "ORDER BY stay_no");
        d.presentation(rt::Presentation::Tabular);
        d.column("stay_no", rt::ColumnType::number()).key().at(10, 4, 200);
        d.column("guest", rt::ColumnType::text(35)).at(220, 4, 700).tab(10).limit(35);
        d.column("city", rt::ColumnType::text(35))
            .at(930, 4, 500)
            .tab(20)
            .dddw("d_test_cities", "city", "city", true, 150);
        // Rows come in stay_no order, which keeps equal months adjacent: Jan, Jan, Feb, Feb.
        // Another order in the select would change which neighbours repeat.
        d.column("month", rt::ColumnType::text(3)).at(1440, 4, 200).set("suppress", "1");
        // The colour expression gives blue above 50, so for stays 1 and 3, and black for the rest.
        // The format has its own red section for negatives such as stay 2.
        d.column("balance", rt::ColumnType::decimal(2))
            .at(1650, 4, 400)
            .format("###,##0.00;[RED](###,##0.00)")
            .align(rt::Alignment::Right)
            .color("0\tif(balance > 50, RGB(0, 0, 255), RGB(0, 0, 0))")
            .tab(30);
        d.column("arrival", rt::ColumnType::date()).at(2060, 4, 400).mask("[date]").tab(40);
        // Each entry ends with a slash and holds two parts split by a tab. Both parts are equal
        // here and match the Yes and No that SetUp stores.
        d.column("confirmed", rt::ColumnType::text(5))
            .at(2470, 4, 200)
            .dropdownlist("No\tNo/Yes\tYes/")
            .tab(50);
        d.text("stay_no_t", "Stay").at(10, 4, 200, 120).border(6);
        d.text("guest_t", "Guest Name").at(220, 4, 700, 120).border(6);
        d.text("balance_t", "Balance").at(1650, 4, 400, 120).border(6);
        d.compute("total", "sum(balance for all)")
            .in(rt::Band::Summary)
            .at(1650, 4, 400)
            .format("###,##0.00");
        // Leaves room for the headings, which start at 4 and are 120 high, so end at 124.
        d.bandHeight(rt::Band::Header, 130);
        d.bandHeight(rt::Band::Detail, 76);
        d.bandHeight(rt::Band::Summary, 76);
        d.update("stay_tb");
        return d;
    }

    // A form: one stay with its labels beside the fields.
    static rt::DataObjectDef form() {
        rt::DataObjectDef d("d_test_stay_form");
        // The name after the colon has to match the argument declared below; its value comes from
        // the call to retrieve.
        d.select("SELECT stay_no, guest, city, balance FROM stay_tb WHERE stay_no = :no");
        d.argument("no", rt::ColumnType::number());
        d.presentation(rt::Presentation::Freeform);
        d.column("stay_no", rt::ColumnType::number()).key().at(600, 20, 300);
        d.column("guest", rt::ColumnType::text(35)).at(600, 120, 900).tab(10);
        d.column("city", rt::ColumnType::text(35)).at(600, 220, 900).tab(20);
        d.column("balance", rt::ColumnType::decimal(2))
            .at(600, 320, 400)
            .format("###,##0.00;[RED](###,##0.00)");
        // Labels are placed in the detail band explicitly and share the y of their field, so
        // moving a field means moving its label.
        d.text("stay_no_t", "Stay Number").in(rt::Band::Detail).at(20, 20, 500);
        d.text("guest_t", "Guest Name").in(rt::Band::Detail).at(20, 120, 500);
        d.text("balance_t", "Balance Due").in(rt::Band::Detail).at(20, 320, 500);
        d.bandHeight(rt::Band::Detail, 420);
        d.update("stay_tb");
        return d;
    }

    // Texts shown for an object, by row (0 for header and summary objects).
    static std::map<long, QString> shown(const rt::DataWindow& dw, const QString& name) {
        // An object that is not on the page gives an empty map, and of two items with the same
        // name and row the later one wins.
        std::map<long, QString> out;
        for (const auto& item : dw.shownPage().items)
            if (item.name == name)
                out[item.row] = item.text;
        return out;
    }

    // Gives the first match, or nullptr if there is none. The pointer leads into page.items, so
    // the page must outlive it and stay unchanged.
    static const rt::DrawItem* item(const rt::ReportPage& page, const QString& name, long row = 0) {
        for (const auto& i : page.items)
            if (i.name == name && i.row == row)
                return &i;
        return nullptr;
    }

    // A shown form of `def` holding stay 2.
    std::unique_ptr<rt::DataWindow> makeForm(const rt::DataObjectDef& def) {
        // The definition must take one argument and yield exactly one row for stay 2. EXPECT is
        // used because ASSERT cannot stand in a function that returns a value, so the control is
        // returned even if the retrieve fails.
        auto dw = std::make_unique<rt::DataWindow>();
        dw->resize(800, 400);
        dw->show();
        dw->setDataObject(def);
        dw->settransobject(sqlca);
        EXPECT_EQ(dw->retrieve(2), 1);
        return dw;
    }

    // The control is neither shown nor filled yet; the caller does both as its test needs.
    std::unique_ptr<rt::DataWindow> makeList() {
        auto dw = std::make_unique<rt::DataWindow>();
        dw->resize(900, 400);
        dw->setDataObject(list());
        dw->settransobject(sqlca);
        return dw;
    }
};
