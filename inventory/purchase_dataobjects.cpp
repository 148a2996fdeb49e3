/*
 * Defines the data objects behind the purchase entry: a list of all batches, a form for one batch,
 * and the two drop-down lists the form chooses items and suppliers from. List and form both join
 * the purchases to the items to show name and minimum units, but write to inventory_purchased_tb
 * alone. Both name item and batch number as the key, so a row of the list identifies the batch the
 * form retrieves.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

namespace {

using rt::Band;
using rt::ColumnType;

} // namespace

// Every batch with its item's name and minimum, by item and batch.
RT_DATAOBJECT(d_inventory_purchase_list) {
    rt::DataObjectDef d("d_inventory_purchase_list");
    d.select("SELECT p.item_no, p.batch_no, i.item_name, i.minimum_units "
             "FROM inventory_purchased_tb p JOIN inventory_items_tb i ON i.item_no = p.item_no "
             "ORDER BY p.item_no, p.batch_no");
    // Only the two key columns can be written from the list; the name and minimum come from
    // inventory_items_tb and must stay out.
    d.update("inventory_purchased_tb",
             {"inventory_purchased_tb_item_no", "inventory_purchased_tb_batch_no"});
    d.column("inventory_purchased_tb_item_no", ColumnType::number())
        .db("item_no")
        .key()
        .at(9, 4, 250, 64)
        .format("[General]")
        .align(rt::Alignment::Right);
    d.column("inventory_purchased_tb_batch_no", ColumnType::number())
        .db("batch_no")
        .key()
        .at(1361, 4, 250, 64)
        .format("[general]")
        .align(rt::Alignment::Right);
    d.column("inventory_items_tb_item_name", ColumnType::text(35))
        .db("item_name")
        .at(273, 4, 800, 64)
        .format("[general]");
    d.column("inventory_items_tb_minimum_units", ColumnType::number())
        .db("minimum_units")
        .at(1087, 4, 270, 64)
        .format("[general]")
        .align(rt::Alignment::Right);
    // Each item's number, name and minimum stand once, over its batches.
    int place = 0;
    // Numbers the suppressed columns 1, 2 and 3 in this order. It relies on the SELECT's sorting
    // by item, which brings an item's batches together; the batch number is left out because it
    // differs on each row.
    for (const char* repeated : {"inventory_purchased_tb_item_no", "inventory_items_tb_item_name",
                                 "inventory_items_tb_minimum_units"})
        d.findColumn(QString::fromLatin1(repeated))
            ->set(QStringLiteral("suppress"), QString::number(++place));
    d.heading("inventory_purchased_tb_item_no", "Item\nNo").at(9, 4, 250, 128).border(6);
    d.heading("inventory_items_tb_item_name", "Item Name").at(273, 4, 800, 128).border(6);
    d.heading("inventory_items_tb_minimum_units", "Minimum\nUnits").at(1087, 4, 270, 128).border(6);
    d.heading("inventory_purchased_tb_batch_no", "Batch\nNo").at(1361, 4, 250, 128).border(6);
    // The headings have two lines and end at 4 + 128 = 132, so 140 leaves 8 units below them; the
    // detail band leaves the same 8 below its fields, 76 - (4 + 64).
    d.bandHeight(Band::Header, 140);
    d.bandHeight(Band::Detail, 76);
    return d;
}

// One batch as a form; the item's name and minimum come with it.
RT_DATAOBJECT(d_inventory_purchase_detail) {
    rt::DataObjectDef d("d_inventory_purchase_detail");
    d.presentation(rt::Presentation::Freeform);
    d.select("SELECT p.item_no, p.batch_no, i.item_name, i.minimum_units, p.date_purchased, "
             "p.batch_cost, p.units_in_batch, p.unit_cost, p.units_on_hand, p.location, "
             "p.supplier FROM inventory_purchased_tb p JOIN inventory_items_tb i "
             "ON p.item_no = i.item_no WHERE p.item_no = ? AND p.batch_no = ?");
    // The arguments are declared in the order of the two placeholders, item before batch; swapping
    // one pair without the other would look up the wrong batch.
    d.argument("item_no", ColumnType::number());
    d.argument("batch_no", ColumnType::number());
    struct Field {
        const char* column;
        const char* db;
        ColumnType type;
        const char* label;
        const char* labelName;
        int tab; // 0: shown only
        int y;   // forms show the units on hand last
    };
    // The entries follow the SELECT list, and the formats below address them by position, so a new
    // column goes into all three places. The place on the form is set by `y` alone: units on hand
    // is the ninth entry but stands in the last line, with 10.
    const Field fields[] = {
        {"inventory_purchased_tb_item_no", "item_no", ColumnType::number(), "Item No", "item_no_t",
         10, 0},
        {"inventory_purchased_tb_batch_no", "batch_no", ColumnType::number(), "Batch No",
         "batch_no_t", 20, 1},
        {"inventory_items_tb_item_name", "item_name", ColumnType::text(35), "Item Name",
         "item_name_t", 0, 2},
        {"inventory_items_tb_minimum_units", "minimum_units", ColumnType::number(), "Minimum Units",
         "minimum_units_t", 0, 3},
        {"inventory_purchased_tb_date_purchased", "date_purchased", ColumnType::date(),
         "Date Purchased", "date_purchased_t", 30, 4},
        {"inventory_purchased_tb_batch_cost", "batch_cost", ColumnType::decimal(2), "Batch Cost",
         "batch_cost_t", 40, 5},
        {"inventory_purchased_tb_units_in_batch", "units_in_batch", ColumnType::number(),
         "Units In This Batch", "units_in_batch_t", 50, 6},
        {"inventory_purchased_tb_unit_cost", "unit_cost", ColumnType::decimal(4), "Unit Cost",
         "unit_cost_t", 0, 7},
        {"inventory_purchased_tb_units_on_hand", "units_on_hand", ColumnType::number(),
         "Units On Hand", "units_on_hand_t", 0, 10},
        {"inventory_purchased_tb_location", "location", ColumnType::text(35), "Location",
         "location_t", 60, 8},
        {"inventory_purchased_tb_supplier", "supplier", ColumnType::text(35), "Supplier",
         "supplier_t", 70, 9},
    };
    for (const Field& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        const bool wide = f.type.kind == ColumnType::Text;
        rt::ColumnDef& c = d.column(column, f.type);
        // Lines are 92 units apart from 24 on: location with y 8 starts at 24 + 736 = 760, units
        // on hand with y 10 at 944. Text fields get twice the width of numbers and dates.
        c.db(QString::fromLatin1(f.db)).at(700, 24 + f.y * 92, wide ? 900 : 450, 76).border(5);
        // Columns without a tab place take no typing and are shown on grey, so the operator can
        // tell them from the entry fields.
        if (f.tab > 0)
            c.tab(f.tab);
        else
            c.background(QString::number(rt::RGB(236, 236, 236)));
        // The label shares its field's line and ends at 18 + 660 = 678, 22 units before the field
        // at 700.
        d.text(QString::fromLatin1(f.labelName), QString::fromLatin1(f.label))
            .at(18, 24 + f.y * 92, 660, 76)
            .in(Band::Detail)
            .align(rt::Alignment::Right);
    }
    // Indexes count from 0 in the order of `fields`: cols[4] is the date, cols[7] the unit cost.
    // Moving an entry above without moving its line here gives a column another one's format.
    auto& cols = d.columns;
    cols[0].key().format("###,##0;[RED](###,##0)");
    // The list's item number is both what is shown and what is stored.
    cols[0].dddw("d_inventory_item_dddw", "item_no", "item_no");
    cols[1].key().format("###,##0;[RED](###,##0)");
    cols[2].format("[general]");
    cols[3].format("###,##0;[RED](###,##0)");
    cols[4].mask("[date]");
    cols[5].format("#,##0.00;[RED](#,##0.00)");
    cols[6].format("###,##0;[RED](###,##0)");
    // Four decimals, as the column's type has, where the batch cost in cols[5] has two: a small
    // unit price would lose too much when rounded to cents.
    cols[7].format("#,##0.0000;[RED](#,##0.0000)");
    cols[8].format("###,##0;[RED](###,##0)");
    cols[9].format("[general]");
    // The purchase stores the supplier's name, not its number, so a batch is tied to its supplier
    // by that text.
    cols[10].format("[general]").dddw("d_inventory_supplier_dddw", "name", "name");
    // All columns of the form except item name and minimum units, which belong to the joined
    // table. Unit cost and units on hand are written although they cannot be typed into, so their
    // values have to be set by code.
    d.update("inventory_purchased_tb",
             {"inventory_purchased_tb_item_no", "inventory_purchased_tb_batch_no",
              "inventory_purchased_tb_date_purchased", "inventory_purchased_tb_batch_cost",
              "inventory_purchased_tb_units_in_batch", "inventory_purchased_tb_unit_cost",
              "inventory_purchased_tb_units_on_hand", "inventory_purchased_tb_location",
              "inventory_purchased_tb_supplier"});
    d.bandHeight(Band::Header, 0);
    // Eleven lines of 92 with 24 above and below make 1060; the last field ends at 944 + 76 =
    // 1020. A further line needs the 11 raised, or it falls outside the band.
    d.bandHeight(Band::Detail, 24 + 11 * 92 + 24);
    return d;
}

// Has no update table: its rows are only chosen from. The name stands beside the number to help
// recognise the item, though the form takes only item_no from here.
RT_DATAOBJECT(d_inventory_item_dddw) {
    rt::DataObjectDef d("d_inventory_item_dddw");
    d.select("SELECT item_no, item_name FROM inventory_items_tb ORDER BY item_no");
    d.column("item_no", ColumnType::number()).at(9, 4, 250, 64).format("[general]");
    d.column("item_name", ColumnType::text(35)).at(273, 4, 800, 64).format("[general]");
    d.heading("item_no", "Item\nNo").at(9, 4, 250, 128);
    d.heading("item_name", "Item Name").at(273, 4, 800, 128);
    d.bandHeight(Band::Header, 140);
    d.bandHeight(Band::Detail, 76);
    return d;
}

// Number and city are shown to tell suppliers of the same name apart on screen, but the choice
// hands over only the name. The rows come in order of supplier number, not alphabetically.
RT_DATAOBJECT(d_inventory_supplier_dddw) {
    rt::DataObjectDef d("d_inventory_supplier_dddw");
    d.select("SELECT supplier_no, name, city FROM supplier_tb ORDER BY supplier_no");
    d.column("supplier_no", ColumnType::number()).at(9, 4, 250, 64).format("[General]");
    d.column("name", ColumnType::text(35)).at(273, 4, 800, 64).format("[general]");
    d.column("city", ColumnType::text(35)).at(1087, 4, 600, 64).format("[general]");
    d.heading("supplier_no", "Supplier\nNo").at(9, 4, 250, 128);
    d.heading("name", "Name").at(273, 4, 800, 128);
    d.heading("city", "City").at(1087, 4, 600, 128);
    d.bandHeight(Band::Header, 140);
    d.bandHeight(Band::Detail, 76);
    return d;
}
