/*
 * Defines two report layouts for re-ordering stock: a summary with one line an item, and a detail
 * listing by batch with a total line under each item. Each definition sets its query, then passes
 * a table of fields through place(), which declares the columns and gives the shown ones a
 * heading. Computed fields, titles, sort order and band heights follow. Expressions are plain text
 * that refers to columns by the names in those tables, so renaming a field means changing the
 * expressions too. The summary compares units on hand with the minimum row by row, the detail
 * report by a sum over the item's group.
 */
#include "inventory/report_style.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;
using namespace report_style;

// Cell and heading share x and width, so a column moves as a whole. The border applies to the cell
// alone; place() gives headings a border of their own. When heading is null, place() leaves the
// members after it unread.
struct Field {
    const char* column;
    ColumnType type;
    const char* heading; // nullptr: retrieved, not shown
    int x;
    int width;
    Alignment align;
    QString background;
    QString format;
    int border;
};

void place(rt::DataObjectDef& d, const Field& f) {
    const QString name = QString::fromLatin1(f.column);
    rt::ColumnDef& c = d.column(name, f.type);
    // The column is declared before this test so that expressions can still use a field that isn't
    // shown: d_reorder_report hides reorder_units, yet its trailer colour tests it.
    if (!f.heading) {
        c.hidden();
        return;
    }
    c.at(f.x, 0, f.width, 80)
        .align(f.align)
        .background(f.background)
        .format(f.format)
        .border(f.border)
        .bold()
        .fontSize(10);
    d.heading(name, QString::fromLatin1(f.heading))
        .at(f.x, 164, f.width, 156)
        .align(Alignment::Center)
        .border(6)
        .background(rgb(217, 217, 255))
        .bold()
        .fontSize(10);
}

// The date and the page text on the header's first line.
void headerLine(rt::DataObjectDef& d, int dateX, int dateWidth, int pageX, int pageWidth) {
    // Both tuples must deduce to the same type, here two const char* and two int, or the braced
    // list cannot be looped over.
    for (auto [name, expression, x, width] :
         {std::tuple{"today_c", "today()", dateX, dateWidth},
          std::tuple{"page_c", "'Page ' + page() + ' of ' + pageCount()", pageX, pageWidth}})
        d.compute(QString::fromLatin1(name), QString::fromLatin1(expression))
            .in(Band::Header)
            .at(x, 44, width, 64)
            .align(Alignment::Center)
            .format(kGeneral)
            .background(rgb(232, 232, 255))
            .bold()
            .fontSize(10);
}

// The box ends at 44 + 80 = 124, which keeps it clear of the column headings that start at 164.
rt::TextDef& title(rt::DataObjectDef& d, const QString& name, const QString& text, int x, int width,
                   Alignment align) {
    return d.text(name, text)
        .in(Band::Header)
        .at(x, 44, width, 80)
        .align(align)
        .border(6)
        .background(rgb(255, 241, 191))
        .bold()
        .fontSize(12);
}

} // namespace

// One row an item: its minimum, its units on hand and what to re-order; an item short of
// its minimum shows pale yellow.
RT_DATAOBJECT(d_reorder_summary) {
    rt::DataObjectDef d("d_reorder_summary");
    // The re-order view has a row for each batch, so DISTINCT brings an item's equal rows down to
    // one. The join is an inner one: an item without a row in the on-hand view does not appear.
    d.select("SELECT DISTINCT inventory_reorder_vw.item_no, inventory_reorder_vw.item_name, "
             "inventory_reorder_vw.minimum_units, inventory_onhand_vw.units_on_hand "
             "FROM inventory_reorder_vw, inventory_onhand_vw "
             "WHERE inventory_reorder_vw.item_no = inventory_onhand_vw.item_no");
    // A plain colour, a tab, then the condition that picks the colour for the row. The test is
    // strict: with a minimum of 10, 9 on hand gives pale yellow and 10 gives lavender.
    const QString shortColour =
        QStringLiteral(
            "%1\tif(  inventory_onhand_vw_units_on_hand  <  minimum_units, RGB(247,254,207), "
            "RGB(232,232,255) )")
            .arg(rgb(232, 232, 255));
    const QString white = rgb(255, 255, 255);
    // Listed in the order of the select list. Each x is the previous x plus its width plus a gap
    // of 9, for example 9 + 329 + 9 = 347, so widening one column means shifting those to its
    // right, the computed quantity at 1947 included.
    const Field fields[] = {
        {"item_no", ColumnType::decimal(0), "Item\nNo", 9, 329, Alignment::Center, shortColour,
         kWhole, 5},
        {"item_name", ColumnType::text(35), "Item Name", 347, 910, Alignment::Left, white, kGeneral,
         5},
        {"minimum_units", ColumnType::decimal(0), "Minimum\nUnits", 1266, 343, Alignment::Right,
         white, kWhole, 5},
        {"inventory_onhand_vw_units_on_hand", ColumnType::decimal(0), "Units\nOn Hand", 1618, 320,
         Alignment::Right, white, kWhole, 0},
    };
    for (const Field& f : fields)
        place(d, f);
    // Tops the item up to its minimum: with a minimum of 10 and 4 on hand it gives 6, and with 10
    // on hand it gives 0. The inner test is reached only when stock is not below the minimum.
    d.compute("reorder_quantity",
              "if(   inventory_onhand_vw_units_on_hand  <  minimum_units ,  minimum_units -   "
              "inventory_onhand_vw_units_on_hand  , if(   inventory_onhand_vw_units_on_hand  <= "
              "0,  minimum_units , 0 ) )")
        .at(1947, 0, 361, 80)
        .align(Alignment::Right)
        .background(shortColour)
        .format(kWhole)
        .border(5)
        .bold()
        .fontSize(10);
    // A computed field doesn't go through place(), so its heading is built by hand and has to
    // repeat the position and look that place() gives the others.
    d.text("reorder_quantity_t", "Reorder\nQuantity")
        .in(Band::Header)
        .at(1947, 164, 361, 156)
        .align(Alignment::Center)
        .border(6)
        .background(rgb(217, 217, 255))
        .bold()
        .fontSize(10);
    // The date sits over the item number and the page text over the re-order quantity, using the
    // same x and width as those columns; the title does the same over the item name.
    headerLine(d, 9, 329, 1947, 361);
    title(d, "title_t", "ReOrder Summary", 347, 910, Alignment::Center);
    d.sortBy("item_no A, item_name A");
    // The headings end at 164 + 156 = 320, so the header needs more than that.
    d.bandHeight(Band::Header, 332);
    d.bandHeight(Band::Detail, 80);
    d.bandHeight(Band::Summary, 0);
    return d;
}

// Every batch by item, with the item's total on hand and the units to re-order under it.
RT_DATAOBJECT(d_reorder_report) {
    rt::DataObjectDef d("d_reorder_report");
    d.select("SELECT item_no, item_name, batch_no, units_on_hand, unit_cost, total_cost, "
             "location, supplier, minimum_units, reorder_units FROM inventory_reorder_vw");
    const QString lavender = rgb(232, 232, 255);
    const QString white = rgb(255, 255, 255);
    // The sum runs over all the item's batches, so each of its rows gets the same colour. Batches
    // of 3 and 4 against a minimum of 10 make 7, which is short, though no single batch decides
    // it.
    const QString shortColour =
        QStringLiteral(
            "%1\tif(  sum( units_on_hand  for group 1) < minimum_units, RGB(247,254,207), "
            "RGB(232,232,255) )")
            .arg(lavender);
    // The entries follow the select list, not the page: minimum_units is ninth here but is placed
    // at 754, between the item name and the batch number.
    const Field fields[] = {
        {"item_no", ColumnType::decimal(0), "Item\nNo", 9, 192, Alignment::Center, shortColour,
         kWhole, 0},
        {"item_name", ColumnType::text(35), "Item Name", 210, 535, Alignment::Left, lavender,
         kGeneral, 0},
        {"batch_no", ColumnType::decimal(0), "Batch\nNo", 1047, 210, Alignment::Center, lavender,
         kWhole, 0},
        {"units_on_hand", ColumnType::decimal(0), "Units\nOn Hand", 1266, 288, Alignment::Right,
         white, kWhole, 0},
        {"unit_cost", ColumnType::decimal(2), "Unit\nCost", 1842, 219, Alignment::Right, white,
         QStringLiteral("#,##0.00;[RED](#,##0.00)"), 0},
        {"total_cost", ColumnType::decimal(2), nullptr, 0, 0, Alignment::Left, {}, {}, 0},
        {"location", ColumnType::text(35), "Location", 2071, 407, Alignment::Left, white, kGeneral,
         0},
        {"supplier", ColumnType::text(35), "Supplier", 2487, 718, Alignment::Left, white, kGeneral,
         0},
        {"minimum_units", ColumnType::decimal(0), "Minimum\nUnits", 754, 283, Alignment::Right,
         lavender, kWhole, 0},
        {"reorder_units", ColumnType::decimal(0), nullptr, 0, 0, Alignment::Left, {}, {}, 0},
    };
    for (const Field& f : fields)
        place(d, f);
    // An item's number, name and minimum recur on its batch rows, so these columns get the
    // suppress property. The result of findColumn is used at once, so this must come after the
    // loop above and name only columns declared there.
    for (const char* repeated : {"item_no", "item_name", "minimum_units"})
        d.findColumn(QString::fromLatin1(repeated))->set(QStringLiteral("suppress"), "1");
    // The quantity to re-order belongs to the item, not to a batch, so batch rows show a dash here
    // and the figure stands below it in the group trailer.
    d.compute("reorder_dash_c", "'-'")
        .at(1563, 0, 270, 80)
        .align(Alignment::Center)
        .background(white)
        .bold()
        .fontSize(10);
    d.text("reorder_dash_c_t", "Reorder\nUnits")
        .in(Band::Header)
        .at(1563, 164, 270, 156)
        .align(Alignment::Center)
        .border(6)
        .background(rgb(217, 217, 255))
        .bold()
        .fontSize(10);
    headerLine(d, 210, 535, 2487, 718);
    // The title is split over three boxes that match the columns under them. "Re" is set right and
    // "Order" left, so the two meet across the narrow gap and read as one word.
    title(d, "title_1_t", "Re", 1047, 210, Alignment::Right);
    title(d, "title_2_t", "Order", 1266, 288, Alignment::Left);
    title(d, "title_3_t", "Detail", 1563, 270, Alignment::Center);

    d.sortBy("item_no A, batch_no A");
    // A group ends where item_no changes, so item_no has to stay the first sort key or an item
    // could be split over several totals. This is the "group 1" named in the expressions and the
    // level 1 of the trailer band.
    d.group({"item_no"}, 0, 88);
    d.text("total_t", "Total")
        .in(Band::GroupTrailer, 1)
        .at(1047, 4, 210, 80)
        .align(Alignment::Center)
        .background(rgb(217, 217, 255))
        .bold()
        .fontSize(10);
    // The trailer's colour tests the view's re-order units, not the computed field.
    const QString trailerColour =
        QStringLiteral("%1\tif(  reorder_units > 0, RGB(247,254,207), RGB(232,232,255) )")
            .arg(lavender);
    // Each total takes the x and width of the column it closes. For batches of 3 and 4 and a
    // minimum of 10, the first shows 7 and the second 10 - 7 = 3; at or above the minimum the
    // second shows 0.
    for (auto [name, expression, x, width] :
         {std::tuple{"total_units_on_hand", "sum(units_on_hand for group 1)", 1266, 288},
          std::tuple{"reorder_units_c",
                     "if(  sum( units_on_hand  for group 1) < minimum_units,  minimum_units - "
                     "sum(  units_on_hand  for group 1 ), 0 )",
                     1563, 270}})
        d.compute(QString::fromLatin1(name), QString::fromLatin1(expression))
            .in(Band::GroupTrailer, 1)
            .at(x, 4, width, 80)
            .align(Alignment::Right)
            .format(kWhole)
            .background(trailerColour)
            .bold()
            .fontSize(10);
    d.bandHeight(Band::Header, 332);
    d.bandHeight(Band::Detail, 80);
    // The trailer's boxes start at 4 and are 80 high, so they end at 84, inside the 88 given here
    // and in the group call.
    d.bandHeight(Band::GroupTrailer, 88, 1);
    d.bandHeight(Band::Summary, 0);
    return d;
}
