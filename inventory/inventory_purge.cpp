/*
 * Deletes used-up inventory records in up to four steps on sqlca and holds the result open until
 * the operator decides. After a successful run() the write transaction is still open: the caller
 * shows countsText() and must then end it with commit() or rollback(). The step number indexes the
 * checks, the statements, the texts and the counts alike, so all four keep the order of Step. A
 * failure in run() or commit() goes through fail(), which has rolled back by the time it returns
 * Failed.
 */
#include "inventory/inventory_purge.h"

#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"

namespace {

// A batch goes when neither its item nor its batch number is named by any use left; an
// item when no batch names it; a supplier when no batch names it (names compared as the
// schema compares text).
const char* const kDelete[InventoryPurge::kSteps] = {
    "DELETE FROM inventory_used_tb WHERE date_used <= ?",
    "DELETE FROM inventory_purchased_tb WHERE NOT EXISTS (SELECT 1 FROM inventory_used_tb u "
    "WHERE u.item_no = inventory_purchased_tb.item_no) AND NOT EXISTS (SELECT 1 FROM "
    "inventory_used_tb u WHERE u.batch_no = inventory_purchased_tb.batch_no)",
    "DELETE FROM inventory_items_tb WHERE NOT EXISTS (SELECT 1 FROM inventory_purchased_tb p "
    "WHERE p.item_no = inventory_items_tb.item_no)",
    "DELETE FROM supplier_tb WHERE NOT EXISTS (SELECT 1 FROM inventory_purchased_tb p "
    "WHERE p.supplier = supplier_tb.name)",
};

// Repeats the two NOT EXISTS conditions of the Purchased delete and adds units_on_hand > 0. Both
// must change together, or the count shown no longer describes the batches deleted.
const char* const kHoldingUnits =
    "SELECT count(*) FROM inventory_purchased_tb WHERE units_on_hand > 0 AND NOT EXISTS "
    "(SELECT 1 FROM inventory_used_tb u WHERE u.item_no = inventory_purchased_tb.item_no) AND "
    "NOT EXISTS (SELECT 1 FROM inventory_used_tb u WHERE u.batch_no = "
    "inventory_purchased_tb.batch_no)";

} // namespace

const std::array<InventoryPurge::StepText, InventoryPurge::kSteps> InventoryPurge::kText = {{
    {"inventory_used_tb", "WARNING! - ERROR on Inventory Used Table Purge",
     "Inventory Used Table Rollback FAILED!", "Inventory Used Table"},
    {"inventory_purchased_tb", "WARNING! - ERROR on Inventory Purchased Table Purge",
     "Inventory Purchased Table Rollback FAILED!", "Inventory Purchased Table"},
    {"inventory_items_tb", "WARNING! - ERROR on Inventory Items Table Purge",
     "Inventory Items Table Rollback FAILED!", "Inventory Items Table"},
    {"supplier_tb", "WARNING! - ERROR on Suppliers Table Purge", "Suppliers Table Rollback FAILED!",
     "Suppliers Table"},
}};

InventoryPurge::InventoryPurge(const std::array<bool, kSteps>& checked, const QDate& purgeDate)
    : checked_(checked), date_(purgeDate) {}

// Picks the step whose texts head a failure of the whole transaction: with Used and Items checked
// it gives 2, with nothing checked 0.
int InventoryPurge::lastChecked() const {
    for (int s = kSteps - 1; s >= 0; --s)
        if (checked_[size_t(s)])
            return s;
    return 0;
}

InventoryPurge::Result InventoryPurge::run() {
    // Cleared so that a repeated run does not show counts of the one before.
    deleted_.fill(0);
    holdingUnits_ = 0;
    int first = 0;
    // The bound keeps `first` a valid index even with nothing checked: it then stops at 3.
    while (first < kSteps - 1 && !checked_[size_t(first)])
        ++first;
    if (sqlca.beginWrite() != 0)
        return fail(first);
    for (int s = 0; s < kSteps; ++s) {
        if (!checked_[size_t(s)])
            continue;
        // Counted after the Used step, so that batches freed by it are included, and before the
        // delete, after which their units can no longer be read.
        if (s == Purchased &&
            sqlca.selectInto(QString::fromLatin1(kHoldingUnits), {}, {&holdingUnits_}) != 0)
            return fail(s);
        const QString sql = QString::fromLatin1(kDelete[s]);
        // Only the Used statement has a placeholder, for the purge date; the date itself is
        // included in the deletion.
        if ((s == Used ? sqlca.execute(sql, {date_}) : sqlca.execute(sql)) != 0)
            return fail(s);
        // Taken at once, before the next statement on sqlca replaces it.
        deleted_[size_t(s)] = sqlca.SQLNRows;
    }
    return Done;
}

QString InventoryPurge::countsText() const {
    QString out;
    for (int s = 0; s < kSteps; ++s) {
        if (!checked_[size_t(s)])
            continue;
        const long n = deleted_[size_t(s)];
        out += QStringLiteral("%1: %2 %3")
                   .arg(QString::fromLatin1(kText[size_t(s)].name))
                   .arg(n)
                   .arg(n == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
        // One deleted batch with units left reads "Inventory Purchased Table: 1 row (1 still
        // holding units)".
        if (s == Purchased && holdingUnits_ > 0)
            out += QStringLiteral(" (%1 still holding units)").arg(holdingUnits_);
        out += QLatin1Char('\n');
    }
    return out;
}

InventoryPurge::Result InventoryPurge::fail(int step) {
    // The database's text is shown before the rollback, which uses the same sqlca.
    rt::MessageBox(QString::fromLatin1(kText[size_t(step)].failureTitle), sqlca.SQLErrText,
                   rt::Exclamation);
    if (rollbackOrHalt(step) == Halted)
        return Halted;
    return Failed;
}

// Done here means only that the rollback worked; fail() turns it into Failed for its caller.
InventoryPurge::Result InventoryPurge::rollbackOrHalt(int step) {
    if (sqlca.rollback() == 0)
        return Done;
    // Ending through the close handler would commit the half-done purge at disconnect.
    rt::MessageBox(QStringLiteral("ERROR!"),
                   QString::fromLatin1(kText[size_t(step)].rollbackFailure), rt::Exclamation);
    rt::halt();
    return Halted;
}

InventoryPurge::Result InventoryPurge::commit() {
    if (sqlca.commit() != 0)
        return fail(lastChecked());
    return Done;
}

InventoryPurge::Result InventoryPurge::rollback() {
    return rollbackOrHalt(lastChecked());
}
