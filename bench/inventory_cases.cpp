// The supplies inventory: its lists, reports, printing and purge.
#include "bench/bench_case.h"
#include "bench/hotel_generator.h"
#include "globals/globals.h"
#include "inventory/inventory_purge.h"
#include "runtime/dwui/datawindow.h"

#include <QDir>
#include <QFile>

namespace {

using namespace bench;

// The year's supplies used laid out on pages and printed to a PDF file.
Case printUsageYearCase(int year) {
    // The lambda's result is the number of rows retrieved, or -1 when printing fails. The year is
    // captured by value, so the case stays usable after this function has returned.
    return {"print supplies used year [d_inventory_used_report_year]",
            [year] {
                // A new DataWindow for each run, so no run prints rows left in the buffer by the
                // one before. The order matters: the data object supplies the query, the
                // transaction object the connection, and retrieve needs both.
                rt::DataWindow dw;
                dw.setDataObject(QStringLiteral("d_inventory_used_report_year"));
                dw.settransobject(sqlca);
                const long rows = dw.retrieve(year);
                // Ends the transaction before the slow part: the print below works from the rows
                // already held in dw and keeps no read open on the database.
                sqlca.commit();
                // The name is fixed, so a file left by an interrupted run is reused instead of
                // piling up.
                const QString pdf =
                    QDir::temp().filePath(QStringLiteral("lodvane-bench-usage.pdf"));
                const int printed = dw.print(nullptr, false, pdf);
                // Removed before the result is looked at, so a failed print leaves no partial file
                // either. If there is no file, remove just returns false, which is ignored.
                QFile::remove(pdf);
                // Only a print result of 1 counts as success. An empty report that prints still
                // gives 0, which stays distinct from -1.
                return printed == 1 ? static_cast<long long>(rows) : -1LL;
            },
            [] {},
            {},
            false};
}

// Each retrieval case pairs a DataWindow object with the SQL text for the same list. Values follow
// the order of the question marks: the month query tests month before year, so it takes {6, year},
// June first.
std::vector<Case> inventoryCases() {
    // Taken from the generator's day, not the system clock, so the cases ask for the same rows
    // whenever they run. With today() at 14 December 2026 this is 2025, the last calendar year
    // that is wholly over.
    const int year = HotelGenerator::today().year() - 1;
    return {
        retrievalCase(
            "inventory_report_vw", "d_inventory_report",
            QStringLiteral("SELECT v.item_no, v.item_name, v.minimum_units, v.batch_no, "
                           "v.date_purchased, v.units_on_hand, v.unit_cost, v.total_cost, "
                           "v.location, v.supplier, v.units_in_batch, c.currency_sign "
                           "FROM inventory_report_vw v, company_tb c "
                           "ORDER BY v.item_no, v.batch_no")),
        retrievalCase(
            "inventory_reorder_vw", "d_reorder_report",
            QStringLiteral("SELECT item_no, item_name, batch_no, units_on_hand, unit_cost, "
                           "total_cost, location, supplier, minimum_units, reorder_units "
                           "FROM inventory_reorder_vw ORDER BY item_no, batch_no")),
        retrievalCase("inventory_onhand_vw", "d_reorder_summary",
                      QStringLiteral("SELECT DISTINCT r.item_no, r.item_name, r.minimum_units, "
                                     "o.units_on_hand FROM inventory_reorder_vw r "
                                     "JOIN inventory_onhand_vw o ON o.item_no = r.item_no "
                                     "ORDER BY r.item_no")),
        retrievalCase("supplies_used_vw year", "d_inventory_used_report_year",
                      QStringLiteral("SELECT year, month, date_used, item_name, item_no, batch_no, "
                                     "use_no, units_used, unit_cost, total_cost_used "
                                     "FROM supplies_used_vw WHERE year = ? ORDER BY month"),
                      {year}),
        retrievalCase("supplies_used_vw month", "d_inventory_used_report_month",
                      QStringLiteral("SELECT year, month, date_used, item_name, item_no, batch_no, "
                                     "use_no, units_used, unit_cost, total_cost_used "
                                     "FROM supplies_used_vw WHERE month = ? AND year = ? "
                                     "ORDER BY date_used"),
                      {6, year}),
        printUsageYearCase(year),
        retrievalCase("inventory items", "d_inventory_setup_list",
                      QStringLiteral("SELECT item_no, item_name, minimum_units "
                                     "FROM inventory_items_tb")),
        retrievalCase("suppliers", "d_supplier_list",
                      QStringLiteral("SELECT supplier_no, name FROM supplier_tb")),
        retrievalCase("inventory purchases", "d_inventory_purchase_list",
                      QStringLiteral("SELECT p.item_no, p.batch_no, i.item_name, i.minimum_units "
                                     "FROM inventory_purchased_tb p JOIN inventory_items_tb i "
                                     "ON i.item_no = p.item_no ORDER BY p.item_no, p.batch_no")),
        retrievalCase("inventory uses", "d_inventory_used_list",
                      QStringLiteral("SELECT u.item_no, u.batch_no, u.use_no, i.item_name, "
                                     "u.date_used, u.units_used FROM inventory_used_tb u JOIN "
                                     "inventory_items_tb i ON i.item_no = u.item_no "
                                     "ORDER BY u.item_no, u.batch_no, u.use_no")),
        // Every table checked up to today: counted and deleted, then rolled back so that
        // each run (and the shell's) starts from the same data.
        {"inventory purge, all tables",
         [] {
             InventoryPurge purge({true, true, true, true}, HotelGenerator::today());
             if (purge.run() != InventoryPurge::Done)
                 return -1LL;
             long long rows = 0;
             // Sums the deletions while they are still pending: 40 uses, 10 purchases, 3 items and
             // 2 suppliers would give 55.
             for (InventoryPurge::Step s : {InventoryPurge::Used, InventoryPurge::Purchased,
                                            InventoryPurge::Items, InventoryPurge::Suppliers})
                 rows += purge.deleted(s);
             // The count is returned only if the rollback succeeds, since otherwise later cases
             // could not rely on unchanged data.
             return purge.rollback() == InventoryPurge::Done ? rows : -1LL;
         }},
    };
}

} // namespace

// Sits outside the unnamed namespace but in the same file, because inventoryCases has internal
// linkage and cannot be named from another source file.
LODVANE_BENCH_CASES(inventoryCases);
