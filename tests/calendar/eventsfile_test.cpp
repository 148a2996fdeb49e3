/*
 * Exercises export and import of the events file, from the exact bytes written to badly damaged
 * input. An answerer installed in SetUp takes the place of the file dialog: it logs each request
 * and hands back the path in chosen, or cancels when that is empty. A test therefore sets chosen,
 * announces the message boxes it expects, calls ExportEvents or ImportEvents, and then looks at
 * files, boxes and settings. The parser is also called directly through ReadEventsFile, without
 * any dialog. The failure cases rest on one rule: an export that fails leaves the old file whole,
 * and an import that is refused leaves the settings as they were.
 */
#include "calendar/eventsfile.h"
#include "calendar/settingsstore.h"
#include "calendartest.h"
#include "runtime/filedialog.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QLocale>
#include <QRandomGenerator>

class EventsFile : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        // Pinned because the export's header spells out a date and time, and the expected text has
        // them in US English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        rt::SetFileDialogAnswerer([this](const rt::FileDialogRequest& r, QString* p) {
            // Logged before the answer is chosen, so a cancelled dialog is counted too.
            dialogs << r;
            if (chosen.isEmpty())
                return 0;
            *p = chosen;
            return 1;
        });
    }
    // The answerer holds this and would call into a destroyed fixture if it stayed installed. The
    // default locale belongs to the whole process and would carry over into later tests.
    void TearDown() override {
        rt::SetFileDialogAnswerer(nullptr);
        QLocale::setDefault(QLocale::c());
        CalendarTest::TearDown();
    }
    // The path the file dialog answers with. Left empty, the dialog counts as cancelled and the
    // caller's string is not touched.
    QString chosen;
    QList<rt::FileDialogRequest> dialogs;
};

namespace {
// The whole file except the path and line end after "; end of ", which the test appends because
// the path depends on the data folder. Lines end in CRLF, and the header holds the time of the
// export, so the tests' clock must stand at that minute. Months are written from 0: Month=3 is
// April.
const char* const kExpectedExport =
    "; Kalvenor - Version 4.1 - Events File\r\n;\r\n"
    ";   Created on Monday, December 14, 2026  10:00 AM\r\n;\r\n"
    ";   This file contains holidays and events\r\n"
    ";   suitable for import by Kalvenor.\r\n;\r\n"
    ";   Use the Kalvenor Import facilities to\r\n"
    ";   read this file back into Kalvenor.\r\n;\r\n"
    ";   WARNING: Do NOT modify this file in any way!\r\n;\r\n;\r\n\r\n"
    "[Kalvenor]\r\nSignature=0x37919847\r\nVersion=4\r\nRelease=1\r\n"
    "[Fixed Holidays]\r\nCount=1\r\n"
    "[Fixed-001]\r\nEvent=\" Fair; =[x]\"\r\nYear=2027\r\nMonth=3\r\nDay=4\r\n"
    "[Floating Holidays]\r\nCount=0\r\n"
    "[Monthly Events]\r\nCount=1\r\n"
    "[Monthly-001]\r\nEvent=Club\r\nFixed=1\r\nNth=6\r\nDay=65535\r\nWeekday=5\r\n"
    "[City-1]\r\nLocation=London\r\nDST=0\r\nEast=0\r\nHours=0\r\nMinutes=0\r\n"
    "[City-2]\r\nLocation=New York\r\nDST=0\r\nEast=0\r\nHours=5\r\nMinutes=0\r\n"
    "[City-3]\r\nLocation=Chicago\r\nDST=0\r\nEast=0\r\nHours=6\r\nMinutes=0\r\n"
    "[City-4]\r\nLocation=San Francisco\r\nDST=0\r\nEast=0\r\nHours=8\r\nMinutes=0\r\n"
    "[Month Names]\r\nMonth-01 (January)=January\r\nMonth-02 (February)=February\r\n"
    "Month-03 (March)=March\r\nMonth-04 (April)=April\r\nMonth-05 (May)=May\r\n"
    "Month-06 (June)=June\r\nMonth-07 (July)=July\r\nMonth-08 (August)=August\r\n"
    "Month-09 (September)=September\r\nMonth-10 (October)=October\r\n"
    "Month-11 (November)=November\r\nMonth-12 (December)=December\r\n"
    "[Weekday Names]\r\nDay-1 (Sunday)=Sun\r\nDay-2 (Monday)=Mon\r\nDay-3 (Tuesday)=Tue\r\n"
    "Day-4 (Wednesday)=Wed\r\nDay-5 (Thursday)=Thu\r\nDay-6 (Friday)=Fri\r\n"
    "Day-7 (Saturday)=Sat\r\n\r\n\r\n; end of ";
} // namespace

TEST_F(EventsFile, TheExportIsByteExact) {
    // The name has a leading blank, a semicolon, an equals sign and brackets, which could all be
    // misread in an INI file. It is expected in quotes, while the plain name Club is written
    // without.
    AppendFixedHoliday(*settings, FixedHoliday{4, 3, 2027, " Fair; =[x]"});
    // The last day of the month goes into the file as Day=65535, next to Nth=6, although only the
    // day is in force.
    AppendMonthlyEvent(*settings, MonthlyEvent{1, kLastDayOfMonth, 6, 5, "Club"});
    chosen = dataPath("out.clx");
    ASSERT_EQ(ExportEvents(nullptr, *settings), 1);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Export Calender Events");
    EXPECT_EQ(dialogs[0].filter, "Calendar Events (*.clx),*.clx,All Files (*.*),*.*");
    EXPECT_EQ(QString::fromUtf8(readFile(chosen)),
              QString::fromUtf8(kExpectedExport) + chosen + "\r\n");
    EXPECT_EQ(settings->Export, chosen);
}

TEST_F(EventsFile, ExportThenImportRestoresEverything) {
    // Brings in the ten floating holidays that are checked below; the test itself adds only a
    // monthly event.
    LoadSettings(*settings);
    // Leading blanks and inner quotes must survive the quoting in the file, and %1 would be
    // replaced if the name ever passed through QString::arg as part of a pattern.
    AppendMonthlyEvent(*settings, MonthlyEvent{0, 3, 2, 4, "  Quiz %1 \"night\""});
    // A city with letters outside Latin-1, so the text encoding is tested on the way out and back.
    settings->Cities[3] = WorldClockCity{"Tōkyō", 9, 0, 1, 0};
    settings->MonthNames[4] = "Mai";
    settings->WeekdayNames[1] = "Mo";
    chosen = dataPath("all.clx");
    ASSERT_EQ(ExportEvents(nullptr, *settings), 1);
    const auto exported = std::make_unique<CalendarSettings>(*settings);
    // Import goes into a fresh object, so the added event and changed names can match only if they
    // came from the file.
    auto other = std::make_unique<CalendarSettings>();
    // The import asks its question before the file dialog opens; 1 answers Yes.
    messages.expect("Import Kalvenor Events", 1);
    ASSERT_EQ(ImportEvents(nullptr, *other), 1);
    EXPECT_EQ(other->FixedCount, exported->FixedCount);
    EXPECT_EQ(other->Fixed, exported->Fixed);
    EXPECT_EQ(other->FloatingCount, 10);
    EXPECT_EQ(other->Floating, exported->Floating);
    EXPECT_EQ(other->MonthlyCount, 1);
    EXPECT_EQ(other->Monthly, exported->Monthly);
    EXPECT_EQ(other->Cities, exported->Cities);
    EXPECT_EQ(other->MonthNames, exported->MonthNames);
    EXPECT_EQ(other->WeekdayNames, exported->WeekdayNames);
    EXPECT_EQ(other->Import, chosen);
    // The open flag tells the import's request from the export's, which went through the same
    // answerer.
    EXPECT_TRUE(dialogs.last().open);
}

TEST_F(EventsFile, ExportingOverAFileKeepsABackupOfIt) {
    chosen = dataPath("Kalvenor Events.clx");
    writeFile(chosen, "old contents");
    messages.expect("Export Calender Events", 1); // replace it: yes
    ASSERT_EQ(ExportEvents(nullptr, *settings), 1);
    // The log joins title and text with a colon. The question gives the file's name without its
    // folder.
    EXPECT_EQ(messages.log(), QStringList{"Export Calender Events: Kalvenor Events.clx already "
                                          "exists.\nDo you want to replace it?"});
    EXPECT_EQ(readFile(dataPath("Backup of Kalvenor Events.clx")), "old contents");
}

// A second export over the same file in the same run (a second Export dialog, or the same
// export again a moment later) leaves the backup of what stood there before the run wrote it.
TEST_F(EventsFile, ASecondExportKeepsTheBackupOfTheFileAsItWasBeforeTheRun) {
    chosen = dataPath("Kalvenor Events.clx");
    writeFile(chosen, "old contents");
    messages.allow("Export Calender Events", 1); // replace it: yes
    ASSERT_EQ(ExportEvents(nullptr, *settings), 1);
    const QByteArray first = readFile(chosen);
    ASSERT_EQ(ExportEvents(nullptr, *settings), 1);
    EXPECT_EQ(readFile(dataPath("Backup of Kalvenor Events.clx")), "old contents");
    // Guards the check above: had the first export not overwritten the file, the backup would
    // prove nothing.
    EXPECT_NE(first, "old contents");
}

// The run's export is told by the file itself: exported again through a linked folder, or in
// another spelling of its path, it still leaves the backup of the file as it was before the run.
TEST_F(EventsFile, AnExportThroughALinkKeepsTheBackupOfTheFileAsItWasBeforeTheRun) {
    ASSERT_TRUE(QDir().mkpath(dataPath("real")));
    ASSERT_TRUE(QFile::link(dataPath("real"), dataPath("linked")));
    writeFile(dataPath("real/Kalvenor Events.clx"), "old contents");
    messages.allow("Export Calender Events", 1); // replace it: yes
    // All four paths reach one file, since linked points to the folder real. The first export
    // makes the backup. If a later one took its path for a new file, it would copy the already
    // exported text over "old contents".
    for (const char* path : {"real/Kalvenor Events.clx", "linked/Kalvenor Events.clx",
                             "real/../linked/Kalvenor Events.clx", "real/Kalvenor Events.clx"}) {
        chosen = dataPath(QString::fromUtf8(path));
        ASSERT_EQ(ExportEvents(nullptr, *settings), 1) << path;
        EXPECT_EQ(readFile(dataPath("real/Backup of Kalvenor Events.clx")), "old contents") << path;
        EXPECT_NE(readFile(dataPath("real/Kalvenor Events.clx")), "old contents") << path;
    }
}

// A write that fails part-way (the file would pass the largest allowed) says why in the
// system's words, and the file that stood there is left whole.
TEST_F(EventsFile, AFailedWriteSaysWhyAndKeepsTheFileThatStoodThere) {
    chosen = dataPath("events.clx");
    writeFile(chosen, "old contents");
    messages.expect("Export Calender Events", 1);
    messages.expect("Kalvenor");
    {
        // The export's first line alone is longer than 16 bytes, so the write cannot finish. The
        // inner block ends the limit before the checks run.
        const FileSizeLimit limit(16);
        EXPECT_EQ(ExportEvents(nullptr, *settings), 0);
    }
    // The last words are the system's own text for the error EFBIG.
    EXPECT_EQ(messages.shown().back().text, "File: " + chosen +
                                                "\n\nThe events could not be saved.\n\nFile too "
                                                "large");
    EXPECT_EQ(readFile(chosen), "old contents");
}

TEST_F(EventsFile, AReadOnlyFileOrAMissingFolderIsReportedAndLeftAlone) {
    chosen = dataPath("locked.clx");
    writeFile(chosen, "keep me");
    // The file can be read but not written. The question whether to replace it still comes first
    // and is answered Yes; only then does the opening fail.
    QFile::setPermissions(chosen, QFileDevice::ReadOwner);
    messages.expect("Export Calender Events", 1);
    messages.expect("Kalvenor");
    EXPECT_EQ(ExportEvents(nullptr, *settings), 0);
    EXPECT_TRUE(messages.shown().back().text.startsWith(
        "File: " + chosen + "\n\nError detected opening this disk file"));
    EXPECT_EQ(readFile(chosen), "keep me");
    // An export that could not open its file must not leave a backup behind either.
    EXPECT_FALSE(QFile::exists(dataPath("Backup of locked.clx")));
    chosen = dataPath("missing/x.clx");
    // Only the error box is expected here: no file exists at that path, so there is nothing to ask
    // about replacing.
    messages.expect("Kalvenor");
    EXPECT_EQ(ExportEvents(nullptr, *settings), 0);
    EXPECT_TRUE(messages.shown().back().text.contains("missing/x.clx"));
}

struct RefusedCase {
    const char* name;
    QByteArray file;    // written to the chosen file; empty: the dialog is cancelled
    int questionAnswer; // 1 Yes, 2 No
    const char* box;    // expected text part of the refusal box, empty: no box
};
class ImportRefusals : public EventsFile, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ImportRefusals, LeaveTheSettingsAsTheyWere) {
    const RefusedCase& c = GetParam();
    LoadSettings(*settings);
    // State is noted twice, as the bytes of the settings file and as a copy of the settings in
    // memory, because a refused import may change neither.
    const QByteArray storedBefore = readFile(settingsFile());
    const auto before = std::make_unique<CalendarSettings>(*settings);
    // Without file contents chosen stays empty, and the answerer then cancels the dialog.
    if (!c.file.isEmpty()) {
        chosen = dataPath("in.clx");
        writeFile(chosen, c.file);
    }
    messages.expect("Import Kalvenor Events", c.questionAnswer);
    if (*c.box)
        messages.expect("Kalvenor");
    // A No, a cancelled dialog and a refused file all return 0; only the box tells them apart.
    EXPECT_EQ(ImportEvents(nullptr, *settings), 0);
    if (*c.box) {
        EXPECT_TRUE(messages.shown().back().text.contains(c.box))
            << messages.shown().back().text.toStdString();
    }
    // The answeredNo row does set chosen, so a file dialog opened by mistake would be answered and
    // logged here.
    if (c.questionAnswer != 1) {
        EXPECT_TRUE(dialogs.isEmpty()) << "No shows no file dialog";
    }
    EXPECT_EQ(settings->Fixed, before->Fixed);
    EXPECT_EQ(settings->FixedCount, before->FixedCount);
    EXPECT_EQ(settings->Cities, before->Cities);
    EXPECT_EQ(readFile(settingsFile()), storedBefore);
}

namespace {
// Puts the header with the right signature before the given sections, so that the reader gets as
// far as their values. The underscore is there because signed is a keyword. The header ends its
// lines in CRLF and the rows in a bare line feed, so both kinds meet in one file.
QByteArray signed_(const QByteArray& rest) {
    return "[Kalvenor]\r\nSignature=0x37919847\r\n" + rest;
}
} // namespace

// The wrong signature differs in its last digit only. The junk is given its length of 9 because it
// starts with a zero byte: taken as a C string it would be empty and count as a cancelled dialog.
// Month 12 is one past December, which is 11, and 1582 is one before the first year allowed, while
// Year=0 passes as annual. A refusal over a value names the section and key at fault.
INSTANTIATE_TEST_SUITE_P(
    Calendar, ImportRefusals,
    ::testing::Values(
        RefusedCase{"answeredNo", "x", 2, ""}, RefusedCase{"cancelled", "", 1, ""},
        RefusedCase{"wrongSignature", "[Kalvenor]\nSignature=0x37919848\n", 1, "may be corrupt"},
        RefusedCase{"noSignature", "[Kalvenor]\nVersion=4\n", 1, "may be corrupt"},
        RefusedCase{"binaryJunk", QByteArray("\x00\xff\x13[\x01=\x02\n\x7f", 9), 1,
                    "may be corrupt"},
        RefusedCase{"farTooLarge", QByteArray(2 * 1024 * 1024, ';'), 1, "far larger"},
        RefusedCase{"negativeCount", signed_("[Fixed Holidays]\nCount=-5\n"), 1,
                    "[Fixed Holidays] Count"},
        RefusedCase{"countPastTheCap", signed_("[Monthly Events]\nCount=300\n"), 1,
                    "[Monthly Events] Count"},
        RefusedCase{"monthOutOfRange",
                    signed_("[Fixed Holidays]\nCount=1\n[Fixed-001]\nEvent=x\nYear=0\nMonth=12\n"
                            "Day=1\n"),
                    1, "[Fixed-001] Month"},
        RefusedCase{"yearOutOfRange",
                    signed_("[Fixed Holidays]\nCount=1\n[Fixed-001]\nEvent=x\nYear=1582\n"
                            "Month=1\nDay=1\n"),
                    1, "[Fixed-001] Year"},
        RefusedCase{"hoursOutOfRange", signed_("[City-2]\nHours=13\n"), 1, "[City-2] Hours"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsFile, ASignatureOnlyFileEmptiesTheListsAndResetsTheNames) {
    LoadSettings(*settings);
    settings->MonthNames[0] = "Janvier";
    QString problem;
    // The signature is also accepted without its 0x and is still read as hexadecimal. Nothing else
    // is required, and what the file leaves out is reset, not kept: the lists become empty and
    // "Janvier" turns back into "January".
    ASSERT_EQ(ReadEventsFile("[Kalvenor]\nSignature=37919847\n", *settings, &problem),
              EventsRead::Ok);
    EXPECT_EQ(settings->FixedCount, 0);
    EXPECT_EQ(settings->FloatingCount, 0);
    EXPECT_EQ(settings->Cities[1], WorldClockCity());
    EXPECT_EQ(settings->MonthNames[0], "January");
    EXPECT_EQ(settings->WeekdayNames[6], "Sat");
}

TEST_F(EventsFile, LongNamesAreCutAndTheFirstOfRepeatedSectionsCounts) {
    QString problem;
    ASSERT_EQ(ReadEventsFile(signed_("[Fixed Holidays]\nCount=1\n"
                                     "[Fixed-001]\nEvent=1234567890123456789012345678901234567890\n"
                                     "Year=0\nMonth=1\nDay=2\n"
                                     "[Fixed-001]\nEvent=Second\nYear=0\nMonth=1\nDay=3\n"
                                     "[Weekday Names]\nDay-2 (Monday)=Monday\n"),
                             *settings, &problem),
              EventsRead::Ok);
    ASSERT_EQ(settings->FixedCount, 1);
    // The name of 40 digits is cut after 31 characters, the same length the dialog's name field
    // allows. Day 2 shows that the first [Fixed-001] was taken, since the second has day 3.
    EXPECT_EQ(settings->Fixed[0], (FixedHoliday{2, 1, 0, "1234567890123456789012345678901"}));
    EXPECT_EQ(settings->WeekdayNames[1], "Mon");
}

// Truncated, byte-flipped and random files through both readers: nothing crashes, no list
// passes its cap, every entry stays in range, and a refused import changes nothing.
TEST_F(EventsFile, MangledFilesNeverBreakTheReaders) {
    LoadSettings(*settings);
    // Forty events run through both rules, days 1 to 31, occurrences 1 to 6 and weekdays 0 to 6,
    // so the undamaged file covers each value in range.
    for (int i = 0; i < 40; ++i)
        AppendMonthlyEvent(*settings, MonthlyEvent{i % 2, i % 31 + 1, i % 6 + 1, i % 7, "M"});
    const QByteArray good = EventsFileBytes(*settings, "/x.clx");
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
    QRandomGenerator rng(20261214);
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes = good;
        // Five kinds of damage take turns, 30 rounds each.
        switch (round % 5) {
        case 0:
            // bounded(n) gives 0 to n - 1, so at least one byte is cut and at times the whole
            // file.
            bytes.truncate(int(rng.bounded(quint32(bytes.size()))));
            break;
        case 1:
            for (int k = 0; k < 20; ++k)
                bytes[int(rng.bounded(quint32(bytes.size())))] = char(rng.bounded(256));
            break;
        case 2:
            // Neither number fits a 32-bit int; the second is one below the smallest. These rounds
            // are 2, 7, 12 and so on, by turns even and odd, so both get used.
            bytes.replace("Count=", round % 2 ? "Count=99999999999999" : "Count=-2147483649");
            break;
        case 3:
            bytes = QByteArray(int(rng.bounded(5000)), '\0');
            for (char& b : bytes)
                b = char(rng.bounded(256));
            break;
        default:
            // One 10 MB line; the other rounds splice shorter runs of junk into a name.
            bytes.insert(bytes.indexOf("Event=") + 6,
                         QByteArray(round == 4 ? 10 * 1024 * 1024 : int(rng.bounded(70000)),
                                    char(rng.bounded(1, 256))));
            break;
        }
        // Each round reads into a new copy of the good settings, so damage from one round cannot
        // hide in the next.
        auto s = std::make_unique<CalendarSettings>(*settings);
        QString problem;
        const EventsRead r = ReadEventsFile(bytes, *s, &problem);
        // The counts are checked before the loops below use them to index the arrays.
        ASSERT_LE(s->FixedCount, kListCapacity);
        ASSERT_LE(s->MonthlyCount, kListCapacity);
        ASSERT_GE(s->FloatingCount, 0);
        // A refused file may have valid entries before the bad one, so the reader must not store
        // them as it goes.
        if (r != EventsRead::Ok) {
            ASSERT_EQ(s->Monthly, settings->Monthly);
            continue;
        }
        for (int i = 0; i < s->MonthlyCount; ++i)
            ASSERT_TRUE(MonthlyEventValid(s->Monthly[size_t(i)]));
        for (int i = 0; i < s->FixedCount; ++i)
            ASSERT_TRUE(FixedHolidayValid(s->Fixed[size_t(i)]));

        // The same bytes as a settings file.
        writeFile(settingsFile(), bytes);
        // Damaged settings may or may not bring up a box, depending on the round, so it is allowed
        // and not demanded.
        messages.allow("Kalvenor");
        auto loaded = std::make_unique<CalendarSettings>();
        LoadSettings(*loaded);
        ASSERT_LE(loaded->FixedCount, kListCapacity);
        ASSERT_GE(loaded->MonthlyCount, 0);
        for (int i = 0; i < loaded->FloatingCount; ++i)
            ASSERT_TRUE(FloatingHolidayValid(loaded->Floating[size_t(i)]));
    }
}
