/*
 * Exercises the options sheet through its fields, boxes and tabs. The sheet edits a working copy,
 * and a page is checked and read when it is left or when the sheet is accepted; a failed check
 * shows a message and keeps the page in front. Cancel leaves the caller's settings alone, while
 * OpenOptionsSheet runs the sheet modally, takes over the accepted values and saves them. Expected
 * messages are queued before the step that raises them, because they are answered inside that
 * call.
 */
#include "calendar/optionssheet.h"
#include "calendar/settingsstore.h"
#include "calendartest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

class OptionsSheetTest : public CalendarTest {};

// Cities count from 0. Field 0 is the location name, 1 the hours and 2 the minutes of the offset.
struct ClockInput {
    const char* name;
    int city, field;
    QString text;
    const char* message; // empty when accepted
};
class ClocksPageChecks : public OptionsSheetTest,
                         public ::testing::WithParamInterface<ClockInput> {};

// Accepted input ends the sheet with the values in its working copy. Refused input must leave the
// sheet on the Clocks page, with a message naming the fault and the focus in the field that caused
// it.
TEST_P(ClocksPageChecks, RefuseABadCityAndKeepThePage) {
    const ClockInput& in = GetParam();
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::ClocksPage);
    sheet.show();
    sheet.cityField(0, 0)->setText("Oslo");
    // Filled in before the case's own text, which may go to the same field: hours13 writes its 13
    // over this empty one.
    sheet.cityField(1, 1)->setText("");
    sheet.cityField(in.city, in.field)->setText(in.text);
    if (*in.message)
        messages.expect("World Clock Error");
    sheet.accept();
    if (!*in.message) {
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
        EXPECT_EQ(sheet.working().Cities[1].Hours, 0) << "an empty field counts as 0";
        return;
    }
    // Rejected is also the result of a dialog that has not finished, so here it shows that
    // accept() did not go through.
    EXPECT_EQ(sheet.result(), QDialog::Rejected) << "the sheet stays open";
    EXPECT_EQ(sheet.tabs()->currentIndex(), OptionsSheet::ClocksPage);
    EXPECT_TRUE(messages.shown().back().text.contains(in.message))
        << messages.shown().back().text.toStdString();
    // The sheet's own focus widget is asked for, which holds even if the window is not the active
    // one.
    EXPECT_EQ(sheet.focusWidget(), sheet.cityField(in.city, in.field));
}

// The limits are tried from both sides: 12 hours and 59 minutes pass, 13 and 60 do not. The long
// hour value does not fit in 64 bits, and 4294967356 is 2^32 + 60, so numbers too large for an int
// must be refused with the same messages.
INSTANTIATE_TEST_SUITE_P(
    Calendar, ClocksPageChecks,
    ::testing::Values(ClockInput{"hours12", 3, 1, "12", ""},
                      ClockInput{"minutes59", 3, 2, "59", ""},
                      ClockInput{"emptyThirdLocation", 2, 0, "", "Location Name Missing!"},
                      ClockInput{"hours13", 1, 1, "13", "Invalid Hour Offset!"},
                      ClockInput{"hugeHours", 0, 1, "99999999999999999999", "Invalid Hour Offset!"},
                      ClockInput{"minutes60", 3, 2, "60", "Invalid Minute Offset!"},
                      ClockInput{"hugeMinutes", 2, 2, "4294967356", "Invalid Minute Offset!"}),
    [](const auto& info) { return std::string(info.param.name); });

// City 0 passes and is stored in the working copy before the empty name of city 2 stops the check.
// The tab change is then undone, and Cancel must drop the stored city along with the rest.
TEST_F(OptionsSheetTest, AFailingPageCannotBeLeftAndCancelKeepsNothing) {
    const CalendarSettings before = *settings;
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::ClocksPage);
    sheet.show();
    sheet.cityField(0, 0)->setText("Oslo");
    sheet.cityField(2, 0)->setText("");
    messages.expect("World Clock Error");
    sheet.tabs()->setCurrentIndex(OptionsSheet::SettingsPage);
    EXPECT_EQ(sheet.tabs()->currentIndex(), OptionsSheet::ClocksPage);
    EXPECT_EQ(sheet.working().Cities[0].Location, "Oslo") << "passed cities are kept meanwhile";
    sheet.reject();
    EXPECT_EQ(settings->Cities, before.Cities);
}

// The empty location would fail the Clocks page's check, yet OK goes through because that page was
// never opened. A start page of 6 is out of range and falls back to Settings.
TEST_F(OptionsSheetTest, APageNeverShownIsNeverRead) {
    settings->Cities[2].Location.clear();
    OptionsSheet sheet(nullptr, *settings, 6);
    sheet.show();
    EXPECT_EQ(sheet.tabs()->currentIndex(), OptionsSheet::SettingsPage) << "6 opens Settings";
    sheet.box(200)->setChecked(true);
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sheet.working().EuroWeek, 1);
}

// The reset writes to the fields alone, so Cancel still leaves Lun and Janvier in the settings.
// Weekday names count from Sunday, which makes index 1 Monday.
TEST_F(OptionsSheetTest, DefaultsFillTheFieldsButCancelKeepsTheOldNames) {
    settings->WeekdayNames[1] = "Lun";
    settings->MonthNames[0] = "Janvier";
    const CalendarSettings before = *settings;
    OptionsSheet sheet(nullptr, *settings, OptionsSheet::CalendarPage);
    sheet.show();
    EXPECT_EQ(sheet.weekdayField(1)->text(), "Lun");
    sheet.ResetCalendarNames();
    EXPECT_EQ(sheet.weekdayField(1)->text(), "Mon");
    EXPECT_EQ(sheet.monthField(0)->text(), "January");
    EXPECT_EQ(sheet.monthField(0)->maxLength(), 23);
    sheet.reject();
    EXPECT_EQ(settings->WeekdayNames, before.WeekdayNames);
    EXPECT_EQ(settings->MonthNames, before.MonthNames);
}

struct FlatCase {
    const char* name;
    // How often the style box is clicked, and how many notices must follow.
    int toggles;
    size_t boxes;
};
class FlatStyleNotice : public OptionsSheetTest, public ::testing::WithParamInterface<FlatCase> {};

// The notice depends on the style at OK compared with the style at opening, not on whether the box
// was touched.
TEST_P(FlatStyleNotice, TellsOnceAfterOkWhenTheStyleChanged) {
    LoadSettings(*settings);
    const FlatCase& c = GetParam();
    // Queued before the sheet opens, since OpenOptionsSheet blocks until the sheet ends; the timer
    // fires inside its event loop. A failed ASSERT leaves just this lambda, not the test.
    QTimer::singleShot(0, [&c] {
        auto* sheet = qobject_cast<OptionsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        for (int i = 0; i < c.toggles; ++i)
            sheet->box(160)->click();
        sheet->box(150)->setChecked(false);
        sheet->accept();
    });
    if (c.boxes)
        messages.expect("Kalvenor");
    EXPECT_EQ(OpenOptionsSheet(nullptr, *settings, OptionsSheet::SettingsPage), 1);
    EXPECT_EQ(messages.shown().size(), c.boxes);
    EXPECT_EQ(settings->FlatStyle, c.toggles % 2);
    EXPECT_EQ(settings->Sounds, 0);
    EXPECT_FALSE(gCalendar.DialogSounds);
    // Read afresh from the store, so the value must have been saved and not merely set in memory.
    CalendarSettings reloaded;
    LoadSettings(reloaded);
    EXPECT_EQ(reloaded.Sounds, 0) << "saved";
}

INSTANTIATE_TEST_SUITE_P(Calendar, FlatStyleNotice,
                         ::testing::Values(FlatCase{"changed", 1, 1},
                                           FlatCase{"changedBack", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
