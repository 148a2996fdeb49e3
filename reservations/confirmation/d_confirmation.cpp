/*
 * Builds the data objects for printing a reservation's confirmation in two layouts from one set of
 * columns. letter() declares the columns and the select, places the heading and guest address for
 * the layout asked for, and leaves the lower box to details(), which takes its positions from a
 * Details value. Columns are declared first and placed afterwards, because value() looks them up
 * by name. Amounts that depend on whether tax is included are computed by expressions in the data
 * object.
 */
#include "reservations/confirmation/d_confirmation.h"

#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

#include <QRegularExpression>

// The confirmation letter: one reservation with the company's row (no join condition:
// no company row, no letter). Two layouts: with the company's block, and for letterhead
// paper, which carries the company's heading already. Display only; nothing is written.

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;

QString rgb(int r, int g, int b) {
    return QString::number(rt::RGB(r, g, b));
}

// Negative amounts appear in red and in brackets, so -50 is shown as (50.00).
const char* const kAmount = "###,##0.00;[RED](###,##0.00)";
const char* const kDate = "mmm/d/yyyy";

// name is what value() and the expressions use; source is the term that goes into the select at
// the same position.
struct Column {
    const char* name;
    const char* source;
    ColumnType type;
};

// In ConfirmationLetter's order.
const Column kColumns[] = {
    {"company_tb_company_name", "company_tb.company_name", ColumnType::text(35)},
    {"company_tb_street_address", "company_tb.street_address", ColumnType::text(35)},
    {"company_tb_city", "company_tb.city", ColumnType::text(35)},
    {"company_tb_country", "company_tb.country", ColumnType::text(35)},
    {"company_tb_postal_code", "company_tb.postal_code", ColumnType::text(25)},
    {"company_tb_phone", "company_tb.phone", ColumnType::text(25)},
    {"company_tb_fax", "company_tb.fax", ColumnType::text(25)},
    {"company_tb_email", "company_tb.email", ColumnType::text(25)},
    {"company_tb_currency_sign", "company_tb.currency_sign", ColumnType::text(1)},
    {"street_address", "reservations_tb.street_address", ColumnType::text(35)},
    {"city", "reservations_tb.city", ColumnType::text(35)},
    {"postal_code", "reservations_tb.postal_code", ColumnType::text(35)},
    {"state_province", "reservations_tb.state_province", ColumnType::text(35)},
    {"country", "reservations_tb.country", ColumnType::text(35)},
    {"confirmed", "reservations_tb.confirmed", ColumnType::text(5)},
    {"reservation_number", "reservations_tb.reservation_number", ColumnType::decimal(0)},
    {"reservation_date", "reservations_tb.reservation_date", ColumnType::date()},
    {"arrival_date", "reservations_tb.arrival_date", ColumnType::date()},
    {"departure_date", "reservations_tb.departure_date", ColumnType::date()},
    {"room_rate", "reservations_tb.room_rate", ColumnType::decimal(2)},
    {"deposit_received", "reservations_tb.deposit_received", ColumnType::decimal(2)},
    {"reservations_tb_number_in_party", "reservations_tb.number_in_party", ColumnType::decimal(0)},
    {"reservations_tb_rate_type", "reservations_tb.rate_type", ColumnType::text(35)},
    {"reservations_tb_season", "reservations_tb.season", ColumnType::text(35)},
    {"reservations_tb_email_address", "reservations_tb.email_address", ColumnType::text(35)},
    {"reservations_tb_occupancy", "reservations_tb.occupancy", ColumnType::text(35)},
    {"reservations_tb_discount", "reservations_tb.discount", ColumnType::decimal(2)},
    {"reservations_tb_room_rent", "reservations_tb.room_rent", ColumnType::decimal(2)},
    {"reservations_tb_inverted_guest_name", "reservations_tb.inverted_guest_name",
     ColumnType::text(35)},
    {"reservations_tb_tax_rate", "reservations_tb.tax_rate", ColumnType::decimal(2)},
    {"reservations_tb_tax_amount", "reservations_tb.tax_amount", ColumnType::decimal(2)},
    {"company_tb_include_tax", "company_tb.include_tax", ColumnType::text(10)},
};

// Where a layout puts the letter's details (y of each row) and the day count.
struct Details {
    // Filled by position with 18 numbers in letter(), so a member added, removed or moved here
    // means changing both lists there. The rows of the right half are 80 apart; the left half has
    // rows of its own, and shares only the first and last with the right.
    int frameY, dividerTop, dividerBottom;
    int reservationDate, reservationNumber, occupancy, season, arrival, dailyRate, departure,
        totalRent, guests, discount, confirmed, deposit;
    int taxesX, nightsX, daysX;
};

template <class T> T& bold(T& o, int points = 10) {
    return o.bold().fontSize(points);
}

// The default width of 640 suits the left half: from 133 it ends at 773, before the values at 800.
// The right half passes 580, so 1495 ends at 2075, before 2089.
rt::TextDef& label(rt::DataObjectDef& d, const QString& name, const QString& text, int x, int y,
                   int width = 640) {
    return bold(d.text(name, text).in(Band::Detail).at(x, y, width, 64)).color(rgb(128, 0, 0));
}

rt::TextDef& unnamedLabel(rt::DataObjectDef& d, const QString& text, int x, int y,
                          int width = 640) {
    // Makes an object name from the text, with each run of other characters turned into one
    // underscore: "Number of Guests:" becomes label_number_of_guests_. Two labels with the same
    // text would get the same name.
    QString name = text.toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("_"));
    return label(d, QStringLiteral("label_") + name, text, x, y, width);
}

rt::ColumnDef& value(rt::DataObjectDef& d, const char* column, int x, int y, int width,
                     const QString& format = QStringLiteral("[general]"), int points = 10) {
    // The result of findColumn() is used without a test, so the name must be one from kColumns and
    // letter() must have declared it already.
    return bold(d.findColumn(QString::fromLatin1(column))->at(x, y, width, 64), points)
        .format(format);
}

// A caption in a box ahead of a phone, fax or e-mail.
rt::TextDef& caption(rt::DataObjectDef& d, const QString& name, const QString& text, int x, int y) {
    return bold(d.text(name, text).in(Band::Detail).at(x, y, 220, 64))
        .border(2)
        .color(rgb(128, 0, 0))
        .background(rgb(231, 238, 254));
}

rt::TextDef& frame(rt::DataObjectDef& d, const QString& name, int x, int y, int width, int height) {
    // A rectangle is made from an empty text object by changing its kind.
    return d.text(name, QString())
        .in(Band::Detail)
        .at(x, y, width, height)
        .set(QStringLiteral("kind"), QStringLiteral("rectangle"))
        .set(QStringLiteral("pen"), QStringLiteral("5"))
        .color(rgb(0, 0, 255));
}

// Uses the x and width that details() gives the discount and the deposit, so all four amounts
// stand in one column. It ends at 2194 + 440 = 2634, before "Taxes Included" at 2651 or 2656.
rt::ComputeDef& amount(rt::DataObjectDef& d, const QString& name, const QString& expression,
                       int y) {
    return bold(d.compute(name, expression).at(2194, y, 440, 64))
        .format(QString::fromLatin1(kAmount));
}

// Draws the framed box of reservation details: stay and guests on the left of the divider, rate
// and money on the right. The x positions are the same in both layouts except for the three in
// Details; the rows come from there too.
void details(rt::DataObjectDef& d, const Details& p) {
    frame(d, QStringLiteral("details_frame"), 101, p.frameY, 3031, 604);
    // Equal x values and a width of 0 make the line vertical. y2 is a position in the band, not a
    // length, so it gets dividerBottom itself. At 1394 the line falls between the left values,
    // which end at 1360, and the right labels at 1495.
    d.text(QStringLiteral("divider"), QString())
        .in(Band::Detail)
        .at(1394, p.dividerTop, 0, p.dividerBottom - p.dividerTop)
        .set(QStringLiteral("kind"), QStringLiteral("line"))
        .set(QStringLiteral("x2"), QStringLiteral("1394"))
        .set(QStringLiteral("y2"), QString::number(p.dividerBottom))
        .set(QStringLiteral("pen"), QStringLiteral("9"))
        .color(rgb(0, 0, 255));

    const QString date = QString::fromLatin1(kDate);
    unnamedLabel(d, QStringLiteral("Reservation Date:"), 133, p.reservationDate);
    value(d, "reservation_date", 800, p.reservationDate, 560, date);
    label(d, QStringLiteral("reservation_number_t"), QStringLiteral("Reservation Number:"), 133,
          p.reservationNumber);
    value(d, "reservation_number", 800, p.reservationNumber, 560, QStringLiteral("[General]"));
    label(d, QStringLiteral("arrival_date_t"), QStringLiteral("Arrival Date:"), 133, p.arrival);
    value(d, "arrival_date", 800, p.arrival, 560, date);
    label(d, QStringLiteral("departure_date_t"), QStringLiteral("Departure Date:"), 133,
          p.departure);
    value(d, "departure_date", 800, p.departure, 560, date);
    unnamedLabel(d, QStringLiteral("Number of Guests:"), 133, p.guests);
    value(d, "reservations_tb_number_in_party", 800, p.guests, 560, QStringLiteral("[General]"));
    label(d, QStringLiteral("confirmed_t"), QStringLiteral("Confirmed:"), 133, p.confirmed);
    value(d, "confirmed", 800, p.confirmed, 560);

    // The first row of the right half shares its y with the reservation date.
    unnamedLabel(d, QStringLiteral("Rate Name:"), 1495, p.reservationDate, 580);
    value(d, "reservations_tb_rate_type", 2089, p.reservationDate, 1000);
    unnamedLabel(d, QStringLiteral("Occupancy:"), 1495, p.occupancy, 580);
    value(d, "reservations_tb_occupancy", 2089, p.occupancy, 1000);
    unnamedLabel(d, QStringLiteral("Season:"), 1495, p.season, 580);
    value(d, "reservations_tb_season", 2089, p.season, 1000);
    // The daily rate and the total rent get only their labels here. Their figures are computed
    // further down, because they change with the tax setting, while the discount and deposit are
    // plain columns.
    label(d, QStringLiteral("room_rate_t"), QStringLiteral("Daily Room Rate:"), 1495, p.dailyRate,
          580);
    unnamedLabel(d, QStringLiteral("Total Room Rent:"), 1495, p.totalRent, 580);
    unnamedLabel(d, QStringLiteral("Discount:"), 1495, p.discount, 580);
    unnamedLabel(d, QStringLiteral("Deposit Received:"), 1495, p.deposit, 580);
    value(d, "reservations_tb_discount", 2194, p.discount, 440, QString::fromLatin1(kAmount));
    value(d, "deposit_received", 2194, p.deposit, 440, QString::fromLatin1(kAmount));

    // The value before the tab is the default, and the expression after it decides for the row:
    // the words show only when company_tb_include_tax is exactly 'Yes'. The two amounts below test
    // the same value, so the words and the figures agree.
    bold(d.text(QStringLiteral("taxes_included_t"), QStringLiteral("Taxes Included"))
             .in(Band::Detail)
             .at(p.taxesX, p.dailyRate, 476, 64))
        .color(rgb(128, 0, 0))
        .set(QStringLiteral("visible"),
             QStringLiteral("1\tif(  company_tb_include_tax  = 'Yes', 1, 0)"));
    bold(d.text(QStringLiteral("days_t"), QStringLiteral("Days"))
             .in(Band::Detail)
             .at(p.daysX, p.totalRent, 200, 64))
        .align(Alignment::Center);

    // Counts the days between the two dates, so the 3rd to the 7th gives 4, and arrival and
    // departure on the same day give 0.
    bold(d.compute(QStringLiteral("nights_c"),
                   QStringLiteral("daysafter(  arrival_date ,  departure_date  )"))
             .at(p.nightsX, p.totalRent, 100, 64))
        .format(QStringLiteral("[general]"));
    // The tax amount is stored with the reservation and only added here: a rent of 400.00 with tax
    // of 40.00 shows 440.00 when tax is included, else 400.00.
    amount(d, QStringLiteral("total_rent_c"),
           QStringLiteral("if(  company_tb_include_tax  = 'Yes',  reservations_tb_room_rent +  "
                          "reservations_tb_tax_amount,  reservations_tb_room_rent)"),
           p.totalRent);
    // The tax rate is a percentage: a room rate of 100.00 at 10 gives 100 + 100 * (10 / 100) =
    // 110.00. The daily tax is worked out here, unlike the total, which uses the stored tax
    // amount.
    amount(d, QStringLiteral("daily_rate_c"),
           QStringLiteral("if( company_tb_include_tax  = 'Yes', room_rate +  (room_rate * "
                          "(reservations_tb_tax_rate / 100)),  room_rate)"),
           p.dailyRate);
    // The currency sign just before each of the four amounts.
    const int signed_[] = {p.dailyRate, p.totalRent, p.discount, p.deposit};
    // The names run from currency_1 to currency_4 in the order of the array, and the bound must
    // follow its length. A sign from 2089 with width 90 ends at 2179, before the amounts at 2194.
    for (int i = 0; i < 4; ++i)
        bold(d.compute(QStringLiteral("currency_%1").arg(i + 1),
                       QStringLiteral("company_tb_currency_sign"))
                 .at(2089, signed_[i], 90, 64));
}

// Places the title, the company's box on the left and the guest's frame and name on the right.
// Both frames end at 124 + 640 = 764, just above the details frame at 776. The guest's address is
// added by guestAddress(), inside the frame drawn here.
void companyBlock(rt::DataObjectDef& d) {
    bold(d.text(QStringLiteral("title_t"), QStringLiteral("Reservation Confirmation"))
             .in(Band::Detail)
             .at(398, 12, 937, 72),
         12)
        .align(Alignment::Center)
        .set(QStringLiteral("font.underline"), QStringLiteral("1"));
    frame(d, QStringLiteral("company_frame"), 101, 124, 1499, 640);
    frame(d, QStringLiteral("guest_frame"), 1618, 124, 1513, 640);
    value(d, "company_tb_company_name", 137, 148, 1440, QStringLiteral("[general]"), 14)
        .align(Alignment::Center)
        .color(rgb(0, 0, 255));
    value(d, "company_tb_street_address", 137, 264, 1400);
    value(d, "company_tb_city", 137, 344, 1400);
    value(d, "company_tb_country", 137, 424, 880);
    // Sliding left closes the gap that a short country name leaves before the postal code.
    value(d, "company_tb_postal_code", 1029, 424, 540).set(QStringLiteral("slideleft"), "1");
    caption(d, QStringLiteral("phone_caption"), QStringLiteral(" Phone"), 137, 520);
    value(d, "company_tb_phone", 375, 520, 800).mask(QStringLiteral("XXXXXXXXXXXXXX"));
    caption(d, QStringLiteral("fax_caption"), QStringLiteral(" Fax"), 137, 600);
    value(d, "company_tb_fax", 375, 600, 800).mask(QStringLiteral("XXXXXXXXXXXXXX"));
    caption(d, QStringLiteral("company_email_caption"), QStringLiteral(" Email"), 137, 680);
    value(d, "company_tb_email", 379, 680, 1200);

    bold(d.text(QStringLiteral("guest_name_t"), QStringLiteral("Guest:")).in(Band::Detail), 14)
        .at(1646, 152, 300, 88)
        .align(Alignment::Right)
        .border(2)
        .color(rgb(0, 0, 255));
    value(d, "reservations_tb_inverted_guest_name", 1646, 276, 1450, QStringLiteral("[general]"),
          12)
        .color(rgb(0, 0, 255))
        .background(rgb(255, 255, 255));
}

// Places the address in three rows, step apart, with the e-mail on a row of its own. A start of
// 172 with a step of 80 gives rows at 172, 252 and 332. State and postal code share secondX and
// slide left towards a short city or country.
void guestAddress(rt::DataObjectDef& d, int streetY, int step, int secondX, int emailY,
                  int emailX) {
    value(d, "street_address", 1646, streetY, 1450);
    value(d, "city", 1646, streetY + step, 880);
    value(d, "state_province", secondX, streetY + step, 580).set(QStringLiteral("slideleft"), "1");
    value(d, "country", 1646, streetY + 2 * step, 880);
    value(d, "postal_code", secondX, streetY + 2 * step, 580, QString())
        .set(QStringLiteral("slideleft"), "1");
    caption(d, QStringLiteral("guest_email_caption"), QStringLiteral(" Email"), 1646, emailY);
    value(d, "reservations_tb_email_address", emailX, emailY, 1200);
}

// Both layouts share the columns, the select and its argument; letterhead changes only what is
// placed and where.
rt::DataObjectDef letter(const char* name, bool letterhead) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    d.presentation(rt::Presentation::Freeform);
    QStringList sources;
    // One loop fills both the select and the column list, so the two cannot get out of step.
    for (const Column& c : kColumns) {
        sources << QString::fromLatin1(c.source);
        d.column(QString::fromLatin1(c.name), c.type);
    }
    // Without a join condition each company row would repeat the reservation, so one letter per
    // reservation depends on company_tb holding a single row.
    d.select(QStringLiteral("SELECT ") + sources.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb, company_tb "
                            "WHERE reservations_tb.reservation_number = ?"));
    d.argument(QStringLiteral("reservation_number"), ColumnType::number());

    const QString date = QString::fromLatin1(kDate);
    if (letterhead) {
        bold(d.text(QStringLiteral("title_t"), QStringLiteral("Reservation Confirmation  -  "))
                 .in(Band::Detail)
                 .at(110, 12, 997, 72),
             12)
            .align(Alignment::Center);
        // Follows the title, which ends at 110 + 997 = 1107, so that the two read as one line.
        value(d, "company_tb_company_name", 1111, 12, 1134, QStringLiteral("[general]"), 12)
            .set(QStringLiteral("slideleft"), "1");
        bold(d.compute(QStringLiteral("today_c"), QStringLiteral("today()")).at(2501, 12, 617, 72),
             12)
            .align(Alignment::Center)
            .format(date);
        frame(d, QStringLiteral("guest_frame"), 101, 128, 3031, 424);
        value(d, "reservations_tb_inverted_guest_name", 142, 164, 1353, QStringLiteral("[general]"),
              12)
            .color(rgb(0, 0, 255));
        guestAddress(d, 172, 80, 2528, 444, 1883);
        // Each y here is 212 less than in the other layout, where the company's block takes up
        // more room. The three x positions at the end are set separately.
        details(d, {564, 588, 1136, 592, 668, 672, 752, 796, 832, 868, 912, 1000, 992, 1072, 1072,
                    2651, 2747, 2853});
        // The details frame ends at 564 + 604 = 1168, just inside the band. In the other layout it
        // ends at 776 + 604 = 1380, inside 1388. A frame moved down needs a higher band.
        d.bandHeight(Band::Detail, 1172);
    } else {
        companyBlock(d);
        bold(d.compute(QStringLiteral("today_c"), QStringLiteral("today()")).at(1829, 12, 617, 72),
             11)
            .align(Alignment::Center)
            .format(date);
        guestAddress(d, 384, 80, 2542, 676, 1893);
        details(d, {776, 800, 1348, 804, 880, 884, 964, 1008, 1044, 1080, 1124, 1212, 1204, 1284,
                    1284, 2656, 2761, 2866});
        d.bandHeight(Band::Detail, 1388);
    }
    // Everything stands in the detail band, titles included, so the header takes no space.
    d.bandHeight(Band::Header, 0);
    return d;
}

} // namespace

// Differs from the letterhead object in name and layout only. Column names and order are the same,
// so code that reads a row can treat both alike.
RT_DATAOBJECT(d_confirmation) {
    return letter("d_confirmation", false);
}

RT_DATAOBJECT(d_confirmation_letterhead) {
    return letter("d_confirmation_letterhead", true);
}
