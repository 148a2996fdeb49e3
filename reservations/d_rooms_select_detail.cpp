/*
 * Lays out the facilities of the room given as argument in two columns of four lines. One table
 * names the fields, and the position of an entry in it decides its place on the form, so the
 * table's order is both the SELECT's order and the reading order, down the left side and then the
 * right.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// One room's facilities as a read-only form of two label-and-value columns.
RT_DATAOBJECT(d_rooms_select_detail) {
    rt::DataObjectDef d("d_rooms_select_detail");
    d.select("SELECT rooms_tb.room_number, rooms_tb.phone, rooms_tb.tv, rooms_tb.bath_or_shower, "
             "rooms_tb.number_of_single_beds, rooms_tb.number_of_double_beds, "
             "rooms_tb.number_of_queensize_beds, rooms_tb.number_of_kingsize_beds "
             "FROM rooms_tb WHERE rooms_tb.room_number = ?");
    d.argument("room_number", rt::ColumnType::decimal(0));
    d.presentation(rt::Presentation::Freeform);
    d.bandHeight(rt::Band::Header, 0);
    d.bandHeight(rt::Band::Detail, 420);
    struct Field {
        const char* column;
        const char* label;
        // Also chooses the type and the format: a text column of this length, or a whole number
        // when it is 0.
        int size; // characters; 0 for numbers
        // Entries end with a slash, and a tab splits each into two halves. These are equal here,
        // so the text shown is the stored code. Null for a field without a list.
        const char* codes;
    };
    const Field fields[] = {
        {"room_number", "Room Number:", 0, nullptr},
        {"phone", "Phone:", 5, "Y\tY/N\tN/"},
        {"tv", "Tv:", 5, "Y\tY/N\tN/"},
        {"bath_or_shower", "Bath Or Shower:", 6, "Bath\tBath/Shower\tShower/Both\tBoth/"},
        {"number_of_single_beds", "Single Beds:", 0, nullptr},
        {"number_of_double_beds", "Double Beds:", 0, nullptr},
        {"number_of_queensize_beds", "Queensize Beds:", 0, nullptr},
        {"number_of_kingsize_beds", "Kingsize Beds:", 0, nullptr},
    };
    // Lines are 108 apart and 84 high. The last ends at 412, inside the band of 420, so a fifth
    // line would need a taller band.
    const int rows[] = {4, 112, 220, 328};
    const QString white = QString::number(rt::RGB(255, 255, 255));
    const QString black = QString::number(rt::RGB(0, 0, 0));
    for (const Field& f : fields) {
        // The index comes from the address of the entry, so the loop variable must stay a
        // reference into the array. Entry 6, the queensize beds, goes to the right side at
        // rows[2], which is 220.
        const int i = int(&f - fields);
        const bool right = i >= 4;
        const int y = rows[i % 4];
        const QString column = QString::fromLatin1(f.column);
        rt::ColumnDef& c =
            d.column(column, f.size ? rt::ColumnType::text(f.size) : rt::ColumnType::decimal(0))
                .at(right ? 1499 : 553, y, 361, 84)
                .set(QStringLiteral("font.face"), QStringLiteral("Arial"))
                .bold()
                .fontSize(10)
                .color(black)
                .border(2)
                .align(rt::Alignment::Center)
                .format(f.size ? QStringLiteral("[general]") : QStringLiteral("[General]"))
                // Anything but the room number sits on pale green; the number on yellow.
                .background(
                    QString::number(i == 0 ? rt::RGB(243, 254, 184) : rt::RGB(236, 251, 249)));
        if (f.codes)
            c.dropdownlist(QString::fromLatin1(f.codes));
        // The label ends 18 units before its value on both sides: 14 + 521 = 535 against 553, and
        // 960 + 521 = 1481 against 1499.
        d.text(column + QStringLiteral("_t"), QString::fromLatin1(f.label))
            .in(rt::Band::Detail)
            .at(right ? 960 : 14, y, 521, 84)
            .set(QStringLiteral("font.face"), QStringLiteral("Arial"))
            .bold()
            .fontSize(10)
            .color(white)
            .background(QString::number(rt::RGB(0, 0, 196)))
            .border(6)
            .align(rt::Alignment::Left);
    }
    return d;
}
