/*
 * Names the 1-based column positions of the inventory's lists, forms and reports, with one
 * namespace for each result set. Only the first name in an enum is given a value and the rest
 * count up from it, so a column added or moved in a SELECT has to be added or moved at the same
 * place here. The enums are unscoped, so a name such as SupplierDetail::city (5) converts to a
 * plain int column number.
 */
#pragma once

// Column numbers of the inventory's data objects, in their result-set order.

namespace InventorySetupList {
enum : int { item_no = 1, item_name, minimum_units };
}

namespace SupplierList {
enum : int { supplier_no = 1, name };
}

namespace SupplierDetail {
enum : int {
    supplier_no = 1,
    name,
    street_address1,
    street_address2,
    city,
    state_prov,
    zip_postalcode,
    phone,
    fax,
    email,
    contact_name,
};
}

namespace PurchaseList {
enum : int {
    inventory_purchased_tb_item_no = 1,
    inventory_purchased_tb_batch_no,
    inventory_items_tb_item_name,
    inventory_items_tb_minimum_units,
};
}

namespace PurchaseDetail {
// The first four positions match PurchaseList, so the keys, name and minimum have the same numbers
// in both.
enum : int {
    inventory_purchased_tb_item_no = 1,
    inventory_purchased_tb_batch_no,
    inventory_items_tb_item_name,
    inventory_items_tb_minimum_units,
    inventory_purchased_tb_date_purchased,
    inventory_purchased_tb_batch_cost,
    inventory_purchased_tb_units_in_batch,
    inventory_purchased_tb_unit_cost,
    inventory_purchased_tb_units_on_hand,
    inventory_purchased_tb_location,
    inventory_purchased_tb_supplier,
};
}

namespace UsedList {
enum : int {
    inventory_used_tb_item_no = 1,
    inventory_used_tb_batch_no,
    inventory_used_tb_use_no,
    inventory_items_tb_item_name,
    inventory_used_tb_date_used,
    inventory_used_tb_units_used,
};
}

namespace UsedDetail {
enum : int {
    item_no = 1,
    batch_no,
    use_no,
    inventory_items_tb_item_name,
    date_used,
    units_used,
    inventory_purchased_tb_location,
    inventory_purchased_tb_supplier,
    inventory_items_tb_minimum_units,
    inventory_purchased_tb_units_on_hand,
};
}

namespace StockReport {
// The currency sign takes position 11, so the units in the batch are 12 here although
// inventory_report_vw has them as its eleventh column.
enum : int {
    item_no = 1,
    item_name,
    minimum_units,
    batch_no,
    date_purchased,
    units_on_hand,
    unit_cost,
    total_cost,
    location,
    inventory_report_vw_supplier,
    company_tb_currency_sign,
    inventory_report_vw_units_in_batch,
};
}

namespace UsageReport {
enum : int {
    year = 1,
    month,
    date_used,
    item_name,
    item_no,
    batch_no,
    use_no,
    units_used,
    unit_cost,
    total_cost_used,
};
}

namespace ReorderSummary {
enum : int { item_no = 1, item_name, minimum_units, inventory_onhand_vw_units_on_hand };
}

namespace ReorderDetail {
enum : int {
    item_no = 1,
    item_name,
    batch_no,
    units_on_hand,
    unit_cost,
    total_cost,
    location,
    supplier,
    minimum_units,
    reorder_units,
};
}
