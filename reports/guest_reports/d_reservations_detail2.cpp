/*
 * Defines a free-form page for one reservation, picked by the reservation_number argument. kFields
 * drives the main loop, which for each entry creates the column, its format, its optional label
 * and its name in the SELECT list, so columns and query keep the same order. The key and the query
 * text follow the loop because they need the columns and names it has gathered. The day count, the
 * free labels from kNotes, the deposit hint and the percent signs are then added at fixed
 * coordinates of their own.
 */
#include "functions/reservation_form_styles.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

#include <QStringList>

// One reservation's whole record, read-only: no column takes the focus.

namespace {

using T = rt::ColumnType;

const QString kMoney = QStringLiteral("###,##0.00;[RED](###,##0.00)");
constexpr long kBlue = rt::RGB(0, 0, 196);
constexpr long kDarkBlue = rt::RGB(0, 0, 155);
constexpr long kYellow = rt::RGB(243, 254, 184);
constexpr long kCyan = rt::RGB(128, 255, 255);
constexpr long kOrange = rt::RGB(254, 225, 126);
constexpr long W = rt::RGB(255, 255, 255);

constexpr auto L = rt::Alignment::Left;
constexpr auto C = rt::Alignment::Center;
constexpr auto R = rt::Alignment::Right;

// One column of the form. The coordinates are those of the value box; the place of its label is
// worked out from them in the main loop.
struct Field {
    const char* name;
    T type;
    int x, y, width;
    rt::Alignment align;
    long background;
    const char* heading; // nullptr: none of its own
    // Chooses kDarkBlue instead of kBlue behind the label, and has no effect where the heading is
    // null.
    bool darkHeading;
};

// In result order.
const Field kFields[] = {
    {"reservation_number", T::number(), 773, 12, 480, C, kYellow, "Reservation Number", false},
    {"reservation_date", T::date(), 773, 92, 480, C, kYellow, "Reservation Date", false},
    {"room_number", T::number(), 773, 412, 480, C, kCyan, "Room Number", true},
    {"confirmed", T::text(5), 2519, 572, 485, C, W, "Confirmed", false},
    {"guest_name", T::text(35), 2519, 12, 910, L, kCyan, "Guest Name - Last, First", true},
    {"street_address", T::text(35), 2519, 92, 910, L, W, "Street Address", false},
    {"city", T::text(35), 2519, 172, 485, L, W, "City, State / Province", false},
    {"postal_code", T::text(35), 3026, 252, 402, L, W, nullptr, false},
    {"state_province", T::text(35), 3026, 172, 402, L, W, nullptr, false},
    {"country", T::text(35), 2519, 252, 485, L, W, "Country, Post / Zip Code", false},
    {"phone_number", T::text(35), 2519, 332, 910, L, W, "Phone Number", false},
    {"email_address", T::text(35), 2519, 412, 910, L, W, "Email Address", false},
    {"number_in_party", T::number(), 773, 572, 480, C, W, "Number In Party", false},
    {"arrival_date", T::date(), 773, 172, 480, C, W, "Check-In   Date / Time", false},
    {"departure_date", T::date(), 773, 252, 480, C, W, "Check-Out Date / Time", false},
    {"deposit_received", T::decimal(2), 773, 1468, 480, R, W, "Guest Deposit", false},
    {"personal_id", T::text(100), 2519, 492, 910, L, W, "Personal ID", false},
    {"room_rate", T::decimal(2), 773, 492, 480, R, W, "Daily Room Rate", false},
    {"room_rent", T::decimal(2), 773, 892, 480, R, kYellow, "Total Room Charge", false},
    {"tax_rate", T::decimal(2), 1275, 1060, 370, R, kYellow, nullptr, false},
    {"tax_amount", T::decimal(2), 773, 1060, 480, R, kYellow, "Room Tax Amount", false},
    {"guest_payments", T::decimal(2), 773, 1304, 480, R, kYellow, "Payments Made", false},
    {"guest_charges", T::decimal(2), 773, 1144, 480, R, kYellow, "Service Charges", false},
    {"season", T::text(35), 773, 812, 960, C, W, "Season Name", true},
    {"rate_type", T::text(35), 773, 652, 960, C, W, "Rate Name", true},
    {"balance_due", T::decimal(2), 773, 1388, 480, R, kOrange, "Balance Due", false},
    {"charges_tax_amount", T::decimal(2), 773, 1224, 480, R, kYellow, "Charges Tax Amount", false},
    {"agent_name", T::text(35), 2519, 652, 910, L, W, "Booking Agency", false},
    {"commission_rate", T::decimal(2), 2519, 812, 485, R, W, "Commission Rate", false},
    {"commission_amount", T::decimal(2), 2519, 892, 485, R, W, "Commission Amount", false},
    {"occupancy", T::text(35), 773, 732, 960, C, W, "Occupancy Type", true},
    {"discount", T::decimal(2), 1170, 976, 265, R, W, nullptr, false},
    {"discount_percentage", T::decimal(2), 1458, 976, 187, R, kYellow, nullptr, false},
    {"discount_code", T::text(10), 773, 976, 379, C, W, "Discount: Code / Amt / %", false},
    {"note", T::text(2000), 1765, 1136, 1655, L, W, nullptr, false},
    {"check_in_time", T::time(), 1275, 172, 457, C, W, nullptr, false},
    {"check_out_time", T::time(), 1275, 252, 457, C, W, nullptr, false},
    {"subtract_deposit", T::text(5), 2341, 1468, 251, C, W, nullptr, false},
    {"booking_source", T::text(35), 2519, 732, 910, L, W, nullptr, false},
};

// A label that does not come from a field's heading. It carries its own height because some of
// these texts run over two or three lines.
struct Note {
    const char* name;
    const char* text;
    int x, y, width, height;
    bool dark;
    bool centred;
};

// booking_source_t and note_t are named just as the field loop would name them, so those two
// fields must keep a null heading, or two objects would share one name.
const Note kNotes[] = {
    {"number_of_days_t", "Number of Days", 18, 332, 731, 64, false, false},
    {"text_1", "Time Format\n00:00 to 24:00", 1275, 8, 457, 140, false, true},
    {"text_2", "Review Times\nat Check-In\nand CheckOut", 1275, 328, 457, 228, false, true},
    {"text_3", "Each Service Charge uses its\nown Tax Rate", 1275, 1136, 457, 248, false, true},
    {"text_4", "Subtract Deposit from Balance Due", 1275, 1468, 1038, 64, false, false},
    {"booking_source_t", "Source of Booking", 1765, 732, 731, 64, false, false},
    {"note_t", "Make A Note", 1765, 1056, 430, 64, true, false},
};

} // namespace

RT_DATAOBJECT(d_reservations_detail2) {
    rt::DataObjectDef d("d_reservations_detail2");
    d.presentation(rt::Presentation::Freeform);
    d.update(QStringLiteral("reservations_tb"));
    // Returns the new text object so that the caller can finish it with an alignment. Labels go
    // into the detail band beside their values, as the header band is given no height.
    auto heading = [&d](const QString& name, const QString& text, int x, int y, int width,
                        int height, bool dark) -> rt::TextDef& {
        return d.text(name, text)
            .in(rt::Band::Detail)
            .at(x, y, width, height)
            .border(6)
            .bold()
            .fontSize(10)
            .color(QString::number(W))
            .background(QString::number(dark ? kDarkBlue : kBlue));
    };
    QStringList names;
    for (const Field& f : kFields) {
        const QString name = QString::fromLatin1(f.name);
        names << QStringLiteral("reservations_tb.") + name;
        rt::ColumnDef& c = d.column(name, f.type);
        // The note is the one field taller than a line: from y 1136 with height 308 it ends at
        // 1444, clear of the deposit hint at 1464. The height hangs on the column name, so a
        // renamed note would shrink to 64.
        c.at(f.x, f.y, f.width, name == QLatin1String("note") ? 308 : 64)
            .align(f.align)
            .border(5)
            .bold()
            .fontSize(10)
            .background(QString::number(f.background))
            .tab(0);
        // Dates have no case of their own and share the last format with text.
        if (f.type.kind == T::Decimal)
            c.format(kMoney);
        else if (f.type.kind == T::Time)
            c.format(QStringLiteral("[time]")).mask(QStringLiteral("hh:mm"));
        else if (f.type.kind == T::Long)
            c.format(QStringLiteral("[General]"));
        else
            c.format(QStringLiteral("[general]"));
        // Labels stand in two columns. A field left of 1765 gets its label at 18, ending at 749
        // before the value at 773; the others get theirs at 1765, ending at 2496 before 2519. A
        // second value on the same line of either half therefore has no heading, as its label
        // would land on the first one's.
        if (f.heading)
            heading(name + QStringLiteral("_t"), QString::fromLatin1(f.heading),
                    f.x < 1765 ? 18 : 1765, f.y, 731, 64, f.darkHeading)
                .align(rt::Alignment::Left);
    }
    d.findColumn(QStringLiteral("reservation_number"))->key();
    d.select(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb WHERE reservations_tb.reservation_number = "
                            ":reservation_number"));
    d.argument(QStringLiteral("reservation_number"), T::number());
    d.bandHeight(rt::Band::Header, 0);
    // The lowest value boxes start at 1468 and are 64 high, so they end at 1532 and leave 8 below
    // them.
    d.bandHeight(rt::Band::Detail, 1540);

    f_reservation_form_styles(d);

    // Worked out from the two dates of the row and not selected: arrival on 3 May and departure on
    // 6 May give 3. Its label is number_of_days_t, at the same y of 332.
    d.compute(QStringLiteral("number_of_days"),
              QStringLiteral("daysafter(  arrival_date ,  departure_date  )"))
        .in(rt::Band::Detail)
        .at(773, 332, 480, 64)
        .align(C)
        .border(5)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"))
        .background(QString::number(kYellow));
    for (const Note& n : kNotes)
        heading(QString::fromLatin1(n.name), QString::fromLatin1(n.text), n.x, n.y, n.width,
                n.height, n.dark)
            .align(n.centred ? C : L);
    // The tab parts a fixed colour from the expression that is evaluated for the row. With
    // subtract_deposit at 'No' the box has the blue of the ordinary labels, and with another value
    // such as 'Yes' it turns red.
    d.text(QStringLiteral("zero_deposit_t"), QStringLiteral("Zero a Deposit to Refund it"))
        .in(rt::Band::Detail)
        .at(2615, 1464, 795, 64)
        .align(C)
        .border(6)
        .bold()
        .fontSize(10)
        .color(QString::number(W))
        .background(QStringLiteral(
            "255\tif(   subtract_deposit =  'No', RGB(0, 0,  196), RGB(255, 0, 0)  )"));
    struct Percent {
        const char* name;
        int x, y, width;
        bool bold;
    };
    // Each sign stands just right of its rate: tax_rate runs from 1275 to 1645, and its sign
    // starts at 1669. They do not go through heading because they have no border and differ in
    // weight.
    for (const Percent& p : {Percent{"tax_rate_t", 1669, 1060, 80, false},
                             Percent{"discount_percentage_t", 1664, 976, 80, true},
                             Percent{"commission_rate_pct", 3026, 812, 80, false}})
        d.text(QString::fromLatin1(p.name), QStringLiteral("%"))
            .in(rt::Band::Detail)
            .at(p.x, p.y, p.width, 64)
            .align(C)
            .bold(p.bold)
            .fontSize(10)
            .color(QString::number(W))
            .background(QString::number(kBlue));
    return d;
}
