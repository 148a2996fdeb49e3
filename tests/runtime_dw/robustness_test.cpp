/*
 * Runs 3000 random calls against one DataStore holding four guest rows. A seeded generator picks
 * the call and joins the pieces that make up its text. The store is never rebuilt between rounds,
 * so a sort, filter or modification that took hold is still there for the calls after it. Refused
 * texts are no failure: the test ends by checking that the four rows are all accounted for.
 */
#include "tests/runtime_dw/dwfixture.h"

#include <random>

// Texts that reach the engine from scripts and from the operator never crash it: random
// modify, describe, sort, filter, find and typed texts built from the characters that
// matter to its parsers.
TEST_F(DwTest, RandomTextsNeverCrashTheEngine) {
    rt::DataStore ds;
    auto def = guests();
    // The computed column and the group give the pieces "weekly" and "for group 1" something real
    // to refer to.
    def.compute("weekly", "rate * 7");
    def.group({"city"});
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ds.itemerror = [](long, const QString&, const QString&) {
        return 1;
    };

    // "sum(" and "evaluate(" open a bracket that closes only if ")" is drawn later, and the twenty
    // nines exceed any 64-bit integer.
    const QStringList pieces = {"name",
                                "rate",
                                "city",
                                "weekly",
                                "guest_no",
                                "_t",
                                ".",
                                "=",
                                " ",
                                "'",
                                "\"",
                                "~",
                                "(",
                                ")",
                                ",",
                                "A",
                                "D",
                                "x",
                                "text",
                                "DataWindow",
                                "Zoom",
                                "Header.Height",
                                "dddw.PercentWidth",
                                "1",
                                "-2",
                                "99999999999999999999",
                                "and",
                                "or",
                                "not",
                                "<",
                                ">=",
                                "+",
                                "*",
                                "/",
                                "sum(",
                                "for all",
                                "for group 1",
                                "\t",
                                "\n",
                                "evaluate(",
                                "protect",
                                "border",
                                "#",
                                "?",
                                ":"};
    // A fixed seed lets a failure be repeated; an added piece or an extra draw changes the texts
    // that follow.
    std::mt19937 random(20261214);
    auto text = [&]() {
        // Joins 0 to 11 pieces with nothing between them: "rate", ">=" and "1" give "rate>=1".
        QString s;
        const int n = int(random() % 12);
        for (int i = 0; i < n; ++i)
            s += pieces[int(random() % pieces.size())];
        return s;
    };
    for (int i = 0; i < 3000; ++i) {
        switch (random() % 7) {
        case 0:
            ds.modify(text());
            break;
        case 1:
            ds.describe(text());
            break;
        case 2:
            ds.setsort(text());
            ds.sort();
            break;
        case 3:
            if (ds.setfilter(text()) == 1)
                ds.filter();
            break;
        case 4:
            // Both bounds run from -1 to 5, so they can fall outside the four rows or be reversed.
            ds.find(text(), long(random() % 7) - 1, long(random() % 7) - 1);
            break;
        case 5:
            // Row 5 lies past the four retrieved.
            ds.setrow(long(random() % 5) + 1);
            ds.setcolumn(int(random() % 7));
            ds.settext(text());
            ds.accepttext();
            break;
        default:
            ds.setfilter("");
            ds.filter();
        }
    }
    // No call here inserts or deletes, so filtering can only move rows between the two counts.
    EXPECT_EQ(ds.rowcount() + ds.filteredcount(), 4);
}
