/*
 * Defines the stock listing, with item totals and a grand total, and a form that shows one
 * supplier. Both describe their columns in a local table and loop over it to declare and place
 * them. The listing then adds the header texts, the sort order, the group and its totals; the form
 * instead stacks its fields downwards and takes its height from where the loop ends. Column names
 * in the tables are also the names that expressions and lookups use, so they have to be changed
 * together.
 */
#include "inventory/report_style.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;
using namespace report_style;

} // namespace

// Every batch on hand by item, with item totals and the total cost. Read from the view
// alone: the currency sign is kept as an empty column, so that a second company row
// cannot double the lines.
RT_DATAOBJECT(d_inventory_report) {
    // The tables' order follows the select list, even where a name differs from the selected
    // column.
    rt::DataObjectDef d("d_inventory_report");
    d.select("SELECT item_no, item_name, minimum_units, batch_no, date_purchased, units_on_hand, "
             "unit_cost, total_cost, location, supplier, CAST(NULL AS CHAR(1)), units_in_batch "
             "FROM inventory_report_vw");
    // The background is a colour word that the loop turns into a colour, not a colour value. A
    // null heading marks a column that is retrieved but not shown, and its position and format are
    // then ignored.
    struct Field {
        const char* column;
        ColumnType type;
        const char* heading;
        int x;
        int width;
        Alignment align;
        const char* background;
        QString format;
    };
    const QString lavender = rgb(232, 232, 255);
    const QString white = rgb(255, 255, 255);
    // Order here is retrieval order; x alone decides the place on the page. Units in batch comes
    // last but stands at 1623, between the purchase date (1271 + 343 + 9) and the units on hand at
    // 1961.
    const Field fields[] = {
        {"item_no", ColumnType::decimal(0), "Item\nNo", 9, 201, Alignment::Center, "yellow",
         kWhole},
        {"item_name", ColumnType::text(35), "Item Name", 219, 539, Alignment::Left, "",
         "[general]"},
        {"minimum_units", ColumnType::decimal(0), "Minimum\nUnits", 768, 288, Alignment::Center, "",
         kWhole},
        {"batch_no", ColumnType::decimal(0), "Batch\nNo", 1065, 197, Alignment::Center, "", kWhole},
        {"date_purchased", ColumnType::date(), "Date\nPurchased", 1271, 343, Alignment::Center,
         "white", "[general]"},
        {"units_on_hand", ColumnType::decimal(0), "Units\nOn Hand", 1961, 279, Alignment::Right,
         "white", kWhole},
        {"unit_cost", ColumnType::decimal(4), "Unit\nCost", 2249, 293, Alignment::Right, "white",
         QStringLiteral("#,##0.0000;[RED](#,##0.0000)")},
        {"total_cost", ColumnType::decimal(4), "Total Cost\nOn Hand", 2551, 343, Alignment::Right,
         "white", kMoney},
        {"location", ColumnType::text(35), "Location", 2903, 475, Alignment::Left, "white",
         "[general]"},
        {"inventory_report_vw_supplier", ColumnType::text(35), nullptr, 0, 0, Alignment::Left, "",
         ""},
        {"company_tb_currency_sign", ColumnType::text(1), nullptr, 0, 0, Alignment::Left, "", ""},
        {"inventory_report_vw_units_in_batch", ColumnType::decimal(0), "Units\nIn Batch", 1623, 329,
         Alignment::Right, "white", kWhole},
    };
    for (const Field& f : fields) {
        const QString name = QString::fromLatin1(f.column);
        rt::ColumnDef& c = d.column(name, f.type);
        if (!f.heading) {
            c.hidden();
            // A hidden column gets no heading or layout, but it stays declared and so keeps its
            // place among the retrieved columns.
            continue;
        }
        // Any word other than "white" or "yellow" gives lavender, so a misspelt colour shows as
        // lavender and raises no error.
        const QString bg = QLatin1String(f.background) == QLatin1String("white") ? white
                           : QLatin1String(f.background) == QLatin1String("yellow")
                               ? rgb(247, 254, 207)
                               : lavender;
        c.at(f.x, 0, f.width, 80)
            .align(f.align)
            .background(bg)
            .format(f.format)
            .bold()
            .fontSize(10);
        d.heading(name, QString::fromLatin1(f.heading))
            .at(f.x, 172, f.width, 144)
            .align(Alignment::Center)
            .border(6)
            .background(rgb(217, 217, 255))
            .bold()
            .fontSize(10);
    }
    // These values recur on the batch rows of an item. The lookup result is used at once, so the
    // names must be among the columns declared in the loop above.
    for (const char* repeated : {"item_no", "item_name", "minimum_units"})
        d.findColumn(QString::fromLatin1(repeated))->set(QStringLiteral("suppress"), "1");

    d.compute("today_c", "today()").in(Band::Header).at(219, 44, 539, 64).background(lavender);
    // The second string of each pair is the numeric value of an Alignment, converted below. It
    // therefore depends on how that enum is numbered, and text that isn't a number would convert
    // to 0.
    const char* titles[][2] = {{"In", "1"}, {"ventory", "0"}, {"On Hand", "2"}};
    // The boxes take the x and width of the batch number, purchase date and units in batch
    // columns, so the title moves only if these arrays are changed along with the field table.
    const int titleX[] = {1065, 1271, 1623};
    const int titleW[] = {197, 343, 329};
    for (int i = 0; i < 3; ++i)
        d.text(QStringLiteral("title_%1_t").arg(i + 1), QString::fromLatin1(titles[i][0]))
            .in(Band::Header)
            .at(titleX[i], 44, titleW[i], 80)
            .align(Alignment(QByteArray(titles[i][1]).toInt()))
            .border(6)
            .background(rgb(255, 241, 191))
            .bold()
            .fontSize(12);
    d.compute("page_c", "'Page ' + page() + ' of ' + pageCount()")
        .in(Band::Header)
        .at(2903, 44, 475, 64)
        .align(Alignment::Center)
        .background(lavender);

    // Sorting by item first keeps an item's batches together. The group breaks whenever item_no
    // changes, so another leading key could give one item several total lines.
    d.sortBy("item_no A, batch_no A, date_purchased A");
    d.group({"item_no"}, 0, 80);
    d.text("item_totals_t", "Item Totals")
        .in(Band::GroupTrailer, 1)
        .bold()
        .fontSize(10)
        .at(1271, 4, 343, 80)
        .align(Alignment::Center)
        .background(rgb(247, 254, 207));
    // The totals that follow sum "group 1", the item group just made, and reuse the x and width of
    // the column they add up. The field names inside the text must match the table, here with the
    // view's name in front.
    d.compute("units_in_batch_sum", "sum(  inventory_report_vw_units_in_batch  for group 1 )")
        .in(Band::GroupTrailer, 1)
        .bold()
        .fontSize(10)
        .at(1623, 4, 329, 80)
        .align(Alignment::Right)
        .format(kWhole)
        .background(rgb(231, 238, 254));
    d.compute("units_on_hand_sum", "sum(  units_on_hand  for group 1 )")
        .in(Band::GroupTrailer, 1)
        .bold()
        .fontSize(10)
        .at(1961, 4, 279, 80)
        .align(Alignment::Right)
        .format(kWhole)
        .background(lavender);
    // The costs are held to four decimals but shown with two, and the sum works on the held
    // values. Three lines of 1.0040 each show 1.00, while their total of 3.0120 shows 3.01.
    d.compute("total_cost_sum", "sum(  total_cost  for group 1 )")
        .in(Band::GroupTrailer, 1)
        .bold()
        .fontSize(10)
        .at(2551, 4, 343, 80)
        .align(Alignment::Right)
        .format(kMoney)
        .background(lavender);
    // The least room its bold 10-point text takes, on screen and on paper.
    d.text("total_cost_t", "Total Cost")
        .in(Band::Summary)
        .bold()
        .fontSize(10)
        .at(2235, 4, 307, 80)
        .align(Alignment::Center)
        .background(rgb(255, 241, 191));
    // Sums over "all" instead of the group, which makes it the total of every retrieved row. It
    // stands in the same column as the item totals above it.
    d.compute("total_cost_all", "sum(  total_cost  for all )")
        .in(Band::Summary)
        .bold()
        .fontSize(10)
        .at(2551, 4, 343, 80)
        .align(Alignment::Right)
        .format(kMoney)
        .background(rgb(217, 217, 255));
    // The headings end at 172 + 144 = 316, so the header height has to stay above that.
    d.bandHeight(Band::Header, 328);
    d.bandHeight(Band::Detail, 80);
    d.bandHeight(Band::GroupTrailer, 80, 1);
    d.bandHeight(Band::Summary, 80);
    return d;
}

// One supplier as a read-only form: nothing takes the focus and nothing is written.
RT_DATAOBJECT(d_supplier_detail2) {
    rt::DataObjectDef d("d_supplier_detail2");
    d.presentation(rt::Presentation::Freeform);
    d.select("SELECT supplier_no, name, street_address1, street_address2, city, state_prov, "
             "zip_postalcode, phone, fax, email, contact_name FROM supplier_tb "
             "WHERE supplier_no = ?");
    // Supplies the value for the question mark in the query, so a supplier number must be given
    // when the form is retrieved.
    d.argument("supplier_no", ColumnType::number());
    // A length of 0 marks the number column; for text it is both the declared column length and
    // the length of the input mask.
    struct Field {
        const char* column;
        int length;
        const char* label;
    };
    static const Field fields[] = {
        {"supplier_no", 0, "Supplier No:"},
        {"name", 35, "Supplier Name:"},
        {"street_address1", 35, "Street Address1:"},
        {"street_address2", 35, "Street Address2:"},
        {"city", 35, "City:"},
        {"state_prov", 35, "State / Prov:"},
        {"zip_postalcode", 25, "Zip / Postalcode:"},
        {"phone", 25, "Phone:"},
        {"fax", 25, "Fax:"},
        {"email", 25, "Email:"},
        {"contact_name", 35, "Contact Name:"},
    };
    const QString yellow = rgb(247, 254, 207);
    const QString white = rgb(255, 255, 255);
    // The running top edge of the current row. It starts at 8 and grows by 100 a field, so rows of
    // 80 have gaps of 20 between them.
    int y = 8;
    for (const Field& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        const bool number = f.length == 0;
        rt::ColumnDef& c = number ? d.column(column, ColumnType::decimal(0))
                                  : d.column(column, ColumnType::text(f.length));
        // Rows above 200 are yellow: those at 8 and 108, which are the supplier's number and name.
        // Moving another field into the first two places would colour that one instead.
        c.at(667, y, number ? 430 : 1047, 80)
            .border(5)
            .background(y < 200 ? yellow : white)
            .format(number ? QStringLiteral("[General]") : QStringLiteral("[general]"));
        if (number)
            c.mask(QStringLiteral("##########"));
        else if (column != QLatin1String("email"))
            c.mask(QString(f.length, QLatin1Char('X')));
        d.text(column + QStringLiteral("_t"), QString::fromLatin1(f.label))
            .in(Band::Detail)
            .at(18, y, 626, 80)
            .align(Alignment::Right)
            .color(rgb(0, 0, 166))
            .background(white)
            .bold()
            .fontSize(12);
        y += 100;
    }
    d.bandHeight(Band::Header, 0);
    // After the eleven fields y is 8 + 11 * 100 = 1108, so the band grows by itself when a field
    // is added to the table.
    d.bandHeight(Band::Detail, y);
    return d;
}
