/*
 * Builds a freeform data object in code from two switches, letterhead and taxin. header() does the
 * assembly: it declares the select, its argument and the columns, lets one of two blocks lay out
 * the upper part, and has stay() add the thank-you line and the table below it. The layout helpers
 * change the definition they are given in place. Columns must be declared before a block runs,
 * since show() finds them by name. The positions that differ between the variants travel in one
 * Placing value.
 */
#include "runtime/dw/dataobjects.h"
#include "statement/statement_look.h"

// The statement's heading: the company and the guest, the thank-you line and the stay
// with its room charge. Four variants: with the company block or for letterhead paper
// (which carries the company's heading already), and with the room charge as stored or
// with its tax included.

namespace {

using namespace statement_look;
using rt::Alignment;
using rt::Band;
using rt::ColumnType;

// Each row gives the name used in the layout, the database source and the type. header() walks the
// table twice, once for the select list and once for the columns, so both have the same order: the
// ninth source, reservations_tb.reservation_number, belongs to the ninth column. The prefix keeps
// the guest's city or country apart from the company's.
const Column kColumns[] = {
    {"company_name", "company_tb.company_name", ColumnType::text(35)},
    {"street_address", "company_tb.street_address", ColumnType::text(35)},
    {"city", "company_tb.city", ColumnType::text(35)},
    {"country", "company_tb.country", ColumnType::text(35)},
    {"postal_code", "company_tb.postal_code", ColumnType::text(25)},
    {"phone", "company_tb.phone", ColumnType::text(25)},
    {"fax", "company_tb.fax", ColumnType::text(25)},
    {"currency_sign", "company_tb.currency_sign", ColumnType::text(1)},
    {"reservations_tb_reservation_number", "reservations_tb.reservation_number",
     ColumnType::number()},
    {"reservations_tb_street_address", "reservations_tb.street_address", ColumnType::text(35)},
    {"reservations_tb_city", "reservations_tb.city", ColumnType::text(35)},
    {"reservations_tb_postal_code", "reservations_tb.postal_code", ColumnType::text(35)},
    {"reservations_tb_state_province", "reservations_tb.state_province", ColumnType::text(35)},
    {"reservations_tb_country", "reservations_tb.country", ColumnType::text(35)},
    {"company_tb_email", "company_tb.email", ColumnType::text(25)},
    {"reservations_tb_room_number", "reservations_tb.room_number", ColumnType::number()},
    {"reservations_tb_arrival_date", "reservations_tb.arrival_date", ColumnType::date()},
    {"reservations_tb_departure_date", "reservations_tb.departure_date", ColumnType::date()},
    {"reservations_tb_room_rent", "reservations_tb.room_rent", ColumnType::decimal(2)},
    {"reservations_tb_guest_payments", "reservations_tb.guest_payments", ColumnType::decimal(2)},
    {"reservations_tb_guest_charges", "reservations_tb.guest_charges", ColumnType::decimal(2)},
    {"reservations_tb_tax_amount", "reservations_tb.tax_amount", ColumnType::decimal(2)},
    {"reservations_tb_charges_tax_amount", "reservations_tb.charges_tax_amount",
     ColumnType::decimal(2)},
    {"reservations_tb_deposit_received", "reservations_tb.deposit_received",
     ColumnType::decimal(2)},
    {"reservations_tb_discount", "reservations_tb.discount", ColumnType::decimal(2)},
    {"reservations_tb_inverted_guest_name", "reservations_tb.inverted_guest_name",
     ColumnType::text(35)},
    {"reservations_tb_subtract_deposit", "reservations_tb.subtract_deposit", ColumnType::text(5)},
};

// The right edge of the statement's lines and boxes.
constexpr int kRightEdge = 2949;

// Where the variants place their thank-you line and their stay table.
struct Placing {
    int lineX1, lineX2, lineTop, lineBottom; // the two lines around the thank-you text
    // Added to lineTop to place the text: 560 and 24 put it at 584, and with its height of 80 it
    // ends at 664, 24 units above a lower line at 688.
    int textDown;                            // the text's offset below the upper line
    // In each of the four variants the values start 84 units below the labels.
    int labelsY, valuesY;                    // the stay table
};

// Places an already declared column and returns it, so the caller can chain alignment, colour or
// border. The name has to be one from kColumns, because the found column is used without a check.
// The height is fixed at 72 units, and guestPlace() relies on that for its spacing.
rt::ColumnDef& show(rt::DataObjectDef& d, const char* column, int x, int y, int width,
                    int points = 11) {
    return font(d.findColumn(QString::fromLatin1(column))->at(x, y, width, 72), points);
}

// The guest's city, province, country and postcode, each on a line of its own from `y`
// down as wide as the guest's column: a text of the longest a clerk types is printed
// whole, never cut at the start of another.
void guestPlace(rt::DataObjectDef& d, int x, int y, int width) {
    // Equal to the height show() gives a column, so the four lines touch without overlapping. From
    // y 356 they stand at 356, 428, 500 and 572 and end at 644; a larger step would push them into
    // the thank-you line.
    constexpr int step = 72;
    for (const char* column : {"reservations_tb_city", "reservations_tb_state_province",
                               "reservations_tb_country", "reservations_tb_postal_code"}) {
        show(d, column, x, y, width);
        y += step;
    }
}

// The company fills the left half and the guest the right, parted by the vertical line at x 1605.
// That line ends at 644, where the guest's last line ends too, and the thank-you lines start at
// 668 or lower. A row added on either side needs the Placing values in header() moved down.
void companyBlock(rt::DataObjectDef& d) {
    line(d, QStringLiteral("top_line"), 27, 64, 1541, 64);
    font(d.compute(QStringLiteral("today_c"), QStringLiteral("today()")).at(1751, 20, 560, 64))
        .format(QStringLiteral("mmm/d/yyyy"));
    font(d.compute(QStringLiteral("page_c"), QStringLiteral("'Page ' + page() + ' of ' + "
                                                            "pageCount()"))
             .at(2382, 20, 560, 64));
    show(d, "company_name", 32, 96, 1504, 14)
        .align(Alignment::Center)
        .color(maroon())
        .background(paleYellow());
    font(d.text(QStringLiteral("title_t"), QStringLiteral("Guest Statement"))
             .in(Band::Detail)
             .at(1659, 96, 777, 80),
         14)
        .align(Alignment::Center)
        .border(kBox)
        .color(maroon())
        .background(paleYellow());
    line(d, QStringLiteral("name_line"), 32, 184, 1541, 184);
    line(d, QStringLiteral("block_line"), 1605, 116, 1605, 644);

    show(d, "street_address", 32, 212, 1000);
    show(d, "city", 32, 284, 800);
    font(d.text(QStringLiteral("phone_t"), QStringLiteral("Phone:")).in(Band::Detail), 11)
        .at(805, 284, 255, 72);
    show(d, "phone", 1060, 284, 530);
    show(d, "country", 32, 356, 800);
    font(d.text(QStringLiteral("fax_t"), QStringLiteral("Fax:")).in(Band::Detail), 11)
        .at(815, 356, 240, 72);
    show(d, "fax", 1060, 356, 530);
    show(d, "postal_code", 32, 428, 800);

    show(d, "reservations_tb_inverted_guest_name", 1659, 212, 1250, 12).color(blue());
    // The width is taken from the right edge, 2949 - 1659 = 1290 units, so the address and the
    // lines under it end where the statement does.
    show(d, "reservations_tb_street_address", 1659, 284, kRightEdge - 1659);
    guestPlace(d, 1659, 356, kRightEdge - 1659);

    font(d.text(QStringLiteral("email_t"), QStringLiteral("Email:")).in(Band::Detail), 11)
        .at(16, 500, 224, 72);
    show(d, "company_tb_email", 240, 500, 1350).color(blue());
}

// Leaves out the company's address, phone, fax and email, and sets the guest's name on the left
// with the address beside it. Its object names today_c, title_t and page_c also occur in
// companyBlock(); that causes no clash because header() calls just one of the two for a
// definition.
void letterheadBlock(rt::DataObjectDef& d) {
    font(d.compute(QStringLiteral("today_c"), QStringLiteral("today()")).at(87, 40, 560, 64))
        .format(QStringLiteral("mmm/d/yyyy"));
    font(d.text(QStringLiteral("title_t"), QStringLiteral("Guest Statement"))
             .in(Band::Detail)
             .at(1056, 28, 777, 88),
         14)
        .align(Alignment::Center)
        .border(kBox)
        .background(paleYellow());
    font(d.compute(QStringLiteral("page_c"), QStringLiteral("'Page ' + page() + ' of ' + "
                                                            "pageCount()"))
             .at(2423, 40, 520, 64));
    show(d, "reservations_tb_inverted_guest_name", 32, 172, 1400, 12).color(darkBlue());
    show(d, "reservations_tb_street_address", 1586, 172, kRightEdge - 1586);
    // Starts at 244, one row of 72 below the street address, and ends at 532, above the upper
    // thank-you line at 560 or 576.
    guestPlace(d, 1586, 244, kRightEdge - 1586);
}

// Shared by the variants, so it shows company_name and currency_sign even on letterhead paper, and
// those company columns must stay in the select there as well.
void stay(rt::DataObjectDef& d, const Placing& p, bool taxin) {
    line(d, QStringLiteral("thanks_top_line"), p.lineX1, p.lineTop, p.lineX2, p.lineTop);
    line(d, QStringLiteral("thanks_bottom_line"), p.lineX1, p.lineBottom, p.lineX2, p.lineBottom);
    const int textY = p.lineTop + p.textDown;
    font(d.text(QStringLiteral("thanks_t"), QStringLiteral("Thank you for visiting us at "))
             .in(Band::Detail)
             .at(600, textY, 1000, 80),
         12)
        .color(maroon());
    // Starts at x 1610, just after the fixed text, which ends at 600 + 1000 = 1600.
    font(d.compute(QStringLiteral("thanks_company"), QStringLiteral(" company_name"))
             .at(1610, textY, 1300, 80),
         12)
        .color(maroon())
        .set("slideleft", "1");

    // A heading and the column under it share one x and width, so a single row moves both
    // together.
    struct Cell {
        const char* label;
        const char* column;
        int x, width;
    };
    const Cell cells[] = {
        {"Reservation", "reservations_tb_reservation_number", 14, 434},
        {"Room", "reservations_tb_room_number", 567, 375},
        {"Arrival Date", "reservations_tb_arrival_date", 1061, 526},
        {"Departure Date", "reservations_tb_departure_date", 1701, 599},
    };
    for (const Cell& c : cells) {
        // The heading is named after its column with "_t" added, such as
        // reservations_tb_room_number_t, which keeps the names distinct within the definition.
        caption(d, QString::fromLatin1(c.column) + QStringLiteral("_t"),
                QString::fromLatin1(c.label), c.x, p.labelsY, c.width);
        show(d, c.column, c.x, p.valuesY, c.width, 10).align(Alignment::Center).border(kBox);
    }
    caption(d, QStringLiteral("room_charge_t"), QStringLiteral("Room Charge"), 2409, p.labelsY,
            544);
    // With the tax included the charge is computed by the data object and not read from a column:
    // a rent of 200.00 and a tax of 24.00 print as 224.00. Otherwise the stored rent is shown, in
    // the same place and width and on the same background.
    if (taxin) {
        amount(d, QStringLiteral("room_charge_c"),
               QStringLiteral(
                   "sum(  reservations_tb_room_rent +  reservations_tb_tax_amount  for all )"),
               2409, p.valuesY, 544, paleYellow());
    } else {
        show(d, "reservations_tb_room_rent", 2409, p.valuesY, 544, 10)
            .align(Alignment::Right)
            .border(kBox)
            .background(paleYellow())
            .format(QString::fromLatin1(kAmount));
    }
    // Placed at the box's own corner after either branch, so both forms of the charge carry the
    // currency sign.
    currency(d, QStringLiteral("room_charge_currency"), QStringLiteral("currency_sign"), 2409,
             p.valuesY);
}

// The name and the two switches are all that set the variants apart. The select and the columns
// are the same for each, so a new field needs one row in kColumns and a place in the layout.
rt::DataObjectDef header(const char* name, bool letterhead, bool taxin) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    d.presentation(rt::Presentation::Freeform);
    QStringList sources;
    for (const Column& c : kColumns)
        sources << QString::fromLatin1(c.source);
    d.select(reservationWithCompany(sources.join(QStringLiteral(", "))));
    // The caller supplies the reservation number under this name when it retrieves the data.
    d.argument(QStringLiteral("reservation_number"), ColumnType::number());
    for (const Column& c : kColumns)
        d.column(QString::fromLatin1(c.name), c.type);

    Placing p;
    // The values follow the order of Placing's members: the lines' left and right ends, their
    // upper and lower y, the text's offset, then the labels and the values. Without the company
    // block the stay table can start higher, with labels at 716 or 736 instead of 828.
    if (letterhead) {
        letterheadBlock(d);
        p = taxin ? Placing{27, 2949, 560, 688, 24, 716, 800}
                  : Placing{18, 2939, 576, 708, 24, 736, 820};
    } else {
        companyBlock(d);
        p = taxin ? Placing{23, 2944, 672, 800, 28, 828, 912}
                  : Placing{18, 2939, 668, 796, 24, 828, 912};
    }
    stay(d, p, taxin);
    // The heading is printed from the detail band, so the header band takes no height.
    d.bandHeight(Band::Header, 0);
    // The band follows the lowest row: values at 800 give 896, which holds the 72-unit boxes and
    // leaves 24 units beneath them. Anything placed lower needs a larger allowance.
    d.bandHeight(Band::Detail, p.valuesY + 96);
    return d;
}

} // namespace

// The first switch is letterhead and the second taxin, here and in the three definitions below.
RT_DATAOBJECT(d_statement_header) {
    return header("d_statement_header", false, false);
}

RT_DATAOBJECT(d_statement_header_taxin) {
    return header("d_statement_header_taxin", false, true);
}

RT_DATAOBJECT(d_statement_header_letterhead) {
    return header("d_statement_header_letterhead", true, false);
}

RT_DATAOBJECT(d_statement_header_letterhead_taxin) {
    return header("d_statement_header_letterhead_taxin", true, true);
}
