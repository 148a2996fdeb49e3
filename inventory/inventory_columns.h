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
