// Two desks in processes of their own on one database: the other desk renames a rate name
// in Room Rate Parameters while this desk has the rate grid open on the old name. The
// other desk is this test program itself, run as RenamingDesk.Child with the database in
// its environment; it renames by mouse and keys and says what it did.
#include "controls/rate_dataobjects.h"
#include "controls/w_rate_parameters.h"
#include "controls/w_room_rates.h"
#include "functions/rate_table.h"
#include "tests/controls/controlstest.h"
#include "tests/support/childlines.h"
#include "tests/support/userinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <iostream>

namespace {

const char* const kDatabase = "LODVANE_RENAMING_DESK_DATABASE";
const char* const kDbParm = "LODVANE_RENAMING_DESK_DBPARM";
const QString kSaid = QStringLiteral("desk: ");

// The window shown and given the keyboard, for input as the operator gives it.
void showActive(rt::Window* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
}

// A click on the cell of `column` in `row`, which gives it the keyboard.
bool clickCell(rt::DataWindow* dw, const QString& column, long row) {
    return input::click(dw->viewport(), dw->pointOf(column, row));
}

bool clickButton(rt::Window* w, const char* button) {
    return input::click(w->control<QAbstractButton>(QString::fromLatin1(button)));
}

} // namespace

// ---- the other desk ------------------------------------------------------------------

class RenamingDesk : public ControlsTest {};

// Renames rate name Weekly to WeeklyA in Room Rate Parameters and says "renamed".
TEST_F(RenamingDesk, Child) {
    const QString database = qEnvironmentVariable(kDatabase);
    const QString dbparm = qEnvironmentVariable(kDbParm);
    if (database.isEmpty() && dbparm.isEmpty())
        GTEST_SKIP() << "run by the two-desk rename tests in a process of its own";
    sqlca.disconnect();
    if (testdb::onPostgres())
        sqlca.DbParm = dbparm;
    else
        sqlca.Database = database;
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    messages.allow(QString());
    auto* w = openWindow<w_rate_parameters>("w_rate_parameters");
    ASSERT_NE(w, nullptr);
    showActive(w);
    rt::DataWindow* list = w->dw(w_rate_parameters::RateType);
    const long weekly = list->find(QStringLiteral("rate_type = 'Weekly'"), 1, list->rowcount());
    ASSERT_GT(weekly, 0);
    ASSERT_TRUE(clickCell(list, QStringLiteral("rate_type"), weekly));
    ASSERT_TRUE(input::type(QStringLiteral("WeeklyA")));
    ASSERT_TRUE(clickButton(w, "cb_rate_update"));
    const bool renamed = count("rate_type_tb", "rate_type = 'WeeklyA'") == 1 &&
                         count("room_rate_tb", "rate_type = 'Weekly'") == 0;
    std::cout << kSaid.toStdString()
              << (renamed ? QStringLiteral("renamed")
                          : QStringLiteral("not renamed: ") + messages.log().join(QLatin1Char('|')))
                     .toStdString()
              << std::endl;
}

// ---- this desk -----------------------------------------------------------------------

namespace {

// The other desk, started on this desk's database, run until it has done its work.
QString renameAtTheOtherDesk(QStringList& log) {
    QProcess desk;
    if (!startChildTest(desk, QStringLiteral("RenamingDesk.Child"),
                        childOnThisDatabase(kDatabase, kDbParm)))
        return QStringLiteral("not started");
    const QString said = nextSaid(desk, kSaid, log);
    if (!desk.waitForFinished(30000))
        desk.kill();
    return said;
}

struct RenamedCase {
    const char* name;
    bool otherRate; // a rate of another name typed here too
    const char* told;
};

const char* const kGone = "This record has been deleted or renamed at another terminal since "
                          "it was read here.\nNothing has been saved; what is stored now is "
                          "shown.";

class RenamedMeanwhile : public ControlsTest, public ::testing::WithParamInterface<RenamedCase> {
protected:
    // The grid's row of room `room` under rate name `rate`; 0 when none.
    static long rowOf(rt::DataWindow* dw, qint64 room, const QString& rate) {
        for (long row = 1; row <= dw->rowcount(); ++row)
            if (dw->getitemnumber(row, RoomRates::room_number) == rt::Decimal(room) &&
                dw->getitemstring(row, RoomRates::rate_type) == rate)
                return row;
        return 0;
    }
    static void typeRate(rt::DataWindow* dw, long row, const QString& rate) {
        ASSERT_GT(row, 0);
        ASSERT_TRUE(clickCell(dw, QStringLiteral("room_rate_tb_room_rate"), row));
        ASSERT_TRUE(input::type(rate));
    }
};

// This desk types a rate in a row read under Weekly and saves after the other desk renamed
// Weekly to WeeklyA: it is told the row may have been renamed, nothing is written, and the
// grid shows what is stored, with any other rate typed here kept for the next Save.
TEST_P(RenamedMeanwhile, ASaveUnderTheOldNameSaysDeletedOrRenamed) {
    const RenamedCase& c = GetParam();
    rooms({1, 2});
    parameters({"Rack", "Weekly"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    auto* grid = openWindow<w_room_rates>("w_room_rates", QStringLiteral("Setup Normal Call"));
    ASSERT_NE(grid, nullptr);
    showActive(grid);
    rt::DataWindow* dw = grid->dw_datawindow();
    ASSERT_EQ(dw->rowcount(), 4);

    QStringList log;
    ASSERT_EQ(renameAtTheOtherDesk(log), "renamed") << log.join('\n').toStdString();

    if (c.otherRate)
        typeRate(dw, rowOf(dw, 2, QStringLiteral("Rack")), QStringLiteral("70"));
    typeRate(dw, rowOf(dw, 1, QStringLiteral("Weekly")), QStringLiteral("85"));
    messages.expect(QStringLiteral("UPDATE"));
    ASSERT_TRUE(clickButton(grid, "cb_update"));
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.told))
        << messages.shown()[0].text.toStdString();

    // Nothing written; the grid shows the rows as stored, renamed.
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NOT NULL"), 0);
    EXPECT_EQ(count("room_rate_tb", "rate_type = 'WeeklyA'"), 2);
    EXPECT_EQ(rowOf(dw, 1, QStringLiteral("Weekly")), 0);
    EXPECT_GT(rowOf(dw, 1, QStringLiteral("WeeklyA")), 0);
    EXPECT_TRUE(
        dw->getitemdecimal(rowOf(dw, 1, QStringLiteral("WeeklyA")), RoomRates::room_rate).isNull());
    EXPECT_EQ(dw->modifiedcount(), c.otherRate ? 1 : 0);

    // The rate kept is stored by the next Save, and only it.
    messages.clear();
    ASSERT_TRUE(clickButton(grid, "cb_update"));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NOT NULL"), c.otherRate ? 1 : 0);
    EXPECT_EQ(count("room_rate_tb", "room_number = 2 AND rate_type = 'Rack' AND room_rate = 70"),
              c.otherRate ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    , RenamedMeanwhile,
    ::testing::Values(RenamedCase{"TheRenamedRowAlone", false, kGone},
                      RenamedCase{"BesideARateOfAnotherName", true,
                                  "This record has been deleted or renamed at another terminal "
                                  "since it was read here.\nNothing has been saved; what is "
                                  "stored now is shown.\n\nYour other changes are kept; check "
                                  "them and Save again."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
