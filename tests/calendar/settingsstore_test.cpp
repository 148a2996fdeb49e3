/*
 * Runs LoadSettings and SaveSettings against a settings file in the test's data folder and checks
 * both the loaded structure and the text on disk. A load without a file fills in the defaults and
 * writes them, so several tests load first to get a complete file to change. Others write the file
 * by hand before loading, to see how odd values are treated. The path and the FirstRun flag live
 * in the global gCalendar, which the load and save calls share with the tests.
 */
#include "calendar/settingsstore.h"
#include "calendartest.h"
#include "runtime/profiledocument.h"

#include <QFileInfo>

class SettingsStore : public CalendarTest {
protected:
    // Reads the file anew through the profile parser, so a test sees what was really written and
    // not what LoadSettings makes of it.
    rt::ProfileDocument stored() const {
        rt::ProfileDocument d;
        d.load(settingsFile(), 1 << 24);
        return d;
    }
};

TEST_F(SettingsStore, AFirstRunPutsTheDefaultsInAndSavesThem) {
    ASSERT_FALSE(QFileInfo::exists(settingsFile()));
    EXPECT_EQ(LoadSettings(*settings), 1);
    EXPECT_TRUE(gCalendar.FirstRun);
    const rt::ProfileDocument d = stored();
    EXPECT_EQ(d.value("Options\\Holidays", "Count"), "19");
    EXPECT_EQ(d.value("Options\\Moving Holidays", "Count"), "10");
    EXPECT_EQ(d.value("Options\\Monthly Events", "Count"), "0");
    // Entry numbers on disk start at 001 while the arrays start at 0, so the 19th and last default
    // holiday is Date-019 and Fixed[18].
    EXPECT_EQ(d.value("Options\\Holidays\\Date-019", "Event"), "New Year's Eve");
    EXPECT_FALSE(d.hasSection("Options\\Holidays\\Date-020"));
    EXPECT_EQ(d.value("Options\\Moving Holidays\\Date-010", "Event"), "Thanksgiving");
    // Works out to 312, which centres a width of 400 within 1024.
    EXPECT_EQ(settings->Places[PlaceWindow].Left, (1024 - 400) / 2);
    EXPECT_EQ(settings->Export, dataPath("Kalvenor Events.clx"));

    // A fresh object shows that the values come from the file and were not left over from the
    // first load. The file now exists, so this load must also turn FirstRun off.
    auto again = std::make_unique<CalendarSettings>();
    EXPECT_EQ(LoadSettings(*again), 1);
    EXPECT_FALSE(gCalendar.FirstRun);
    EXPECT_EQ(again->FixedCount, 19);
    // Months count from 0 here: 11 is December, and the 4 of Memorial Day below is May.
    EXPECT_EQ(again->Fixed[17], (FixedHoliday{25, 11, 0, "Christmas"}));
    EXPECT_EQ(again->Floating[7], (FloatingHoliday{6, 1, 4, "Memorial Day"}));
}

TEST_F(SettingsStore, EverythingReadsBackAsSaved) {
    LoadSettings(*settings);
    settings->TopMost = 1;
    settings->Confirm = 0;
    settings->FontSize = 2;
    // The texts here carry what an INI file could easily lose or misread: outer spaces, a
    // semicolon, an equals sign, a non-ASCII letter, quotes and a percent sign.
    settings->MonthNames[0] = "  Janvier ";
    settings->WeekdayNames[6] = "Sa;";
    settings->Cities[2] = WorldClockCity{"Zürich = Stadt", 1, 30, 1, 1};
    settings->Places[PlaceEditor] = WindowPlace{100, 200, 300, 400, 0};
    AppendMonthlyEvent(*settings, MonthlyEvent{1, kLastDayOfMonth, 2, 3, "\"Club\" Night %1"});
    ASSERT_EQ(SaveSettings(*settings), 1);
    auto back = std::make_unique<CalendarSettings>();
    LoadSettings(*back);
    EXPECT_EQ(back->TopMost, 1);
    EXPECT_EQ(back->Confirm, 0);
    EXPECT_EQ(back->FontSize, 2);
    EXPECT_EQ(back->MonthNames[0], "  Janvier ");
    EXPECT_EQ(back->WeekdayNames[6], "Sa;");
    EXPECT_EQ(back->Cities[2], settings->Cities[2]);
    EXPECT_EQ(back->Places[PlaceEditor], settings->Places[PlaceEditor]);
    // The defaults hold no monthly events, so the appended one must be the only entry. A wrong
    // count stops the test before Monthly[0] is read.
    ASSERT_EQ(back->MonthlyCount, 1);
    EXPECT_EQ(back->Monthly[0], settings->Monthly[0]);
}

struct StoredValueCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    // Each case looks at a different field, so it brings its own check of the loaded settings.
    std::function<bool(const CalendarSettings&)> holds;
};
class StoredValues : public SettingsStore, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValues, LoadAsTheStoreRulesSay) {
    // The base file holds one valid holiday, which gives the Event and Count cases something to
    // overwrite. One key is then replaced and the file saved before the load.
    writeFile(settingsFile(),
              QByteArray("[Options\\Holidays]\nCount=1\n[Options\\Holidays\\Date-001]\n"
                         "Event=Fair\nYear=0\nMonth=3\nDay=4\n"));
    rt::ProfileDocument d;
    d.load(settingsFile(), 1 << 20);
    d.setValue(GetParam().section, GetParam().key, GetParam().value);
    ASSERT_TRUE(d.save(settingsFile()));
    LoadSettings(*settings);
    EXPECT_TRUE(GetParam().holds(*settings));
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, StoredValues,
    ::testing::Values(StoredValueCase{"fontSize7", "Options", "FontSize", "7",
                                      [](const CalendarSettings& s) {
                                          // Sizes above and below the range both load as 1,
                                          // whereas the 2 in the round trip above is kept.
                                          return s.FontSize == 1;
                                      }},
                      StoredValueCase{"fontSizeNegative", "Options", "FontSize", "-1",
                                      [](const CalendarSettings& s) {
                                          return s.FontSize == 1;
                                      }},
                      StoredValueCase{"fontFace2", "Options", "FontFace", "2",
                                      [](const CalendarSettings& s) {
                                          return s.FontFace == 1;
                                      }},
                      StoredValueCase{"event40", "Options\\Holidays\\Date-001", "Event",
                                      "1234567890123456789012345678901234567890",
                                      [](const CalendarSettings& s) {
                                          // A text of 40 characters is dropped whole, not cut to
                                          // fit.
                                          return s.Fixed[0].Event.isEmpty();
                                      }},
                      StoredValueCase{"monthName30", "Options\\Month Names", "Month-03 (March)",
                                      "123456789012345678901234567890",
                                      [](const CalendarSettings& s) {
                                          // An overlong month name gives way to the built-in one
                                          // instead of becoming empty.
                                          return s.MonthNames[2] == "March";
                                      }},
                      StoredValueCase{"location23", "Options\\World Clock\\City-1", "Location",
                                      "12345678901234567890123",
                                      [](const CalendarSettings& s) {
                                          return s.Cities[0].Location == "12345678901234567890123";
                                      }},
                      StoredValueCase{"countZero", "Options\\Holidays", "Count", "0",
                                      [](const CalendarSettings& s) {
                                          // A stored 0 is a real answer: the list stays empty and
                                          // the 19 defaults don't come back.
                                          return s.FixedCount == 0;
                                      }},
                      StoredValueCase{"placeOffScreen", "DeskTop\\GoTo", "Left", "5000",
                                      [](const CalendarSettings& s) {
                                          // A position far off the screen is pulled back, here
                                          // from 5000 to 989.
                                          return s.Places[PlaceGoTo].Left == 989;
                                      }},
                      StoredValueCase{"placeSlightlyAbove", "DeskTop\\GoTo", "Top", "-3",
                                      [](const CalendarSettings& s) {
                                          // A few pixels above the screen are tolerated: -3 stays,
                                          // while -10 in the next case becomes 0.
                                          return s.Places[PlaceGoTo].Top == -3;
                                      }},
                      StoredValueCase{"placeAbove", "DeskTop\\GoTo", "Top", "-10",
                                      [](const CalendarSettings& s) {
                                          return s.Places[PlaceGoTo].Top == 0;
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStore, AShrunkListLeavesItsHigherEntriesBehindAndLoadsByTheCount) {
    LoadSettings(*settings);
    // The load before this wrote all 19 holidays, so Date-004 is already on disk. Saving 3 lowers
    // Count but doesn't delete the later sections, and code reading the file must go by Count, not
    // by which sections exist.
    settings->FixedCount = 3;
    ASSERT_EQ(SaveSettings(*settings), 1);
    const rt::ProfileDocument d = stored();
    EXPECT_EQ(d.value("Options\\Holidays", "Count"), "3");
    EXPECT_TRUE(d.hasSection("Options\\Holidays\\Date-004"));
    LoadSettings(*settings);
    EXPECT_EQ(settings->FixedCount, 3);
}

// Hand-edited counts and fields outside their ranges: what is valid loads, one box says
// what was set aside, and the file as it was is kept.
TEST_F(SettingsStore, OutOfRangeCountsAndFieldsAreSetAsideAndTheFileKept) {
    // Date-001 is the valid entry among the bad ones. Month=12 is out of range because months run
    // from 0 to 11.
    const QByteArray original =
        "[Options\\Holidays]\nCount=300\n"
        "[Options\\Holidays\\Date-001]\nEvent=Good\nYear=0\nMonth=1\nDay=2\n"
        "[Options\\Holidays\\Date-002]\nEvent=Bad month\nYear=0\nMonth=12\nDay=2\n"
        "[Options\\Moving Holidays]\nCount=-5\n"
        "[Options\\Monthly Events]\nCount=1\n"
        "[Options\\Monthly Events\\Date-001]\nEvent=Bad day\nType=1\nNth=1\nDay=40\nWeekday=0\n"
        "[Options\\World Clock\\City-2]\nLocation=Far\nHours=99\n";
    writeFile(settingsFile(), original);
    messages.expect("Kalvenor");
    LoadSettings(*settings);
    // All five complaints must share a single box; the assertion also guards the access to
    // shown()[0].
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString text = messages.shown()[0].text;
    EXPECT_TRUE(text.contains("[Options\\Holidays] Count 300")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Options\\Holidays\\Date-002]"));
    EXPECT_TRUE(text.contains("[Options\\Moving Holidays] Count -5"));
    EXPECT_TRUE(text.contains("[Options\\Monthly Events\\Date-001]"));
    EXPECT_TRUE(text.contains("City-2"));
    // The 300 may not take the count past the array's capacity, and the good first entry still
    // loads.
    EXPECT_LE(settings->FixedCount, kListCapacity);
    EXPECT_EQ(settings->Fixed[0].Event, "Good");
    EXPECT_EQ(settings->FloatingCount, 0);
    // The list's only entry has Day=40, so dropping it leaves none.
    EXPECT_EQ(settings->MonthlyCount, 0);
    // Only the bad field falls back: 99 hours gives way to 5 for the second city.
    EXPECT_EQ(settings->Cities[1].Hours, 5);
    EXPECT_EQ(readFile(dataPath("lodvane-calendar (as found).ini")), original);
}

TEST_F(SettingsStore, AFailedSaveNamesTheFileAndTheReason) {
    LoadSettings(*settings);
    // The folder in this path doesn't exist, so the file can't be created. The path is changed
    // only after the load, which needs the working one.
    gCalendar.settingsFile = dataPath("no such folder/lodvane-calendar.ini");
    messages.expect("Kalvenor");
    EXPECT_EQ(SaveSettings(*settings), 0);
    EXPECT_TRUE(messages.shown().back().text.contains("no such folder/lodvane-calendar.ini"));
}
