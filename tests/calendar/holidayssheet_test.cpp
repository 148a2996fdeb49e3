/*
 * Checks the sheet that edits fixed holidays, floating holidays and monthly events, pages 0, 1 and
 * 2. The sheet works on a copy of the settings, reached through `working()`, and its lists show
 * that copy. Adding, removing and sorting change the copy; accepting carries it into the live
 * settings and the file, and rejecting throws it away. Questions are answered in advance through
 * `messages.expect`, where 1 is Yes and 2 is No.
 */
#include "calendar/holidayssheet.h"
#include "calendar/settingsstore.h"
#include "calendar/util/filehelpers.h"
#include "calendartest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

class Sheet : public CalendarTest {};

TEST_F(Sheet, RowTextsUseTheCalendarNames) {
    EXPECT_EQ(FixedHolidayDateText(FixedHoliday{25, 11, 0, "Christmas"}, *settings), "25-December");
    EXPECT_EQ(FixedHolidayDateText(FixedHoliday{4, 6, 2004, "x"}, *settings), "04-July-2004");
    // The fields are week, weekday from Sunday as 0, month from 0 and name, so 3, 0, 5 reads as
    // the third Sunday in June.
    EXPECT_EQ(FloatingHolidayText(FloatingHoliday{3, 0, 5, "Father's Day"}, *settings),
              "Father's Day - 3rd Sun in June");
    // A first field of 0 picks the event by week and weekday, where week 6 means the last one.
    // With 1 the day of the month in the second field counts and the other two are ignored.
    EXPECT_EQ(MonthlyEventText(MonthlyEvent{0, 1, 6, 5, "Club Night"}, *settings),
              "Club Night - Last Fri");
    EXPECT_EQ(MonthlyEventText(MonthlyEvent{1, kLastDayOfMonth, 1, 0, "Club Night"}, *settings),
              "Club Night - Last day of the Month");
    EXPECT_EQ(MonthlyEventText(MonthlyEvent{1, 22, 1, 0, "Club Night"}, *settings),
              "Club Night - 22nd of the Month");
    // Two things at once: 11 takes "th" and not "st", and percent signs in a user's name come
    // through untouched.
    EXPECT_EQ(MonthlyEventText(MonthlyEvent{1, 11, 1, 0, "%1 %s"}, *settings),
              "%1 %s - 11th of the Month");
}

TEST_F(Sheet, OpensAtItsPageAndListsTheWorkingCopy) {
    LoadSettings(*settings);
    HolidaysSheet sheet(nullptr, *settings, 1);
    EXPECT_EQ(sheet.tabs()->currentIndex(), 1);
    // With no settings stored yet, loading supplies the first-run lists: 19 fixed and 10 floating
    // holidays. Other tests here rely on these counts for their row numbers.
    EXPECT_EQ(sheet.list(0)->topLevelItemCount(), 19);
    EXPECT_EQ(sheet.list(1)->topLevelItemCount(), 10);
    EXPECT_FALSE(sheet.modifyButton(0)->isEnabled());
    // Pages run from 0 to 2, so 3 falls back to the first one.
    HolidaysSheet fallback(nullptr, *settings, 3);
    EXPECT_EQ(fallback.tabs()->currentIndex(), 0);
}

TEST_F(Sheet, RemovingSelectsTheNextRowAndCancelDropsEverything) {
    LoadSettings(*settings);
    const QByteArray storedBefore = readFile(settingsFile());
    const auto before = std::make_unique<CalendarSettings>(*settings);
    HolidaysSheet sheet(nullptr, *settings, 0);
    // Row 18 is the last of 19. After the removal no row follows it, so the selection has to move
    // to row 17.
    sheet.list(0)->topLevelItem(18)->setSelected(true);
    messages.expect("Remove Fixed Holiday", 1);
    sheet.RemoveListEntry(0);
    EXPECT_TRUE(
        messages.shown().back().text.contains("Date:\t31-December\nEvent:\tNew Year's Eve"));
    EXPECT_EQ(sheet.working().FixedCount, 18);
    EXPECT_TRUE(sheet.list(0)->topLevelItem(17)->isSelected()) << "the new last row";
    messages.expect("Remove Fixed Holiday", 2);
    sheet.RemoveListEntry(0);
    EXPECT_EQ(sheet.working().FixedCount, 18) << "No keeps it";
    // One more change to the copy, so that rejecting has a new order to drop as well as a removal.
    sheet.SortListEntries(0, 1);
    sheet.reject();
    EXPECT_EQ(settings->FixedCount, before->FixedCount);
    EXPECT_EQ(settings->Fixed, before->Fixed);
    EXPECT_EQ(readFile(settingsFile()), storedBefore);
}

TEST_F(Sheet, SortingByDatePutsEveryYearEntriesFirst) {
    AppendFixedHoliday(*settings, FixedHoliday{1, 0, 1583, "Old"});
    AppendFixedHoliday(*settings, FixedHoliday{25, 11, 0, "Christmas"});
    AppendFixedHoliday(*settings, FixedHoliday{5, 2, 2004, "March"});
    AppendFixedHoliday(*settings, FixedHoliday{1, 0, 2005, "Later"});
    AppendFixedHoliday(*settings, FixedHoliday{31, 0, 2004, "January"});
    HolidaysSheet sheet(nullptr, *settings, 0);
    // Sorts the entries of the copy and not just the rows on screen. By year, month and day, 31
    // January 2004 comes before 5 March 2004, although its day is higher.
    sheet.SortListEntries(0, 0);
    QStringList order;
    for (int i = 0; i < 5; ++i)
        order << sheet.working().Fixed[size_t(i)].Event;
    EXPECT_EQ(order, QStringList({"Christmas", "Old", "January", "March", "Later"}));
    EXPECT_EQ(sheet.list(0)->topLevelItem(0)->text(1), "Christmas");
    EXPECT_TRUE(sheet.list(0)->topLevelItem(0)->isSelected());
    EXPECT_EQ(CompareDateTexts("05-mar-2004", "05-MAR-2004"), 0);
}

TEST_F(Sheet, AFullListDisablesAdd) {
    for (int i = 0; i < kListCapacity; ++i)
        ASSERT_TRUE(AppendFloatingHoliday(*settings, FloatingHoliday{1, 1, 1, "x"}));
    // One entry past the capacity is refused with false and not written beyond the array.
    EXPECT_FALSE(AppendFloatingHoliday(*settings, FloatingHoliday{1, 1, 1, "x"}));
    HolidaysSheet sheet(nullptr, *settings, 1);
    // Each page looks at its own list, so a full floating list leaves Add usable on the fixed
    // page.
    EXPECT_FALSE(sheet.addButton(1)->isEnabled());
    EXPECT_TRUE(sheet.addButton(0)->isEnabled());
    sheet.list(1)->topLevelItem(0)->setSelected(true);
    messages.expect("Remove Floating Holiday", 1);
    sheet.RemoveListEntry(1);
    EXPECT_TRUE(sheet.addButton(1)->isEnabled());
    EXPECT_EQ(sheet.working().Floating[255], FloatingHoliday()) << "the last slot cleared";
}

// OK commits the sheet's copy and saves it; the edit dialogs' place stays as they left it
// in the live settings.
TEST_F(Sheet, OkCommitsTheCopyAndSavesIt) {
    LoadSettings(*settings);
    QPoint placed; // the editor's own area, its frame round it, once moved
    // Queued before the sheet opens, because EditHolidaysAndEvents does not return until the sheet
    // is closed. The timer fires inside the sheet's own event loop, when it is the active modal
    // widget. The inner timer reaches the edit dialog in the same way while AddListEntry waits.
    QTimer::singleShot(0, [this, &placed] {
        auto* sheet = qobject_cast<HolidaysSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        QTimer::singleShot(0, [&placed] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>("100")->setText("Inventory day");
            dialog->move(222, 111);
            // Read after the move and from geometry(), because the recorded place is that of the
            // area inside the frame, which can differ from the 222, 111 given to move().
            placed = dialog->geometry().topLeft();
            dialog->accept();
        });
        sheet->AddListEntry(HolidaysSheet::FixedPage);
        // Index 19 is the row after the 19 first-run entries. The date was not touched in the
        // dialog, so this is the one it proposes.
        EXPECT_EQ(sheet->list(0)->topLevelItem(19)->text(0), "14-December");
        sheet->accept();
    });
    EXPECT_EQ(EditHolidaysAndEvents(nullptr, *settings, 0), 1);
    EXPECT_EQ(settings->FixedCount, 20);
    EXPECT_EQ(settings->Fixed[19], (FixedHoliday{14, 11, 0, "Inventory day"}));
    EXPECT_EQ(settings->Places[PlaceEditor].Left, placed.x());
    // Loaded into a fresh object, so the entry can only have come from the file.
    auto back = std::make_unique<CalendarSettings>();
    LoadSettings(*back);
    EXPECT_EQ(back->Fixed[19], settings->Fixed[19]);
}
