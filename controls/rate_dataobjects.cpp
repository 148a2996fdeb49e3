/*
 * Defines the data objects behind the room rates. Three one-column parameter lists come from one
 * helper and differ in table, column, heading and width. The quick entry form offers those lists
 * as drop-downs by their data object names, so a renamed list must be renamed there too. The rate
 * grid joins the rates to the rooms and writes back the rate alone. In the grid and the form,
 * columns are made in the order of the numbers in RoomRates and QuickRates.
 */
#include "controls/rate_dataobjects.h"
#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

namespace {

// A rate parameter list: one value a row, the table's key, edited in place.
rt::DataObjectDef parameterList(const char* name, const char* table, const char* column,
                                const char* heading, int width) {
    rt::DataObjectDef d(QString::fromUtf8(name));
    // For d_season_name this becomes SELECT season_name FROM season_tb. The names go straight into
    // the SQL text, so they must be fixed identifiers.
    d.select(QStringLiteral("SELECT %1 FROM %2")
                 .arg(QString::fromUtf8(column), QString::fromUtf8(table)));
    ControlsStyle::listBands(d);
    d.column(QString::fromUtf8(column), rt::ColumnType::text(35)).key().at(9, 4, width).tab(10);
    ControlsStyle::headings(d, {{column, heading}});
    d.update(QString::fromUtf8(table));
    return d;
}

} // namespace

RT_DATAOBJECT(d_rate_type) {
    return parameterList("d_rate_type", "rate_type_tb", "rate_type", "Rate Name", 978);
}

RT_DATAOBJECT(d_occupancy_type) {
    return parameterList("d_occupancy_type", "occupancy_tb", "occupancy_type", "Occupancy Type",
                         983);
}

RT_DATAOBJECT(d_season_name) {
    return parameterList("d_season_name", "season_tb", "season_name", "Season Name", 987);
}

// The quick rate entry form: one combination and the rate to give it. It only reads.
RT_DATAOBJECT(d_quick_rates) {
    rt::DataObjectDef d("d_quick_rates");
    d.select("SELECT rate_type, occupancy_type, season_name, room_rate FROM room_rate_tb");
    d.presentation(rt::Presentation::Freeform);
    d.bandHeight(rt::Band::Header, 0);
    d.bandHeight(rt::Band::Detail, 390);
    struct Field {
        const char* column;
        const char* label;
        const char* list;
    };
    const Field fields[] = {{"rate_type", "Rate Name", "d_rate_type"},
                            {"occupancy_type", "Occupancy Type", "d_occupancy_type"},
                            {"season_name", "Season Name", "d_season_name"}};
    // Rows are 94 apart: 12, 106 and 200 for the three choices, which leaves y at 294 for the room
    // rate below; that row ends at 370 in a band of 390.
    int y = 12;
    for (const Field& f : fields) {
        const QString column = QString::fromUtf8(f.column);
        // The pointer difference is the index, so the tabs are 10, 20 and 30, with 40 left for the
        // rate. The drop-down's shown and stored columns both carry the form column's own name.
        d.column(column, rt::ColumnType::text(35))
            .at(640, y, 1000, 76)
            .tab(10 * (&f - fields + 1))
            .border(5)
            .dddw(QString::fromUtf8(f.list), column, column);
        d.text(column + QStringLiteral("_t"), QString::fromUtf8(f.label))
            .in(rt::Band::Detail)
            .at(20, y, 600, 76)
            .bold()
            .fontSize(10)
            .align(rt::Alignment::Right);
        y += 94;
    }
    d.column("room_rate", rt::ColumnType::decimal(2))
        .at(640, y, 400, 76)
        .tab(40)
        .border(5)
        .align(rt::Alignment::Right)
        .format(ControlsStyle::kMoney)
        .mask("###,###.00");
    d.text("room_rate_t", "Room Rate")
        .in(rt::Band::Detail)
        .at(20, y, 600, 76)
        .bold()
        .fontSize(10)
        .align(rt::Alignment::Right);
    return d;
}

// Every rate row with its room's location, one room's rows together in the order of the
// collation, as the free-room lists show them; only the rate is written back, by the
// row's four keys.
RT_DATAOBJECT(d_room_rates) {
    rt::DataObjectDef d("d_room_rates");
    // The inner join leaves out a rate row whose room is not in rooms_tb.
    d.select("SELECT room_rate_tb.room_number, rooms_tb.location, room_rate_tb.rate_type, "
             "room_rate_tb.occupancy_type, room_rate_tb.season_name, room_rate_tb.room_rate "
             "FROM room_rate_tb JOIN rooms_tb ON room_rate_tb.room_number = rooms_tb.room_number");
    // The sort goes by the column names given below, not the table's. It keeps equal values
    // together, which the suppress setting needs to blank the repeats.
    d.sortBy("room_rate_tb_room_number A, room_rate_tb_rate_type A, room_rate_tb_occupancy_type A, "
             "room_rate_tb_season_name A");
    ControlsStyle::listBands(d, 140);
    struct Shown {
        const char* column;
        const char* db;
        int size;
        int x;
        int width;
    };
    // A size of 0 marks a number column. The order matters twice: it fixes the column numbers and
    // the position tested in the loop.
    const Shown keys[] = {{"room_rate_tb_room_number", "room_number", 0, 9, 330},
                          {"rooms_tb_location", "location", 35, 348, 640},
                          {"room_rate_tb_rate_type", "rate_type", 35, 997, 640},
                          {"room_rate_tb_occupancy_type", "occupancy_type", 35, 1646, 560},
                          {"room_rate_tb_season_name", "season_name", 35, 2215, 560}};
    for (const Shown& s : keys) {
        rt::ColumnDef& c =
            d.column(QString::fromUtf8(s.column),
                     s.size ? rt::ColumnType::text(s.size) : rt::ColumnType::number())
                .db(QString::fromUtf8(s.db))
                .at(s.x, 4, s.width)
                .set(QStringLiteral("suppress"), QStringLiteral("1"))
                .format(s.size ? QStringLiteral("[general]") : QStringLiteral("[General]"));
        // The location, at index 1, belongs to rooms_tb and is no part of a rate row's key.
        if (&s != &keys[1])
            c.key();
    }
    // The only column given a tab number, as it is the only one written back.
    d.column("room_rate_tb_room_rate", rt::ColumnType::decimal(2))
        .db("room_rate")
        .at(2784, 4, 330)
        .tab(10)
        .align(rt::Alignment::Right)
        .format(ControlsStyle::kMoney);
    // Titles with a line break get two lines' room because the header of 140 makes them 128 high.
    ControlsStyle::headings(d, {{"room_rate_tb_room_number", "Room Number"},
                                {"rooms_tb_location", "Location or Name"},
                                {"room_rate_tb_rate_type", "Rate Type"},
                                {"room_rate_tb_occupancy_type", "Occupancy\nType"},
                                {"room_rate_tb_season_name", "Season\nName"},
                                {"room_rate_tb_room_rate", "Room\nRate"}});
    d.update("room_rate_tb", {"room_rate_tb_room_rate"});
    return d;
}
