/*
 * Builds the one-reservation form from a table of fields, so that name, type, place and label of a
 * column stand in one row. The definition loop walks kFields once, adding the columns and their
 * labels and collecting the names from which the SELECT is made. Because of this the table's order
 * is also the result-set order that ReservationsDetail numbers. Tags, key and argument are then
 * set on the finished columns, and the computed day count, hints and percent signs are added last
 * as they have no place in the result set.
 */
#include "reservations/d_reservations_detail.h"

#include "functions/reservation_form_styles.h"
#include "runtime/dw/dataobjects.h"

#include <QStringList>

namespace {

using T = rt::ColumnType;

// Two sections split by the semicolon: the first for ordinary amounts, the second for negative
// ones, in red and in parentheses. So 1234.5 shows as 1,234.50 and -1234.5 as (1,234.50).
const QString kMoney = QStringLiteral("###,##0.00;[RED](###,##0.00)");
// Colours are packed as red + 256 * green + 65536 * blue, so shifting by 16 puts the value in the
// blue byte.
constexpr long kLabelBlue = 196L << 16;     // RGB(0, 0, 196)
constexpr long kDarkLabelBlue = 155L << 16; // RGB(0, 0, 155)
// 243 + 256 * 254 + 65536 * 184 = 12123891.
constexpr long kDisplayYellow = 12123891;   // RGB(243, 254, 184)
constexpr long kBalanceOrange = 8315390;    // RGB(254, 225, 126)
constexpr long kCyan = 16777088;            // RGB(128, 255, 255)

enum Kind { Edit, Display, Money, MoneyEdit };

// One row of kFields. The rows are filled by position, so a member added or moved here means
// changing all of them.
struct Field {
    const char* name;
    T type;
    int tab; // 0: filled by the window only
    int x;
    int y;
    int width;
    rt::Alignment align;
    // Tested by its first character in the loop, so it must be an empty string and not a null
    // pointer.
    const char* label; // "" for a field that shares its label's line
    bool darkLabel;
    long background;
};

constexpr auto L = rt::Alignment::Left;
constexpr auto C = rt::Alignment::Center;
constexpr auto R = rt::Alignment::Right;
constexpr long W = 16777215; // white

// In ReservationsDetail's order.
const Field kFields[] = {
    {"reservation_number", T::number(), 0, 773, 12, 480, C, "Reservation Number", false,
     kDisplayYellow},
    {"reservation_date", T::date(), 0, 773, 92, 480, C, "Reservation Date", false, kDisplayYellow},
    {"room_number", T::number(), 0, 773, 412, 480, C, "Room Number", true, kCyan},
    {"confirmed", T::text(5), 230, 2519, 572, 485, C, "Confirmed", false, W},
    {"guest_name", T::text(35), 140, 2519, 12, 910, L, "Guest Name - Last, First", true, kCyan},
    {"street_address", T::text(35), 150, 2519, 92, 910, L, "Street Address", false, W},
    {"city", T::text(35), 160, 2519, 172, 485, L, "City, State / Province", false, W},
    {"postal_code", T::text(35), 190, 3026, 252, 402, L, "", false, W},
    {"state_province", T::text(35), 170, 3026, 172, 402, L, "", false, W},
    {"country", T::text(35), 180, 2519, 252, 485, L, "Country, Post / Zip Code", false, W},
    {"phone_number", T::text(35), 200, 2519, 332, 910, L, "Phone Number", false, W},
    {"email_address", T::text(35), 210, 2519, 412, 910, L, "Email Address", false, W},
    {"number_in_party", T::number(), 60, 773, 572, 480, C, "Number In Party", false, W},
    {"arrival_date", T::date(), 10, 773, 172, 480, C, "Check-In   Date / Time", false, W},
    {"departure_date", T::date(), 30, 773, 252, 480, C, "Check-Out Date / Time", false, W},
    {"deposit_received", T::decimal(2), 120, 773, 1468, 480, R, "Guest Deposit", false, W},
    {"personal_id", T::text(100), 220, 2519, 492, 910, L, "Personal ID", false, W},
    {"room_rate", T::decimal(2), 50, 773, 492, 480, R, "Daily Room Rate", false, W},
    {"room_rent", T::decimal(2), 0, 773, 892, 480, R, "Total Room Charge", false, kDisplayYellow},
    {"tax_rate", T::decimal(2), 0, 1275, 1060, 370, R, "", false, kDisplayYellow},
    {"tax_amount", T::decimal(2), 0, 773, 1060, 480, R, "Room Tax Amount", false, kDisplayYellow},
    {"guest_payments", T::decimal(2), 0, 773, 1304, 480, R, "Payments Made", false, kDisplayYellow},
    {"guest_charges", T::decimal(2), 0, 773, 1144, 480, R, "Service Charges", false,
     kDisplayYellow},
    {"season", T::text(35), 90, 773, 812, 960, C, "Season Name", true, W},
    {"rate_type", T::text(35), 70, 773, 652, 960, C, "Rate Name", true, W},
    {"balance_due", T::decimal(2), 0, 773, 1388, 480, R, "Balance Due", false, kBalanceOrange},
    {"charges_tax_amount", T::decimal(2), 0, 773, 1224, 480, R, "Charges Tax Amount", false,
     kDisplayYellow},
    {"agent_name", T::text(35), 240, 2519, 652, 910, L, "Booking Agency", false, W},
    {"commission_rate", T::decimal(2), 260, 2519, 812, 485, R, "Commission Rate", false, W},
    {"commission_amount", T::decimal(2), 270, 2519, 892, 485, R, "Commission Amount", false, W},
    {"occupancy", T::text(35), 80, 773, 732, 960, C, "Occupancy Type", true, W},
    {"discount", T::decimal(2), 110, 1170, 976, 265, R, "", false, W},
    {"discount_percentage", T::decimal(2), 0, 1458, 976, 187, R, "", false, kDisplayYellow},
    {"discount_code", T::text(10), 100, 773, 976, 379, C, "Discount: Code / Amt / %", false, W},
    {"note", T::text(2000), 280, 1765, 1136, 1655, L, "", false, W},
    {"check_in_time", T::time(), 20, 1275, 172, 457, C, "", false, W},
    {"check_out_time", T::time(), 40, 1275, 252, 457, C, "", false, W},
    {"subtract_deposit", T::text(5), 130, 2341, 1460, 251, C, "", false, W},
    {"booking_source", T::text(35), 250, 2519, 732, 910, L, "Source of Booking", false, W},
};

} // namespace

RT_DATAOBJECT(d_reservations_detail) {
    rt::DataObjectDef d("d_reservations_detail");
    d.presentation(rt::Presentation::Freeform);
    d.update(QStringLiteral("reservations_tb"));
    QStringList names;
    // Adds the columns in table order, which must stay the order of the enum in the header. A row
    // inserted in one place alone would shift the numbers after it, and the window would read its
    // values from the wrong columns.
    for (const Field& f : kFields) {
        const QString name = QString::fromLatin1(f.name);
        names << name;
        rt::ColumnDef& c = d.column(name, f.type);
        // The note is the one field of several lines: from 1136 it reaches down to 1444, just
        // above the line at 1460. The others are 64 high.
        c.at(f.x, f.y, f.width, name == QLatin1String("note") ? 308 : 64)
            .align(f.align)
            .border(5)
            .bold()
            .fontSize(10)
            .background(QString::number(f.background))
            .tab(f.tab);
        // Decimals share the money format, percentages included, which is why the percent signs
        // are separate texts. Times also get an entry mask of hours and minutes.
        if (f.type.kind == T::Decimal)
            c.format(kMoney);
        else if (f.type.kind == T::Time)
            c.format(QStringLiteral("[time]")).mask(QStringLiteral("hh:mm"));
        else
            c.format(QStringLiteral("[general]"));
        if (*f.label) {
            // The form has two halves, split at 1765. A label is 731 wide and starts at 18 or
            // 1765, so it ends at 749 or 2496, just before the labelled fields at 773 and 2519.
            const bool left = f.x < 1765;
            d.text(name + QStringLiteral("_t"), QString::fromLatin1(f.label))
                .in(rt::Band::Detail)
                .at(left ? 18 : 1765, f.y, 731)
                .border(6)
                .bold()
                .fontSize(10)
                .color(QString::number(f.darkLabel ? kDarkLabelBlue : kLabelBlue));
        }
    }
    // Fields sharing a label, or beside a hint instead of one, by the name they are known by.
    const char* const tags[][2] = {{"city", "City"},
                                   {"state_province", "State / Province"},
                                   {"country", "Country"},
                                   {"postal_code", "Post / Zip Code"},
                                   {"arrival_date", "Check-In Date"},
                                   {"check_in_time", "Check-In Time"},
                                   {"departure_date", "Check-Out Date"},
                                   {"check_out_time", "Check-Out Time"},
                                   {"discount_code", "Discount Code"},
                                   {"discount", "Discount Amount"},
                                   {"discount_percentage", "Discount %"},
                                   {"tax_rate", "Room Tax %"},
                                   {"subtract_deposit", "Subtract Deposit from Balance Due"},
                                   {"note", "Make A Note"}};
    // The column found is used without a test, so a name in this list must also be in kFields, and
    // this must run after the loop that adds the columns.
    for (const auto& [column, tag] : tags)
        d.findColumn(QString::fromLatin1(column))
            ->set(QStringLiteral("tag"), QString::fromLatin1(tag));
    d.findColumn(QStringLiteral("reservation_number"))->key();
    // Made from the names collected in the loop, so the SELECT cannot drift from the column
    // definitions. The question mark takes the argument declared next.
    d.select(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb WHERE reservations_tb.reservation_number = ?"));
    d.argument(QStringLiteral("reservation_number"), T::number());
    // The lowest field starts at 1468 and is 64 high, ending at 1532, which leaves 24 units below
    // it. A field placed lower needs a taller band.
    d.bandHeight(rt::Band::Detail, 1556);

    // At this point the definition holds the columns and their labels; the computed field, hints
    // and percent signs below are not in it yet.
    f_reservation_form_styles(d);

    // Worked out from the two dates of the row, not stored: an arrival on the 3rd and a departure
    // on the 7th of a month give 4. It is not in the SELECT and has no number in
    // ReservationsDetail. It fills the gap at 332 between the departure date and the room number.
    d.compute(QStringLiteral("number_of_days"),
              QStringLiteral("daysafter(  arrival_date ,  departure_date  )"))
        .in(rt::Band::Detail)
        .at(773, 332, 480)
        .align(rt::Alignment::Center)
        .border(5)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"))
        .background(QString::number(kDisplayYellow));
    d.text(QStringLiteral("number_of_days_t"), QStringLiteral("Number of Days"))
        .in(rt::Band::Detail)
        .at(18, 332, 731)
        .border(6)
        .bold()
        .fontSize(10)
        .color(QString::number(kLabelBlue));

    struct Hint {
        const char* name;
        const char* text;
        int x, y, width, height;
    };
    const Hint hints[] = {
        {"text_1", "Time Format\n00:00 to 24:00", 1275, 8, 457, 140},
        {"text_2", "Review Times\nat Check-In\nand CheckOut", 1275, 328, 457, 228},
        // Four lines in the project's font, where the design counts three.
        {"text_3", "Each Service Charge uses its\nown Tax Rate", 1275, 1136, 457, 248},
        {"subtract_deposit_t", "Subtract Deposit from Balance Due", 1275, 1460, 1038, 64},
        {"make_a_note_t", "Make A Note", 1765, 1056, 430, 64},
    };
    // The first letter of the name chooses the colour: make_a_note_t is the one hint starting with
    // m and gets the dark blue of a heading. A new hint named with an m would turn dark too.
    for (const Hint& h : hints)
        d.text(QString::fromLatin1(h.name), QString::fromLatin1(h.text))
            .in(rt::Band::Detail)
            .at(h.x, h.y, h.width, h.height)
            .align(rt::Alignment::Center)
            .border(6)
            .bold()
            .fontSize(10)
            .color(QString::number(h.name[0] == 'm' ? kDarkLabelBlue : kLabelBlue));
    // The background is a default, a tab and an expression evaluated for the row: blue when
    // subtract_deposit is 'No', otherwise red. The default 255 is the same red. The text stays
    // white, readable on both.
    d.text(QStringLiteral("zero_deposit_t"), QStringLiteral("Zero a Deposit to Refund it"))
        .in(rt::Band::Detail)
        .at(2615, 1456, 795)
        .align(rt::Alignment::Center)
        .border(6)
        .bold()
        .fontSize(10)
        .color(QStringLiteral("16777215"))
        .background(QStringLiteral(
            "255\tif(   subtract_deposit =  'No', RGB(0, 0,  196), RGB(255, 0, 0)  )"));
    struct Percent {
        const char* name;
        int x, y;
    };
    // Each sign stands just right of its number, on the same line: tax_rate starts at 1275 and is
    // 370 wide, so it ends at 1645 and its sign starts at 1664. Moving one of these fields means
    // moving its sign.
    for (const Percent& p :
         {Percent{"discount_percentage_pct", 1664, 976}, Percent{"tax_rate_pct", 1664, 1060},
          Percent{"commission_rate_pct", 3026, 812}})
        d.text(QString::fromLatin1(p.name), QStringLiteral("%"))
            .in(rt::Band::Detail)
            .at(p.x, p.y, 80)
            .bold(false)
            .fontSize(10)
            .color(QString::number(kLabelBlue));
    return d;
}
