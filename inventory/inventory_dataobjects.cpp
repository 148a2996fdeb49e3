/*
 * Defines the data objects behind the items list, the suppliers list and the supplier form: what
 * each one selects, which table its changes are written to and how its columns are laid out. Each
 * body fills a local definition and returns it. The supplier form is retrieved for a single
 * supplier_no, the key column of the suppliers list. The SELECT order has to agree with the
 * numbers in InventorySetupList, SupplierList and SupplierDetail.
 */
#include "runtime/dw/dataobjects.h"

namespace {

using rt::Band;
using rt::ColumnType;

} // namespace

// The items list, edited in place; the window sorts it.
RT_DATAOBJECT(d_inventory_setup_list) {
    rt::DataObjectDef d("d_inventory_setup_list");
    d.select("SELECT item_no, item_name, minimum_units FROM inventory_items_tb");
    d.update("inventory_items_tb");
    // The key can be edited like the other two columns: it has a tab position, and its mask has
    // room for five digits.
    d.column("item_no", ColumnType::number())
        .key()
        .at(9, 4, 279, 64)
        .format("###,##0;[RED](###,##0)")
        .mask("#####")
        .align(rt::Alignment::Right)
        .tab(10);
    d.column("item_name", ColumnType::text(35)).at(302, 4, 1006, 64).format("[general]").tab(20);
    d.column("minimum_units", ColumnType::number())
        .at(1321, 4, 343, 64)
        .align(rt::Alignment::Right)
        .tab(30);
    d.heading("item_no", "Item\nNo").at(9, 4, 279, 128).border(6).align(rt::Alignment::Center);
    d.heading("item_name", "Item Name").at(302, 4, 1006, 128).border(6);
    d.heading("minimum_units", "Minimum\nQuantity")
        .at(1321, 4, 343, 128)
        .border(6)
        .align(rt::Alignment::Center);
    // Each band ends 8 units below its controls: 4 + 128 + 8 = 140 for the header and 4 + 64 + 8 =
    // 76 for a row.
    d.bandHeight(Band::Header, 140);
    d.bandHeight(Band::Detail, 76);
    return d;
}

// The suppliers list: read-only; its save can only delete rows.
RT_DATAOBJECT(d_supplier_list) {
    rt::DataObjectDef d("d_supplier_list");
    d.select("SELECT supplier_no, name FROM supplier_tb");
    d.update("supplier_tb");
    d.column("supplier_no", ColumnType::number())
        .key()
        .updatable(false)
        .at(9, 4, 420, 64)
        .format("[General]")
        .align(rt::Alignment::Right);
    d.column("name", ColumnType::text(35))
        .updatable(false)
        .at(443, 4, 1006, 64)
        .format("[general]");
    d.heading("supplier_no", "Supplier No").at(9, 4, 420, 76).border(6);
    d.heading("name", "Name").at(443, 4, 1006, 76).border(6);
    d.bandHeight(Band::Header, 88);
    d.bandHeight(Band::Detail, 76);
    return d;
}

// One supplier as a form, one labelled field a line.
RT_DATAOBJECT(d_supplier_detail) {
    rt::DataObjectDef d("d_supplier_detail");
    d.presentation(rt::Presentation::Freeform);
    d.select("SELECT supplier_no, name, street_address1, street_address2, city, state_prov, "
             "zip_postalcode, phone, fax, email, contact_name FROM supplier_tb "
             "WHERE supplier_no = ?");
    d.argument("supplier_no", ColumnType::number());
    d.update("supplier_tb");
    // A length of 0 marks the number column, which is also the key; any other length is the size
    // of a text column.
    struct Field {
        const char* column;
        int length;
        const char* label;
        const char* labelName;
    };
    static const Field fields[] = {
        {"supplier_no", 0, "Supplier No:", "supplier_no_t"},
        {"name", 35, "Supplier Name:", "supplier_name_t"},
        {"street_address1", 35, "Street Address1:", "street_address1_t"},
        {"street_address2", 35, "Street Address2:", "street_address2_t"},
        {"city", 35, "City:", "city_t"},
        {"state_prov", 35, "State / Prov:", "state_prov_t"},
        {"zip_postalcode", 25, "Zip / Postalcode:", "zip_postalcode_t"},
        {"phone", 25, "Phone:", "phone_t"},
        {"fax", 25, "Fax:", "fax_t"},
        {"email", 25, "Email:", "email_t"},
        {"contact_name", 35, "Contact Name:", "contact_name_t"},
    };
    int y = 24;
    int tab = 10;
    for (const Field& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        rt::ColumnDef& c = f.length == 0 ? d.column(column, ColumnType::number())
                                         : d.column(column, ColumnType::text(f.length));
        // Columns of 25 characters get a box 700 units wide; the rest, the supplier number
        // included, get 1006.
        c.at(622, y, f.length == 25 ? 700 : 1006, 76).tab(tab).border(5);
        // A text mask has one X for each character the column holds, so 35 for the city. The email
        // column is left without a mask.
        if (f.length == 0)
            c.key().format("[General]").mask(QStringLiteral("##########"));
        else if (column != QLatin1String("email"))
            c.mask(QString(f.length, QLatin1Char('X')));
        // Its label says whose name it is.
        if (column == QLatin1String("name"))
            c.format("[general]").set(QStringLiteral("tag"), QStringLiteral("Supplier Name"));
        d.text(QString::fromLatin1(f.labelName), QString::fromLatin1(f.label))
            .at(18, y, 590, 76)
            .in(Band::Detail)
            .align(rt::Alignment::Right);
        y += 92;
        tab += 10;
    }
    d.bandHeight(Band::Header, 0);
    // After eleven fields y is 24 + 11 * 92 = 1036, which makes the band 1060 units high. Another
    // entry in the table adds 92 without a change here.
    d.bandHeight(Band::Detail, y + 24);
    return d;
}
