/*
 * Checks the small helpers the calendar shares: path parts and backups, filter and hexadecimal
 * texts, date ordering, window placement and the wait cursor. Most are plain calls compared with a
 * fixed result. The placement tests work against a screen of 1024 x 768 and follow a place from
 * its recorded numbers to the position a dialog really gets.
 */
#include "calendar/util/filehelpers.h"
#include "calendar/util/windowplace.h"
#include "calendartest.h"

#include <QDialog>

class Helpers : public CalendarTest {};

TEST_F(Helpers, PathPartsAndTheBackupName) {
    // The folder part keeps its closing slash, so folder and name joined give the path again; a
    // bare name has an empty folder.
    EXPECT_EQ(GetFolderPart("x.clx"), "");
    EXPECT_EQ(GetFolderPart("/data/x.clx"), "/data/");
    EXPECT_EQ(GetFileNamePart("x.clx"), "x.clx");
    EXPECT_EQ(GetFileNamePart("/data/x.clx"), "x.clx");
    // A missing file counts as success, so a first save is not stopped by the backup.
    EXPECT_EQ(BackupFile(dataPath("none.clx")), 1) << "nothing to back up";
    writeFile(dataPath("Kalvenor Events.clx"), "v1");
    EXPECT_EQ(BackupFile(dataPath("Kalvenor Events.clx")), 1);
    EXPECT_EQ(readFile(dataPath("Backup of Kalvenor Events.clx")), "v1");
}

TEST_F(Helpers, TheProgramPathKeepsItsCase) {
    InitApplicationPaths("/Opt/Lodvane/Bin/lodvane-calendar");
    EXPECT_EQ(gCalendar.programPath, "/Opt/Lodvane/Bin/lodvane-calendar");
}

// Label and pattern pairs become "label (pattern),pattern", joined by commas. The parts may be
// separated by | or by #, and the closing separator adds no empty entry.
TEST_F(Helpers, FilterTextsBecomeDialogFilters) {
    EXPECT_EQ(DialogFilter("Calendar Events|*.clx|All Files|*.*|"),
              "Calendar Events (*.clx),*.clx,All Files (*.*),*.*");
    EXPECT_EQ(DialogFilter("Bitmaps#*.bmp#"), "Bitmaps (*.bmp),*.bmp");
}

TEST_F(Helpers, HexadecimalValues) {
    EXPECT_EQ(HexText(31), "0x0000001F");
    EXPECT_EQ(ReadHexText("1f"), 31u);
    EXPECT_EQ(ReadHexText("0X1F"), 31u);
    EXPECT_EQ(ReadHexText("37919847"), 0x37919847u);
    // Reading stops at the first character that is no hexadecimal digit; the 0x prefix is optional
    // and case does not matter.
    EXPECT_EQ(ReadHexText("0x37919847zz"), 0x37919847u);
    EXPECT_EQ(ReadHexText("0"), 0u);
}

TEST_F(Helpers, FixedHolidaysSortByDateEveryYearFirst) {
    // The fields are day, month from 0, year and name, and year 0 means every year. So 25 December
    // of every year sorts before 1 January 1583.
    EXPECT_LT(CompareFixedHolidayDates(FixedHoliday{25, 11, 0, "a"}, FixedHoliday{1, 0, 1583, "b"}),
              0);
    const FixedHoliday mar{5, 2, 2004, "x"};
    EXPECT_GT(CompareFixedHolidayDates(mar, FixedHoliday{31, 0, 2004, "x"}), 0);
    EXPECT_LT(CompareFixedHolidayDates(mar, FixedHoliday{1, 0, 2005, "x"}), 0);
    EXPECT_EQ(FixedHolidaySortText(FixedHoliday{5, 2, 0, "x"}), "05-Mar-0000");
    EXPECT_GT(CompareDateTexts("05-Mar-2004 - 10:00:01", "05-Mar-2004 - 10:00:00"), 0);
}

struct ClampCase {
    const char* name;
    int top, left;
    int topAfter, leftAfter;
};
class PlaceClamp : public Helpers, public ::testing::WithParamInterface<ClampCase> {};

// At least 35 pixels stay on the screen: 1024 - 35 = 989 to the right and 768 - 35 = 733 below. A
// top of -3 is tolerated but -10 becomes 0, while a left of -1 is already pulled in. The size is
// not changed.
TEST_P(PlaceClamp, PullsAPlaceBackOntoTheScreen) {
    WindowPlace p{GetParam().top, GetParam().left, 200, 350, 1};
    ClampWindowPlace(p, QRect(0, 0, 1024, 768));
    EXPECT_EQ(p.Top, GetParam().topAfter);
    EXPECT_EQ(p.Left, GetParam().leftAfter);
    EXPECT_EQ(p.Height, 200);
}

INSTANTIATE_TEST_SUITE_P(Calendar, PlaceClamp,
                         ::testing::Values(ClampCase{"farRight", 10, 5000, 10, 989},
                                           ClampCase{"slightlyAbove", -3, 10, -3, 10},
                                           ClampCase{"above", -10, 10, 0, 10},
                                           ClampCase{"left", 10, -1, 10, 0},
                                           ClampCase{"below", 900, 10, 733, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Helpers, DialogsOpenAtTheirPlaceInsideTheScreenOrCentred) {
    QDialog dialog;
    dialog.resize(300, 200);
    RestoreDialogPlace(&dialog, WindowPlace{700, 1000, 200, 300, 1});
    // Without a third argument the margin is 70: 1024 - 70 = 954 and 768 - 70 = 698. Passing 35
    // moves the limit to 989.
    EXPECT_EQ(dialog.pos(), QPoint(954, 698));
    RestoreDialogPlace(&dialog, WindowPlace{700, 1000, 200, 300, 1}, 35);
    EXPECT_EQ(dialog.pos().x(), 989);
    // Centring wins over the recorded place, and it counts the window frame in the size.
    gCalendar.CenterDialogs = true;
    RestoreDialogPlace(&dialog, WindowPlace{700, 1000, 200, 300, 1});
    EXPECT_EQ(dialog.pos(), QPoint((1024 - dialog.frameGeometry().width()) / 2,
                                   (768 - dialog.frameGeometry().height()) / 2));
    WindowPlace recorded;
    recorded.Show = 0;
    GetWindowPlace(&dialog, recorded);
    EXPECT_EQ(recorded.Left, dialog.geometry().left());
    EXPECT_EQ(recorded.Show, 0) << "Show is left alone";
}

// The result is 1 only when the cursor changes. Two requests to switch it on are undone by a
// single off.
TEST_F(Helpers, TheWaitCursorDoesNotNest) {
    EXPECT_EQ(SetWaitCursor(true), 1);
    EXPECT_EQ(SetWaitCursor(true), 0);
    EXPECT_EQ(SetWaitCursor(false), 1);
    EXPECT_EQ(SetWaitCursor(false), 0);
}
