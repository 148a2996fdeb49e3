/*
 * Drives the three calendar edit dialogs and the number field directly: a dialog is built on a
 * record, its widgets are filled in, accept() is called, and result() and record() tell whether
 * the input was taken. A refusal comes as a message box, so a test announces the box's title to
 * messages before accept() and reads its text from shown() afterwards. The last part checks the
 * functions that prefill a new entry from the clicked cell in the settings. Months and weekdays
 * count from 0, with Sunday as weekday 0, and occurrence 6 means the last one in the month.
 */
#include "calendar/celladds.h"
#include "calendar/fixedholidaydialog.h"
#include "calendar/floatingholidaydialog.h"
#include "calendar/monthlyeventdialog.h"
#include "calendar/util/numberfield.h"
#include "calendartest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

class EditDialogs : public CalendarTest {};

// One row of typed input and its outcome. An empty box marks a row that is accepted; boxText,
// yearAfter and dayAfter are then not looked at.
struct FixedInput {
    const char* name;
    QString event;
    bool annual;
    QString year;
    QString day;
    const char* box; // expected box title text, empty when accepted
    const char* boxText;
    // What the fields show after a refusal. A refused year goes back to the record's 2004 and a
    // refused day to its 5, but a missing name leaves both as typed, even a year of 1582.
    QString yearAfter;
    QString dayAfter;
};
class FixedHolidayChecks : public EditDialogs, public ::testing::WithParamInterface<FixedInput> {};

TEST_P(FixedHolidayChecks, RefuseBadInputAndKeepTheDialogOpen) {
    const FixedInput& in = GetParam();
    const FixedHoliday original{5, 2, 2004, "Old"};
    FixedHolidayDialog dialog(nullptr, *settings, original, 1);
    dialog.nameEdit()->setText(in.event);
    // click() sends the same signals as a user's click; setChecked() would emit toggled() but not
    // clicked().
    if (dialog.annualBox()->isChecked() != in.annual)
        dialog.annualBox()->click();
    dialog.yearField()->edit()->setText(in.year);
    dialog.dayField()->edit()->setText(in.day);
    if (*in.box)
        messages.expect(in.box);
    dialog.accept();
    if (*in.box) {
        // Rejected is also the result of a QDialog that nothing has closed yet, so this shows that
        // accept() did not go through.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "stays open";
        EXPECT_EQ(dialog.record(), original) << "stores nothing";
        EXPECT_TRUE(messages.shown().back().text.contains(in.boxText))
            << messages.shown().back().text.toStdString();
        EXPECT_EQ(dialog.yearField()->edit()->text(), in.yearAfter);
        EXPECT_EQ(dialog.dayField()->edit()->text(), in.dayAfter);
    } else {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.record().Event, in.event);
    }
}

// The emptyName row also has a bad year, yet the name's message is the one expected, so the name
// is checked first. The twenty digits exceed a signed 64-bit integer and must be refused, not
// wrapped. Three blanks do count as a name, and a year of 99 passes when the holiday is annual.
INSTANTIATE_TEST_SUITE_P(
    Calendar, FixedHolidayChecks,
    ::testing::Values(FixedInput{"emptyName", "", false, "1582", "5", "Fixed Holiday Error",
                                 "Holiday Name Missing!", "1582", "5"},
                      FixedInput{"year1582", "Fair", false, "1582", "5", "Fixed Holiday Error",
                                 "Please specify a Year between 1583 and 3000.", "2004", "5"},
                      FixedInput{"year3001", "Fair", false, "3001", "5", "Fixed Holiday Error",
                                 "Invalid Year!", "2004", "5"},
                      FixedInput{"emptyYear", "Fair", false, "", "5", "Fixed Holiday Error",
                                 "Invalid Year!", "2004", "5"},
                      FixedInput{"twentyDigitYear", "Fair", false, "12345678901234567890", "5",
                                 "Fixed Holiday Error", "Invalid Year!", "2004", "5"},
                      FixedInput{"day0", "Fair", false, "2004", "0", "Fixed Holiday Error",
                                 "Please specify a Date between 1 and 31.", "2004", "5"},
                      FixedInput{"day32", "Fair", false, "2004", "32", "Fixed Holiday Error",
                                 "Invalid Date!", "2004", "5"},
                      FixedInput{"blanksName", "   ", false, "2004", "31", "", "", "", ""},
                      FixedInput{"annualIgnoresYear", "Fair", true, "99", "31", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditDialogs, AnAnnualHolidayOpensWithThisYearAndStoresYearZero) {
    // Year 0 is the mark of an annual holiday. The field offers 2026 all the same, but disabled,
    // and accept() stores 0 again.
    FixedHolidayDialog dialog(nullptr, *settings, FixedHoliday{14, 11, 0, ""}, 0);
    EXPECT_EQ(dialog.windowTitle(), "Create a New Fixed Holiday");
    EXPECT_TRUE(dialog.annualBox()->isChecked());
    EXPECT_FALSE(dialog.yearField()->isEnabled());
    EXPECT_EQ(dialog.yearField()->value(), 2026);
    EXPECT_EQ(dialog.nameEdit()->maxLength(), 31);
    dialog.nameEdit()->setText("Staff party");
    dialog.accept();
    EXPECT_EQ(dialog.record(), (FixedHoliday{14, 11, 0, "Staff party"}));

    FixedHolidayDialog again(nullptr, *settings, FixedHoliday{14, 11, 0, ""}, 0);
    // Unticking the box is enough to make the offered year count: nothing is typed, yet 2026 is
    // stored.
    again.annualBox()->click();
    EXPECT_TRUE(again.yearField()->isEnabled());
    again.nameEdit()->setText("Once");
    again.accept();
    EXPECT_EQ(again.record().Year, 2026);
}

TEST_F(EditDialogs, NumberFieldsStepWithinTheirRangeButNeverClampWhatIsTyped) {
    NumberField field(1, 31);
    field.edit()->setText("31");
    field.step(1);
    EXPECT_EQ(field.value(), 31);
    // Typed text is left alone so that a dialog can refuse it; the dialogs would otherwise store
    // 31 for a typed 45 without a word.
    field.edit()->setText("45");
    EXPECT_EQ(field.value(), 45);
    // Only a step is held to the range: 45 - 1 = 44 is still above 31, so the field lands on 31.
    field.step(-1);
    EXPECT_EQ(field.value(), 31);
}

TEST_F(EditDialogs, AMonthlyEventKeepsEveryFieldWhicheverRuleIsChosen) {
    // The fields run Fixed, Day, Nth, Weekday, Event. Fixed is 1 here, so the day counts and the
    // occurrence list is disabled.
    MonthlyEventDialog dialog(nullptr, *settings, MonthlyEvent{1, kLastDayOfMonth, 3, 4, "Club"},
                              1);
    EXPECT_EQ(dialog.windowTitle(), "Modify an Existing Monthly Event");
    EXPECT_EQ(dialog.dateList()->currentText(), "Last");
    EXPECT_FALSE(dialog.occurrenceList()->isEnabled());
    dialog.sameDayBox()->click();
    EXPECT_FALSE(dialog.dateList()->isEnabled());
    EXPECT_TRUE(dialog.weekdayList()->isEnabled());
    // Index 30 is day 31. The list is disabled by now, yet its day is stored next to the weekday
    // rule, so switching the rule loses no value.
    dialog.dateList()->setCurrentIndex(30);
    dialog.accept();
    EXPECT_EQ(dialog.record(), (MonthlyEvent{0, 31, 3, 4, "Club"}));

    MonthlyEventDialog empty(nullptr, *settings, MonthlyEvent{1, 1, 1, 0, ""}, 0);
    messages.expect("Monthly Event Error");
    empty.accept();
    EXPECT_EQ(empty.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown().back().text.contains("Event Name Missing!"));
}

TEST_F(EditDialogs, AFloatingHolidayTakesItsListPositions) {
    // Set before the dialog is built, since the weekday list shows the user's own names.
    settings->WeekdayNames[2] = "Di";
    FloatingHolidayDialog dialog(nullptr, *settings, FloatingHoliday{6, 2, 4, ""}, 0);
    EXPECT_EQ(dialog.occurrenceList()->currentText(), "Last");
    EXPECT_EQ(dialog.weekdayList()->currentText(), "Di");
    messages.expect("Floating Holiday Error");
    // The empty name is refused, and the same dialog is then completed and accepted, so a refusal
    // must leave it usable.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.nameEdit()->setText("Fête");
    // The list counts from 0 and Nth from 1, so index 1 is stored as Nth 2.
    dialog.occurrenceList()->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(dialog.record(), (FloatingHoliday{2, 2, 4, "Fête"}));
}

// The popup prefills the occurrence from the day itself, so that the entry lands on the
// clicked day: in May 2004 the 2nd, a first Sunday, stands in the second week row.
struct CellCase {
    const char* name;
    int year, month0, day, weekday, row;
    // Follows from the day, not the row: the 22nd gives (22 - 1) / 7 + 1 = 4. The 29th and 31st
    // would be fifths by that sum, but are expected as 6, the last.
    int nth;
};
class CellPrefill : public EditDialogs, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellPrefill, GivesTheDaysOwnOccurrence) {
    const CellCase& c = GetParam();
    settings->ShownYear = c.year;
    settings->ShownMonth = c.month0;
    settings->ClickedDay = c.day;
    settings->ClickedWeekday = c.weekday;
    settings->ClickedWeekRow = c.row;
    const FloatingHoliday f = FloatingHolidayAtCell(*settings);
    EXPECT_EQ(f.Nth, c.nth);
    EXPECT_EQ(f.Weekday, c.weekday);
    EXPECT_EQ(f.Month, c.month0);
    // Closes the circle: the rule made from the cell must fall on the clicked day itself.
    EXPECT_TRUE(FloatingHolidayFalls(f, c.day, c.month0, c.year));
    const MonthlyEvent m = MonthlyEventAtCell(*settings);
    // The new event starts on the fixed-day rule, with occurrence and weekday filled in as well,
    // ready for a switch.
    EXPECT_EQ(m, (MonthlyEvent{1, c.day, c.nth, c.weekday, ""}));
    EXPECT_EQ(FixedHolidayAtCell(*settings), (FixedHoliday{c.day, c.month0, c.year, ""}));
}

// May 2004 begins on a Saturday, so the 1st ends row 1 and the month reaches row 6, where the 31st
// is a fifth Monday.
INSTANTIATE_TEST_SUITE_P(Calendar, CellPrefill,
                         ::testing::Values(CellCase{"firstSundayInRow2", 2004, 4, 2, 0, 2, 1},
                                           CellCase{"firstRow", 2004, 4, 1, 6, 1, 1},
                                           CellCase{"sixthRowIsLast", 2004, 4, 31, 1, 6, 6},
                                           CellCase{"fifthIsLast", 2004, 4, 29, 6, 5, 6},
                                           CellCase{"fourth", 2004, 4, 22, 6, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });
