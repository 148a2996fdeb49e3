// A benchmark's floor replays the statements the program ran: a list the program sorts in
// memory after its SELECT is replayed with that sort as the SELECT's ORDER BY, so that the
// floor does the same work and gives the rows in the order the program shows them.
#include "bench/sql_recorder.h"
#include "globals/globals.h"
#include "runtime/dw/datastore.h"
#include "tests/support/harness.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

class Floor : public LodvaneTest {};

} // namespace

// Room Rates' grid: a room's rows by rate name, occupancy and season, capitals and small
// letters alike. The rows are stored in none of the orders (stored, binary, the grid's).
TEST_F(Floor, TheRoomRateGridsFloorSortsAsTheGridDoes) {
    const qint64 rooms[] = {2, 1};
    const char* const rates[] = {"rack", "Web", "CORPORATE"};
    const char* const occupancies[] = {"single", "Double"};
    const char* const seasons[] = {"low", "High"};
    for (const qint64 room : rooms) {
        ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO rooms_tb (room_number, location) "
                                               "VALUES (?, 'Garden')"),
                                {room}),
                  0);
        for (const char* rate : rates)
            for (const char* occupancy : occupancies)
                for (const char* season : seasons) {
                    ASSERT_EQ(listRateNames(rate, occupancy, season), 0);
                    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO room_rate_tb "
                                                           "(room_number, rate_type, "
                                                           "occupancy_type, season_name, "
                                                           "room_rate) VALUES (?, ?, ?, ?, 50)"),
                                            {room, QString::fromLatin1(rate),
                                             QString::fromLatin1(occupancy),
                                             QString::fromLatin1(season)}),
                              0)
                        << sqlca.SQLErrText.toStdString();
                }
    }
    ASSERT_EQ(sqlca.commit(), 0);

    rt::DataStore grid(QStringLiteral("d_room_rates"));
    grid.settransobject(sqlca);
    SqlRecorder recorder;
    ASSERT_TRUE(recorder.start());
    ASSERT_EQ(grid.retrieve(), 24);
    const QStringList statements = recorder.stop();
    sqlca.commit();
    QStringList shown;
    for (long row = 1; row <= grid.rowcount(); ++row)
        shown << QStringList{grid.getitemstring(row, 1), grid.getitemstring(row, 3),
                             grid.getitemstring(row, 4), grid.getitemstring(row, 5)}
                     .join(QLatin1Char('/'));

    const QStringList selects = statements.filter(QRegularExpression(
        QStringLiteral("^\\s*SELECT"), QRegularExpression::CaseInsensitiveOption));
    ASSERT_EQ(selects.size(), 1) << statements.join(QLatin1Char('\n')).toStdString();
    std::optional<QSqlQuery> floor = sqlca.query(selects.first(), {});
    ASSERT_TRUE(floor) << sqlca.SQLErrText.toStdString();
    QStringList replayed;
    while (floor->next())
        replayed << QStringList{floor->value(0).toString(), floor->value(2).toString(),
                                floor->value(3).toString(), floor->value(4).toString()}
                        .join(QLatin1Char('/'));
    sqlca.commit();
    EXPECT_EQ(replayed, shown) << selects.first().toStdString();
}
