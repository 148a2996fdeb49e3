// Two front desks on one reservation: the other desk saves first, then this desk saves
// from the copy it read before. Changes to different columns both stand; the second of
// two changes to one column is refused, changes nothing, and the form is read again.
#include "tests/reservations/savetest.h"

namespace {

using D = ReservationsDetail;

const QDate kToday(2026, 12, 14);

struct DeskCase {
    const char* name;
    const char* theirColumn;
    const char* theirs;
    int myColumn;
    const char* myColumnName;
    const char* mine;
    bool refused;
};

class TwoDesks : public SaveTest {
protected:
    void save() {
        answer = [](w_save_reservation& d) {
            d.cb_ok_clicked();
        };
        w->pb_update_clicked();
    }
};

class TwoDesksReservation : public TwoDesks, public ::testing::WithParamInterface<DeskCase> {};

TEST_P(TwoDesksReservation, NothingIsLostWithoutAWord) {
    const DeskCase& c = GetParam();
    storedReservation(7, kToday.addDays(3), kToday.addDays(5));
    showDetail(7);
    ASSERT_EQ(detail().rowcount(), 1);
    elsewhere(QStringLiteral("UPDATE reservations_tb SET %1 = ? WHERE reservation_number = 7")
                  .arg(QLatin1String(c.theirColumn)),
              {QString::fromLatin1(c.theirs)});
    detail().setitem(1, c.myColumn, QString::fromLatin1(c.mine));
    if (c.refused)
        messages.expect(QStringLiteral("UPDATE"));
    save();
    const QString mineStored = column(7, QString::fromLatin1(c.myColumnName)).toString();
    EXPECT_EQ(column(7, QString::fromLatin1(c.theirColumn)).toString(), c.theirs);
    if (!c.refused) {
        EXPECT_EQ(mineStored, c.mine);
        EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
        return;
    }
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith(
        QStringLiteral("Row changed between retrieve and update.\n\nAnother terminal")))
        << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("now stands in")));
    // Read again: the other desk's entry is shown, and this desk's next Save stands.
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(detail().getitemstring(1, c.myColumn), c.theirs);
    detail().setitem(1, c.myColumn, QString::fromLatin1(c.mine));
    messages.clear();
    save();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column(7, QString::fromLatin1(c.myColumnName)).toString(), c.mine);
}

INSTANTIATE_TEST_SUITE_P(, TwoDesksReservation,
                         ::testing::Values(DeskCase{"NoteThereCityHere", "note", "Late arrival",
                                                    D::city, "city", "Hull", false},
                                           DeskCase{"NoteOnBoth", "note", "Late arrival", D::note,
                                                    "note", "Cot needed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A check-out time as an import or a database tool stores it ('11:00' for 11:00:00, or
// with a fraction of a second) reads as that time, and a Save that changes it stands.
TEST_F(TwoDesks, ACheckOutTimeStoredInAnotherFormIsSavedOver) {
    storedReservation(7, kToday.addDays(3), kToday.addDays(5));
    elsewhere(
        QStringLiteral("UPDATE reservations_tb SET check_out_time = %1 WHERE "
                       "reservation_number = 7")
            .arg(testdb::onPostgres() ? QLatin1String("'11:00:00.25'") : QLatin1String("'11:00'")));
    showDetail(7);
    ASSERT_EQ(detail().rowcount(), 1);
    EXPECT_EQ(detail().getitemtime(1, D::check_out_time), QTime(11, 0));
    detail().setitem(1, D::check_out_time, QTime(12, 15));
    save();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column(7, QStringLiteral("check_out_time")).toString(), "12:15:00");
}

} // namespace
