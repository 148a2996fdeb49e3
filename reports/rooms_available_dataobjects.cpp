/*
 * Defines the two data objects behind the room panes: the list of free rooms and the rates of one
 * room. Both are built alike: a select, band heights, value boxes for the columns and headings
 * above them, with the shared look kept in the helpers. The windows read the rows by the column
 * numbers in the header, so the order of the selected columns must agree with the enums there.
 */
#include "reports/rooms_available_dataobjects.h"

#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

namespace {

// Attributes are set as text, so the colours are kept as decimal strings.
const QString kHeadingBlue = QString::number(rt::RGB(0, 0, 196));
const QString kWhite = QString::number(rt::RGB(255, 255, 255));
const QString kBlack = QString::number(rt::RGB(0, 0, 0));
const QString kNumberYellow = QString::number(rt::RGB(247, 254, 207));
const QString kTextLilac = QString::number(rt::RGB(232, 232, 255));

// Every text of the room panes: Arial 10 bold.
template <class T> T& arial10(T& o) {
    // Returns the type it was given, so a column or a heading can go on with its own setters.
    return o.set(QStringLiteral("font.face"), QStringLiteral("Arial")).bold().fontSize(10);
}

// A heading: white on dark blue, raised.
void heading(rt::DataObjectDef& d, const char* column, const char* text, int y) {
    arial10(d.heading(QString::fromLatin1(column), QString::fromLatin1(text)))
        .set(QStringLiteral("y"), QString::number(y))
        .set(QStringLiteral("height"), QStringLiteral("144"))
        .color(kWhite)
        .background(kHeadingBlue)
        .border(6)
        .align(rt::Alignment::Center);
}

// A value: black in a box on its background; nothing can be entered.
rt::ColumnDef& value(rt::DataObjectDef& d, const char* column, const char* dbName,
                     rt::ColumnType type, int x, int width) {
    // A box from 8 with height 84 ends at 92, which leaves 8 units above and below it in a detail
    // band of 100. The format set here is a default that a caller can replace, as the room rate
    // does.
    rt::ColumnDef& c = d.column(QString::fromLatin1(column), type)
                           .db(QString::fromLatin1(dbName))
                           .at(x, 8, width, 84)
                           .color(kBlack)
                           .border(2)
                           .format(type.kind == rt::ColumnType::Text ? QStringLiteral("[general]")
                                                                     : QStringLiteral("[General]"));
    return arial10(c);
}

} // namespace

// The rooms this connection last marked free, by number. The marks are the
// connection's own, so two terminals choosing rooms at once do not see each other's.
RT_DATAOBJECT(d_rooms_available_list) {
    rt::DataObjectDef d("d_rooms_available_list");
    // The inner join drops a room that has no mark at all, as well as one whose mark is not
    // 'Free'.
    d.select("SELECT rooms_tb.room_number, rooms_tb.location FROM rooms_tb "
             "JOIN room_marks_tb ON room_marks_tb.room_number = rooms_tb.room_number "
             "WHERE room_marks_tb.status = 'Free' ORDER BY rooms_tb.room_number");
    // Holds a heading of 144 with 8 units above and below it.
    d.bandHeight(rt::Band::Header, 160);
    d.bandHeight(rt::Band::Detail, 100);
    value(d, "room_number", "room_number", rt::ColumnType::decimal(0), 9, 265)
        .align(rt::Alignment::Center)
        .background(kNumberYellow);
    value(d, "location", "location", rt::ColumnType::text(35), 283, 713)
        .align(rt::Alignment::Center)
        .background(kTextLilac);
    heading(d, "room_number", "Room Number", 8);
    heading(d, "location", "Name or Location", 8);
    return d;
}

// One room's rates above zero; a repeated room, rate name or occupancy is left blank.
RT_DATAOBJECT(d_rooms_available_rates) {
    rt::DataObjectDef d("d_rooms_available_rates");
    // The rate condition keeps rows with a zero or null rate out of the pane.
    d.select("SELECT room_rate_tb.room_number, room_rate_tb.rate_type, "
             "room_rate_tb.occupancy_type, room_rate_tb.season_name, room_rate_tb.room_rate "
             "FROM room_rate_tb WHERE room_rate_tb.room_number = ? AND room_rate_tb.room_rate > 0");
    d.argument("room_number", rt::ColumnType::decimal(0));
    // Suppression blanks a value that repeats the one above it, so equal rates and occupancies
    // must be sorted next to each other.
    d.sortBy("room_rate_tb_rate_type A, room_rate_tb_occupancy_type A, "
             "room_rate_tb_season_name A");
    d.bandHeight(rt::Band::Header, 164);
    d.bandHeight(rt::Band::Detail, 100);
    struct Shown {
        const char* column;
        const char* db;
        const char* heading;
        int size; // characters; 0 for numbers
        int x;
        int width;
        bool suppress;
    };
    // Listed in the order of RoomsAvailableRates; the room rate follows as the fifth column.
    const Shown texts[] = {
        {"room_rate_tb_room_number", "room_number", "Room Number", 0, 9, 279, true},
        {"room_rate_tb_rate_type", "rate_type", "Rate Name", 35, 297, 722, true},
        {"room_rate_tb_occupancy_type", "occupancy_type", "Occupancy Type", 35, 1029, 530, true},
        {"room_rate_tb_season_name", "season_name", "Season Name", 35, 1568, 453, false},
    };
    // The size also selects the look: 0 gives a centred number on yellow, 35 a text on lilac,
    // aligned left.
    for (const Shown& s : texts) {
        rt::ColumnDef& c =
            value(d, s.column, s.db,
                  s.size ? rt::ColumnType::text(s.size) : rt::ColumnType::decimal(0), s.x, s.width)
                .align(s.size ? rt::Alignment::Left : rt::Alignment::Center)
                .background(s.size ? kTextLilac : kNumberYellow);
        if (s.suppress)
            c.set(QStringLiteral("suppress"), QStringLiteral("1"));
    }
    // The background holds a default colour, a tab, and then an expression worked out for each
    // row: a rate named 'Single' gets the bluish colour, the others the pale yellow.
    value(d, "room_rate_tb_room_rate", "room_rate", rt::ColumnType::decimal(2), 2030, 297)
        .align(rt::Alignment::Right)
        .format(QStringLiteral("###,##0.00;[RED](###,##0.00)"))
        .background(kNumberYellow + QStringLiteral("\tif(   room_rate_tb_rate_type  = 'Single', "
                                                   "RGB(216, 227, 254), RGB(254, 255, 223) )"));
    for (const Shown& s : texts)
        heading(d, s.column, s.heading, 12);
    heading(d, "room_rate_tb_room_rate", "Room Rate", 12);
    return d;
}
