/*
 * Defines the housekeeping list, an updatable report over housekeeping_tb that declares no
 * retrieval arguments. A table lays out the columns and their headings, a title line goes above,
 * and the end of the function decides what can be edited and how a change is written back. The
 * column order is shared with the Housekeeping enum in the header.
 */
#include "reports/occupancy/d_housekeeping.h"

#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// Every room whose guest has checked out, with its cleaning status. Only the status can
// be written, and only while the row is as it was read: the same departure (room and
// reservation) and the same status.
RT_DATAOBJECT(d_housekeeping) {
    rt::DataObjectDef d("d_housekeeping");
    d.select("SELECT room_number, location, departure_date, check_out_time, "
             "inverted_guest_name, guest_name, reservation_number, room_status "
             "FROM housekeeping_tb");
    // The SELECT has no ORDER BY, so this sort alone gives the order: by room, then departure
    // date, then check-out time, all ascending.
    d.sortBy("room_number A, departure_date A, check_out_time A");
    // The title line (date, "Housekeeping", page) over the headings.
    d.bandHeight(rt::Band::Header, 336);
    d.bandHeight(rt::Band::Detail, 84);
    const QString font = QStringLiteral("Arial");
    // The entries must keep the SELECT order and so the enum's numbers, with room_status as 8.
    // Each shown column starts 9 after the previous one's right edge: room_number ends at 9 + 252
    // = 261 and location starts at 270.
    struct Shown {
        const char* column;
        rt::ColumnType type;
        const char* heading;
        int x, width;
        const char* format;
    } shown[] = {
        // Wide enough for "Number" and a time in bold 10-point Arial; the neighbours keep
        // their right edges.
        {"room_number", rt::ColumnType::decimal(0), "Room\nNumber", 9, 252, "[General]"},
        {"location", rt::ColumnType::text(35), "Location", 270, 654, "[general]"},
        {"departure_date", rt::ColumnType::date(), "Departure\nDate", 933, 357, "mm/dd/yyyy"},
        {"check_out_time", rt::ColumnType::time(), "Check\nOut\nTime", 1299, 260, "[time]"},
        {"inverted_guest_name", rt::ColumnType::text(35), "Guest Name", 1568, 719, "[general]"},
        {"guest_name", rt::ColumnType::text(35), nullptr, 0, 0, nullptr},
        {"reservation_number", rt::ColumnType::decimal(0), "Reser-\nvation\nNumber", 2296, 252,
         "[General]"},
        {"room_status", rt::ColumnType::text(35), "Update the Room Status", 2557, 718, "[general]"},
    };
    for (const Shown& s : shown) {
        rt::ColumnDef& c = d.column(QString::fromLatin1(s.column), s.type);
        // guest_name is defined but invisible, which keeps it as column 6 and reservation_number
        // as 7.
        if (!s.heading) {
            c.set(QStringLiteral("visible"), QStringLiteral("0"));
            continue;
        }
        c.at(s.x, 4, s.width, 76).format(QString::fromLatin1(s.format)).border(2);
        c.set(QStringLiteral("font.face"), font).bold().fontSize(10);
        // The headings run from 108 to 108 + 220 = 328, below the title line and within the
        // header's 336, with room for the three lines of "Check Out Time".
        d.heading(QString::fromLatin1(s.column), QString::fromLatin1(s.heading))
            .set(QStringLiteral("y"), QStringLiteral("108"))
            .set(QStringLiteral("height"), QStringLiteral("220"))
            .set(QStringLiteral("font.face"), font)
            .bold()
            .fontSize(10)
            .color(QString::number(rt::RGB(255, 255, 255)))
            .background(QString::number(rt::RGB(0, 0, 196)))
            .border(6)
            .align(rt::Alignment::Center);
    }
    d.compute(QStringLiteral("print_date"), QStringLiteral("today()"))
        .in(rt::Band::Header)
        .at(9, 24, 489, 64)
        .set(QStringLiteral("font.face"), font)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"));
    d.text(QStringLiteral("housekeeping_title"), QStringLiteral("Housekeeping"))
        .in(rt::Band::Header)
        .at(1129, 8, 1017, 92)
        .set(QStringLiteral("font.face"), font)
        .bold()
        .fontSize(16)
        .align(rt::Alignment::Center);
    d.compute(QStringLiteral("page_c"), QStringLiteral("'Page ' + page() + ' of ' + pageCount()"))
        .in(rt::Band::Header)
        .at(2741, 24, 534, 64)
        .set(QStringLiteral("font.face"), font)
        .bold()
        .fontSize(10)
        .align(rt::Alignment::Right)
        .format(QStringLiteral("[general]"));
    // The keys and the modified column form the WHERE of an update. Changing room 12, reservation
    // 345 from Not Cleaned to Stayover matches only if the stored status is still Not Cleaned; if
    // it has changed meanwhile, no row is updated.
    d.findColumn(QStringLiteral("room_number"))->key();
    d.findColumn(QStringLiteral("reservation_number"))->key();
    // Shown and stored text are the same in every entry, so rewording one in both places also
    // changes what is written to the table.
    d.findColumn(QStringLiteral("room_status"))
        ->tab(10)
        .dropdownlist({{QStringLiteral("Cleaned and Ready"), QStringLiteral("Cleaned and Ready")},
                       {QStringLiteral("Cleaned - Needs Maintenance"),
                        QStringLiteral("Cleaned - Needs Maintenance")},
                       {QStringLiteral("Not Cleaned"), QStringLiteral("Not Cleaned")},
                       {QStringLiteral("Stayover"), QStringLiteral("Stayover")},
                       {QStringLiteral("Occupied"), QStringLiteral("Occupied")}});
    d.update("housekeeping_tb", {"room_status"});
    d.whereKeyAndModified();
    return d;
}
