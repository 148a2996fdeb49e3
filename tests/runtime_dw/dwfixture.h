/*
 * Builds the guest table that the data store tests work on and supplies the pieces they share.
 * SetUp() creates guest_tb with four rows, and guests() and mixedCaseGuests() each hand out a
 * fresh definition over its columns. A test gives such a definition to a DataStore bound to sqlca;
 * keys() then shows what the store holds and tableRows() what the database holds.
 */
#pragma once

#include "globals/globals.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dw/datastore.h"
#include "tests/support/harness.h"

// A guest table with a few rows and data objects over it.
class DwTest : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        ASSERT_EQ(sqlca.executeImmediate(
                      QStringLiteral("CREATE TABLE guest_tb (guest_no integer PRIMARY KEY, name %1 "
                                     "NOT NULL, city varchar(35), rate numeric(15,2), arrival "
                                     "date, checkin time)")
                          .arg(sqlca.dialect().textType(35, QStringLiteral("name")))),
                  0);
        struct G {
            int no;
            const char* name;
            const char* city;
            const char* rate;
            const char* arrival;
        };
        // The rate of guest 3 has three decimals on purpose: rounded to two it becomes 70.13, the
        // text the tests expect.
        const G guests[] = {{1, "Smith, Ann", "Leeds", "80.50", "2026-12-01"},
                            {2, "Brown, Bob", "York", "95.00", "2026-12-03"},
                            {3, "Adams, Cy", "Leeds", "70.125", "2026-11-20"},
                            {4, "Young, Di", "Bath", "120.00", "2026-12-10"}};
        for (const G& g : guests)
            ASSERT_EQ(sqlca.execute("INSERT INTO guest_tb VALUES (?, ?, ?, ?, ?, '14:00:00')",
                                    {g.no, g.name, g.city, rt::Decimal::fromString(g.rate),
                                     QDate::fromString(g.arrival, Qt::ISODate)}),
                      0);
        // Without this commit, a test's own rollback would also remove the rows, and a second
        // connection could not see them.
        ASSERT_EQ(sqlca.commit(), 0);
    }

    // The where text goes in unchanged before ORDER BY, so it must bring its own WHERE keyword;
    // left empty, all guests are read.
    static rt::DataObjectDef guests(const QString& where = QString()) {
        rt::DataObjectDef d("d_test_guests");
        d.select("SELECT guest_no, name, city, rate, arrival, checkin FROM guest_tb " + where +
                 " ORDER BY guest_no");
        d.column("guest_no", rt::ColumnType::number()).key().at(9, 4, 200);
        d.column("name", rt::ColumnType::text(35)).at(220, 4, 700).tab(10);
        d.column("city", rt::ColumnType::text(35)).tab(20);
        d.column("rate", rt::ColumnType::decimal(2)).tab(30).format("###,##0.00");
        d.column("arrival", rt::ColumnType::date()).tab(40);
        d.column("checkin", rt::ColumnType::time()).tab(50);
        d.text("guest_no_t", "Guest\nNo").at(9, 4, 200).border(6);
        d.text("name_t", "Guest Name").at(220, 4, 700).border(6);
        d.update("guest_tb");
        d.bandHeight(rt::Band::Header, 140);
        return d;
    }

    // The same columns named in mixed case, with a computed field named as a column and
    // one that reads it.
    static rt::DataObjectDef mixedCaseGuests() {
        rt::DataObjectDef d("d_test_guests");
        d.select(
            "SELECT guest_no, name, city, rate, arrival, checkin FROM guest_tb ORDER BY guest_no");
        d.column("Guest_No", rt::ColumnType::number()).key();
        d.column("Name", rt::ColumnType::text(35));
        d.column("City", rt::ColumnType::text(35));
        d.column("Rate", rt::ColumnType::decimal(2));
        d.column("Arrival", rt::ColumnType::date());
        d.column("CheckIn", rt::ColumnType::time());
        // Differs from the column Rate only in case. For guest 1, Weekly would be 7000 from this
        // field but 563.50 from the column.
        d.compute("rate", "guest_no * 1000");
        d.compute("Weekly", "rate * 7");
        return d;
    }

    // The guest numbers of the primary buffer, in order.
    static std::vector<long> keys(const rt::DataStore& ds) {
        std::vector<long> k;
        // Rows count from 1, and column 1 is guest_no, the first one selected.
        for (long r = 1; r <= ds.rowcount(); ++r)
            k.push_back(long(ds.getitemnumber(r, 1).toLongLong()));
        return k;
    }

    // Reads through sqlca, so uncommitted writes of that connection show too. A null rate leaves a
    // trailing space, and a failed query gives an empty list.
    QStringList tableRows() {
        QStringList rows;
        auto q = sqlca.query("SELECT guest_no, name, rate FROM guest_tb ORDER BY guest_no", {});
        while (q && q->next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q->value(0).toString(), q->value(1).toString(),
                             q->value(2).isNull()
                                 ? QString()
                                 : rt::Decimal::fromString(q->value(2).toString()).toString(2));
        return rows;
    }
};
