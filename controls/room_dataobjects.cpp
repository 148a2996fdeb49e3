/*
 * Defines a read-only list of rooms and an editable form for one room. The form is driven by a
 * table of fields: one loop turns each entry into a column, its label and, where codes are given,
 * a drop-down. Only the selected columns are part of the form, so a room's other columns stay out
 * of its update.
 */
#include "controls/room_dataobjects.h"
#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

// Every room by number, read-only.
RT_DATAOBJECT(d_rooms_list) {
    rt::DataObjectDef d("d_rooms_list");
    d.select("SELECT room_number, location FROM rooms_tb ORDER BY room_number");
    ControlsStyle::listBands(d);
    d.column("room_number", rt::ColumnType::number()).at(9, 4, 500).align(rt::Alignment::Center);
    d.column("location", rt::ColumnType::text(35)).at(518, 4, 1040);
    ControlsStyle::headings(d, {{"room_number", "Room Number"}, {"location", "Location or Name"}});
    return d;
}

// One room as a form; its status is the availability marking's, not shown here.
RT_DATAOBJECT(d_rooms_detail) {
    rt::DataObjectDef d("d_rooms_detail");
    d.select("SELECT room_number, location, phone, tv, bath_or_shower, number_of_single_beds, "
             "number_of_double_beds, number_of_queensize_beds, number_of_kingsize_beds "
             "FROM rooms_tb WHERE room_number = ?");
    // Fills the question mark in the WHERE, so a room number must be passed when retrieving.
    d.argument("room_number", rt::ColumnType::number());
    d.presentation(rt::Presentation::Freeform);
    d.bandHeight(rt::Band::Header, 0);
    d.bandHeight(rt::Band::Detail, 860);
    struct Field {
        const char* column;
        const char* label;
        rt::ColumnType type;
        int width;
        const char* codes;
    };
    // The entries follow the SELECT and RoomsDetail::Column, so an entry added in the middle
    // shifts the numbers after it.
    const Field fields[] = {
        {"room_number", "Room Number:", rt::ColumnType::number(), 300, nullptr},
        {"location", "Location or Name:", rt::ColumnType::text(35), 640, nullptr},
        {"phone", "Phone:", rt::ColumnType::text(5), 200, "Y\tY/N\tN/"},
        {"tv", "Tv:", rt::ColumnType::text(5), 200, "Y\tY/N\tN/"},
        {"bath_or_shower", "Bath Or Shower:", rt::ColumnType::text(6), 300,
         "Bath\tBath/Shower\tShower/Both\tBoth/None\tNone/"},
        {"number_of_single_beds", "Number Of Single Beds:", rt::ColumnType::number(), 200, nullptr},
        {"number_of_double_beds", "Number Of Double Beds:", rt::ColumnType::number(), 200, nullptr},
        {"number_of_queensize_beds", "Number Of Queensize Beds:", rt::ColumnType::number(), 200,
         nullptr},
        {"number_of_kingsize_beds", "Number Of Kingsize Beds:", rt::ColumnType::number(), 200,
         nullptr},
    };
    // Nine rows 92 apart: the last starts at 16 + 8 * 92 = 752 and ends at 828, within the 860.
    int y = 16;
    for (const Field& f : fields) {
        const QString column = QString::fromUtf8(f.column);
        rt::ColumnDef& c = d.column(column, f.type)
                               .at(960, y, f.width, 76)
                               .tab(10 * int(&f - fields + 1))
                               .border(5);
        // Codes are pairs of shown text and stored value, so phone and tv keep Y or N.
        if (f.codes)
            c.dropdownlist(QString::fromUtf8(f.codes));
        d.text(column + QStringLiteral("_t"), QString::fromUtf8(f.label))
            .in(rt::Band::Detail)
            .at(5, y, 945, 76)
            .bold()
            .fontSize(10)
            .align(rt::Alignment::Right);
        y += 92;
    }
    // Has to follow the loop, which makes the column, and the name must match an entry in fields.
    d.findColumn("room_number")->key();
    d.update("rooms_tb");
    return d;
}
