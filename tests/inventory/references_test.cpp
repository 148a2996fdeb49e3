#include "globals/schema/schema.h"
#include "globals/schema/schemadefinition.h"
#include "tests/inventory/inventorytest.h"

namespace {

// Item 3 with batches 1 and 2; a use names batch 1.
class BatchReferences : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        addItem(3, "Soap");
        addBatch(3, 1, "Acme", 4);
        addBatch(3, 2, "Acme", 4);
        addUse(3, 1, 1, QDate(2026, 12, 1));
    }
    // Runs one statement and ends its transaction; true when the database took it.
    static bool taken(const QString& sql) {
        const bool ok = sqlca.execute(sql) == 0;
        ok ? sqlca.commit() : sqlca.rollback();
        return ok;
    }
};

struct ReferenceCase {
    const char* name;
    const char* sql;
    bool taken;
};

class BatchesUsesName : public BatchReferences,
                        public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(BatchesUsesName, AreKeptByTheDatabase) {
    const ReferenceCase& c = GetParam();
    EXPECT_EQ(taken(QString::fromLatin1(c.sql)), c.taken) << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(keys("SELECT item_no, batch_no FROM inventory_used_tb ORDER BY use_no"),
              QStringList{"3/1"});
}

INSTANTIATE_TEST_SUITE_P(
    Inventory, BatchesUsesName,
    ::testing::Values(
        ReferenceCase{"deletingTheBatchAUseNames",
                      "DELETE FROM inventory_purchased_tb WHERE item_no = 3 AND batch_no = 1",
                      false},
        ReferenceCase{"deletingABatchNoUseNames",
                      "DELETE FROM inventory_purchased_tb WHERE item_no = 3 AND batch_no = 2",
                      true},
        ReferenceCase{"renumberingTheBatchAUseNames",
                      "UPDATE inventory_purchased_tb SET batch_no = 7 WHERE batch_no = 1", false},
        ReferenceCase{"aUseOfAMissingBatch",
                      "INSERT INTO inventory_used_tb (item_no, batch_no, use_no, units_used) "
                      "VALUES (3, 9, 1, 1)",
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// A database an older program made has no reference: PostgreSQL gets it when the
// program next opens the database; SQLite cannot add one to a table in place, so there
// the purchases window's count of uses stays the only guard.
TEST_F(BatchReferences, AnOlderDatabaseGetsTheReferenceWhereTheDatabaseCanAddIt) {
    const bool postgres = testdb::onPostgres();
    if (postgres) {
        exec("ALTER TABLE inventory_used_tb DROP CONSTRAINT inventory_used_tb_ref");
    } else {
        // The views keep naming inventory_used_tb through the rename.
        exec("PRAGMA legacy_alter_table = ON");
        exec("ALTER TABLE inventory_used_tb RENAME TO used_with_reference");
        exec("CREATE TABLE inventory_used_tb AS SELECT * FROM used_with_reference");
        exec("DROP TABLE used_with_reference");
    }
    ASSERT_TRUE(taken("DELETE FROM inventory_purchased_tb WHERE batch_no = 9"));
    ASSERT_TRUE(f_install_schema(sqlca)) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_TRUE(f_install_schema(sqlca)) << "a second opening changes nothing";
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(taken("DELETE FROM inventory_purchased_tb WHERE item_no = 3 AND batch_no = 1"),
              !postgres);
}

} // namespace
