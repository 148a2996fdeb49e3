/*
 * Builds the definitions for showing inventory uses: a list in which repeated item and batch
 * values are held back, and a freeform page for the one use picked by item, batch and use number.
 * Both combine a SELECT, a list of columns to save and a local table of fields, and then adjust
 * some columns by their position. A field's row number therefore matters, and moving a row means
 * changing the code that indexes it. Data joined in from the item and purchase tables is for
 * display and stays out of the update lists.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

namespace {

using rt::Band;
using rt::ColumnType;

} // namespace

// Every use with its item's name, by item, batch and use.
RT_DATAOBJECT(d_inventory_used_list) {
    rt::DataObjectDef d("d_inventory_used_list");
    // The inner join leaves out a use whose item has no row in inventory_items_tb. The sort order
    // is needed further down: repeated values can be held back only while equal items and equal
    // batches stand next to each other.
    d.select("SELECT u.item_no, u.batch_no, u.use_no, i.item_name, u.date_used, u.units_used "
             "FROM inventory_used_tb u JOIN inventory_items_tb i ON i.item_no = u.item_no "
             "ORDER BY u.item_no, u.batch_no, u.use_no");
    // The item name is missing here on purpose: it comes from inventory_items_tb through the join
    // and is not a column of the table being saved.
    d.update("inventory_used_tb",
             {"inventory_used_tb_item_no", "inventory_used_tb_batch_no", "inventory_used_tb_use_no",
              "inventory_used_tb_date_used", "inventory_used_tb_units_used"});
    struct Field {
        const char* column;
        const char* db;
        ColumnType type;
        const char* heading;
        int x;
        int width;
        rt::Alignment align;
        long background; // the cell's
        const char* format;
    };
    const long cream = rt::RGB(250, 249, 222), blue = rt::RGB(231, 238, 254),
               white = rt::RGB(255, 255, 255);
    // The rows follow the order of the SELECT, while x decides the place on the page. The name is
    // fourth here but starts at 238, between the item number at 9 and the batch number at 750.
    const Field fields[] = {
        {"inventory_used_tb_item_no", "item_no", ColumnType::number(), "Item\nNo", 9, 219,
         rt::Alignment::Center, cream, "[General]"},
        {"inventory_used_tb_batch_no", "batch_no", ColumnType::number(), "Batch\nNo", 750, 247,
         rt::Alignment::Center, blue, "[General]"},
        {"inventory_used_tb_use_no", "use_no", ColumnType::number(), "Use\nNo", 1006, 210,
         rt::Alignment::Center, blue, "[general]"},
        {"inventory_items_tb_item_name", "item_name", ColumnType::text(35), "Item Name", 238, 503,
         rt::Alignment::Left, blue, "[general]"},
        {"inventory_used_tb_date_used", "date_used", ColumnType::date(), "Date\nUsed", 1225, 379,
         rt::Alignment::Center, white, "[general]"},
        {"inventory_used_tb_units_used", "units_used", ColumnType::number(), "Units\nUsed", 1614,
         247, rt::Alignment::Right, white, "[General]"},
    };
    // Every text in bold 11-point Arial.
    const auto arial11 = [](auto& o) -> auto& {
        // The parameter is generic because columns and headings both pass through here. It returns
        // the object it was given, so further settings can be chained on.
        return o.set(QStringLiteral("font.face"), QStringLiteral("Arial")).bold().fontSize(11);
    };
    for (const Field& f : fields) {
        rt::ColumnDef& c = d.column(QString::fromLatin1(f.column), f.type);
        arial11(c.db(QString::fromLatin1(f.db)).at(f.x, 4, f.width, 72).border(5))
            .align(f.align)
            .color(QString::number(rt::RGB(0, 0, 0)))
            .background(QString::number(f.background))
            .format(QString::fromLatin1(f.format));
        arial11(d.heading(QString::fromLatin1(f.column), QString::fromLatin1(f.heading))
                    .at(f.x, 4, f.width, 144)
                    .border(6)
                    .align(rt::Alignment::Center)
                    .color(QString::number(white))
                    .background(QString::number(rt::RGB(0, 0, 196))));
    }
    // The first three rows of the table above are item, batch and use number, which together
    // identify one use. Putting another field among them would make it part of the key.
    for (int k = 0; k < 3; ++k)
        d.columns[size_t(k)].key();
    // Each item's number and name stand once over its uses, each batch once within it.
    int place = 0;
    // The places run from 1 to 3: item number, item name, batch number. The result of findColumn
    // is used without a test, so these names must match columns added above.
    for (const char* repeated : {"inventory_used_tb_item_no", "inventory_items_tb_item_name",
                                 "inventory_used_tb_batch_no"})
        d.findColumn(QString::fromLatin1(repeated))
            ->set(QStringLiteral("suppress"), QString::number(++place));
    // The heading ends at 4 + 144 = 148 and a row at 4 + 72 = 76, so both fit their bands with a
    // little to spare.
    d.bandHeight(Band::Header, 156);
    d.bandHeight(Band::Detail, 80);
    return d;
}

// One use with its item's and its batch's data.
RT_DATAOBJECT(d_inventory_used_detail) {
    rt::DataObjectDef d("d_inventory_used_detail");
    d.presentation(rt::Presentation::Freeform);
    // The inner joins mean that a use is found only while both its item and its purchased batch
    // exist.
    d.select("SELECT u.item_no, u.batch_no, u.use_no, i.item_name, u.date_used, u.units_used, "
             "p.location, p.supplier, i.minimum_units, p.units_on_hand "
             "FROM inventory_used_tb u JOIN inventory_items_tb i ON i.item_no = u.item_no "
             "JOIN inventory_purchased_tb p ON p.item_no = u.item_no AND p.batch_no = u.batch_no "
             "WHERE u.item_no = ? AND u.batch_no = ? AND u.use_no = ?");
    // The arguments are declared in the order of the three question marks: item, batch, use.
    d.argument("item_no", ColumnType::number());
    d.argument("batch_no", ColumnType::number());
    d.argument("use_no", ColumnType::number());
    struct Field {
        const char* column;
        const char* db;
        ColumnType type;
        const char* label;
        int y;
        int width;
        int tab;
    };
    const Field fields[] = {
        {"item_no", "item_no", ColumnType::number(), "Item No", 4, 343, 10},
        {"batch_no", "batch_no", ColumnType::number(), "Batch No", 104, 343, 20},
        {"use_no", "use_no", ColumnType::number(), "Use No", 204, 343, 0},
        {"inventory_items_tb_item_name", "item_name", ColumnType::text(35), "Item Name", 304, 814,
         0},
        {"date_used", "date_used", ColumnType::date(), "Date Used", 404, 448, 30},
        {"units_used", "units_used", ColumnType::number(), "Enter Units Used", 504, 343, 40},
        {"inventory_purchased_tb_location", "location", ColumnType::text(35), "Location", 604, 814,
         0},
        {"inventory_purchased_tb_supplier", "supplier", ColumnType::text(35), "Supplier", 700, 814,
         0},
        {"inventory_items_tb_minimum_units", "minimum_units", ColumnType::number(), "Minimum Units",
         796, 343, 0},
        {"inventory_purchased_tb_units_on_hand", "units_on_hand", ColumnType::number(),
         "Units On Hand", 896, 343, 0},
    };
    for (const Field& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        rt::ColumnDef& c = d.column(column, f.type);
        c.db(QString::fromLatin1(f.db)).at(667, f.y, f.width, 80).border(5);
        // A field with a tab number is one to type into: item, batch, date and units. The rest get
        // a pale background instead, which marks them as display fields.
        if (f.tab > 0)
            c.tab(f.tab);
        else
            c.background(QString::number(rt::RGB(247, 254, 208)));
        // The label takes its column's name plus "_t", so item_no is labelled by item_no_t.
        d.text(column + QStringLiteral("_t"), QString::fromLatin1(f.label))
            .at(18, f.y, 626, 80)
            .in(Band::Detail)
            .border(6);
    }
    // Positions count from 0 in the field table: 0 to 2 are the key, 4 is the date used and 5 the
    // units used.
    d.columns[0]
        .key()
        .format("###,##0;[RED](###,##0)")
        .dddw("d_inventory_item_dddw", "item_no", "item_no");
    d.columns[1].key().format("###,##0;[RED](###,##0)");
    d.columns[2].key().format("###,##0;[RED](###,##0)");
    d.columns[4].mask("[date]");
    d.columns[5].format("###,##0;[RED](###,##0)");
    d.update("inventory_used_tb", {"item_no", "batch_no", "use_no", "date_used", "units_used"});
    d.bandHeight(Band::Header, 0);
    // The lowest field ends at 896 + 80 = 976, so a field added below it needs a taller band.
    d.bandHeight(Band::Detail, 1000);
    return d;
}
