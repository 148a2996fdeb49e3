/*
 * Holds the column numbers that code uses by name against the data objects they index. Each data
 * object is looked up by name, then its column count and the number of each listed column are
 * compared, so a column added, removed or moved on one side alone fails the test.
 */
#include "inventory/inventory_columns.h"
#include "runtime/dw/dataobjects.h"

#include <gtest/gtest.h>

namespace {

// One data object and its columns, each as the constant's number with the column name it must
// stand for.
struct Expected {
    const char* dataobject;
    std::vector<std::pair<int, const char*>> columns;
};

TEST(InventoryColumns, NamedNumbersMatchTheDataObjects) {
    const Expected all[] = {
        {"d_inventory_setup_list",
         {{InventorySetupList::item_no, "item_no"},
          {InventorySetupList::item_name, "item_name"},
          {InventorySetupList::minimum_units, "minimum_units"}}},
        {"d_supplier_list",
         {{SupplierList::supplier_no, "supplier_no"}, {SupplierList::name, "name"}}},
        {"d_supplier_detail",
         {{SupplierDetail::supplier_no, "supplier_no"},
          {SupplierDetail::name, "name"},
          {SupplierDetail::street_address1, "street_address1"},
          {SupplierDetail::street_address2, "street_address2"},
          {SupplierDetail::city, "city"},
          {SupplierDetail::state_prov, "state_prov"},
          {SupplierDetail::zip_postalcode, "zip_postalcode"},
          {SupplierDetail::phone, "phone"},
          {SupplierDetail::fax, "fax"},
          {SupplierDetail::email, "email"},
          {SupplierDetail::contact_name, "contact_name"}}},
    };
    for (const Expected& e : all) {
        auto def = rt::DataObjects::find(QString::fromLatin1(e.dataobject));
        // Stops the test here, as the lines below dereference the definition.
        ASSERT_NE(def, nullptr) << e.dataobject;
        // Catches a column that has no entry in the table above.
        EXPECT_EQ(def->columns.size(), e.columns.size()) << e.dataobject;
        for (const auto& [number, name] : e.columns)
            EXPECT_EQ(def->columnNumber(QString::fromLatin1(name)), number)
                << e.dataobject << "." << name;
    }
}

} // namespace
