/*
 * Exports the holiday and event lists, the world clock cities and the month and weekday names to a
 * text file, and imports them again. ExportEvents asks for a path, builds the bytes with
 * EventsFileBytes and writes them, first backing up a file that this run did not write itself.
 * ImportEvents reads a bounded number of bytes, hands them to ReadEventsFile and saves the
 * settings only on success. ReadEventsFile tests the signature, then the ranges, and only then
 * fills a copy of the settings. Writer, checker and reader share the same section and key helpers,
 * so a name changed there changes for all three.
 */
#include "calendar/eventsfile.h"

#include "calendar/calendarprogram.h"
#include "calendar/settingsstore.h"
#include "calendar/util/filehelpers.h"
#include "calendar/util/messages.h"
#include "runtime/databasefiles.h"
#include "runtime/profiledocument.h"
#include "runtime/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

namespace {

// Written as hex text by EventsFileBytes and compared by ReadEventsFile before anything else. A
// changed value makes files exported earlier be refused as BadSignature.
constexpr quint32 kSignature = 0x37919847;

// Section names and entry formats shared by WriteLists, checkRanges and ReadLists. Entry numbers
// start at 1, so the first fixed holiday is in section "Fixed-001".
const ListSections& fileLists() {
    static const ListSections l{
        QStringLiteral("Fixed Holidays"), QStringLiteral("Floating Holidays"),
        QStringLiteral("Monthly Events"), QStringLiteral("Fixed-%03d"),
        QStringLiteral("Floating-%03d"),  QStringLiteral("Monthly-%03d"),
        QStringLiteral("Fixed")};
    return l;
}

// Turns the zero-based array index into a one-based section name: index 0 gives "City-1".
QString cityName(int i) {
    return FormatText(QStringLiteral("City-%1d"), {i + 1});
}
// The key holds the English month name and not the one in the settings, so a file can still be
// read where the user has renamed the months.
QString monthKey(int m) {
    return FormatText(QStringLiteral("Month-%02d (%s)"), {m + 1, EnglishMonthName(m)});
}
QString weekdayKey(int d) {
    return FormatText(QStringLiteral("Day-%d (%s)"), {d + 1, EnglishWeekdayName(d)});
}

// Range checks of every number the file carries, before anything is taken.
bool checkRanges(const rt::ProfileDocument& d, QString* problem) {
    // One allowed span for a number, both ends included, with two special values that may lie
    // outside it.
    struct Range {
        const char* key;
        qint64 lo, hi;
        bool lastDay;  // 65535 also allowed
        bool yearZero; // 0 also allowed
    };
    // Returns false so that a caller can report the place and fail in one statement.
    auto breach = [&](const QString& section, const char* key) {
        *problem = FormatText(QStringLiteral("[%s] %s"), {section, QString::fromLatin1(key)});
        return false;
    };
    // A missing key is read as 0. That passes where the range starts at 0, as for Month, but
    // refuses the file where it starts at 1, as for Nth.
    auto checkEntry = [&](const QString& section, std::initializer_list<Range> ranges) {
        for (const Range& r : ranges) {
            const qint64 v = d.number(section, QString::fromLatin1(r.key), 0);
            const bool ok = (v >= r.lo && v <= r.hi) || (r.lastDay && v == kLastDayOfMonth) ||
                            (r.yearZero && v == 0);
            if (!ok)
                return breach(section, r.key);
        }
        // Only a name beyond this limit refuses the file. A shorter one that still exceeds
        // kEventLength is accepted here and cut in ReadEventsFile.
        if (d.value(section, QStringLiteral("Event")).size() > 1000)
            return breach(section, "Event");
        return true;
    };
    const ListSections& l = fileLists();
    const QString lists[3] = {l.fixed, l.floating, l.monthly};
    const QString entries[3] = {l.fixedEntry, l.floatingEntry, l.monthlyEntry};
    for (int k = 0; k < 3; ++k) {
        // Tested before the loop that it controls, so at most kListCapacity entries are looked up.
        // A missing Count is read as 0 and means an empty list.
        const qint64 count = d.number(lists[k], QStringLiteral("Count"), 0);
        if (count < 0 || count > kListCapacity)
            return breach(lists[k], "Count");
        for (int i = 1; i <= count; ++i) {
            const QString sec = FormatText(entries[k], {i});
            bool ok = true;
            // For monthly events all three numbers are checked whatever the entry's type, so each
            // entry needs a valid Nth and Day even if its type uses only one of them.
            if (k == 0)
                ok = checkEntry(sec, {{"Year", kFirstYear, kLastYear, false, true},
                                      {"Month", 0, 11, false, false},
                                      {"Day", 1, 31, false, false}});
            else if (k == 1)
                ok = checkEntry(sec, {{"Nth", 1, 6, false, false},
                                      {"Month", 0, 11, false, false},
                                      {"Weekday", 0, 6, false, false}});
            else
                ok = checkEntry(sec, {{"Nth", 1, 6, false, false},
                                      {"Day", 1, 31, true, false},
                                      {"Weekday", 0, 6, false, false}});
            if (!ok)
                return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const QString sec = cityName(i);
        // Hours and minutes carry no sign; the direction is held apart in the East flag, so
        // negative numbers are refused.
        const qint64 h = d.number(sec, QStringLiteral("Hours"), 0);
        const qint64 m = d.number(sec, QStringLiteral("Minutes"), 0);
        if (h < 0 || h > 12)
            return breach(sec, "Hours");
        if (m < 0 || m > 59)
            return breach(sec, "Minutes");
    }
    return true;
}

} // namespace

// The heading goes in first, then the section named after the program, the lists, the cities and
// the names. The closing line is joined on after the document has been turned into bytes, because
// it is not part of the document.
QByteArray EventsFileBytes(const CalendarSettings& s, const QString& path) {
    rt::ProfileDocument d;
    const QString name = GetString(1000);
    const QStringList heading = {
        FormatText(QStringLiteral("; %s - Version %d.%d - Events File"), {name, 4, 1}),
        QStringLiteral(";"),
        QStringLiteral(";   Created on ") + FormatDateTimeText(),
        QStringLiteral(";"),
        QStringLiteral(";   This file contains holidays and events"),
        QStringLiteral(";   suitable for import by Kalvenor."),
        QStringLiteral(";"),
        QStringLiteral(";   Use the Kalvenor Import facilities to"),
        QStringLiteral(";   read this file back into Kalvenor."),
        QStringLiteral(";"),
        QStringLiteral(";   WARNING: Do NOT modify this file in any way!"),
        QStringLiteral(";"),
        QStringLiteral(";"),
        QString()};
    for (const QString& line : heading)
        d.addHeadingLine(line);
    // The section is named by string 1000, and ReadEventsFile looks the signature up under the
    // same string. If that string changes, older files no longer show a signature.
    d.setValue(name, QStringLiteral("Signature"), HexText(kSignature));
    d.setValue(name, QStringLiteral("Version"), QStringLiteral("4"));
    d.setValue(name, QStringLiteral("Release"), QStringLiteral("1"));
    WriteLists(d, fileLists(), s);
    for (int i = 0; i < 4; ++i) {
        const WorldClockCity& c = s.Cities[size_t(i)];
        const QString sec = cityName(i);
        d.setValue(sec, QStringLiteral("Location"), c.Location);
        d.setValue(sec, QStringLiteral("DST"), c.DST ? QStringLiteral("1") : QStringLiteral("0"));
        d.setValue(sec, QStringLiteral("East"), c.East ? QStringLiteral("1") : QStringLiteral("0"));
        d.setValue(sec, QStringLiteral("Hours"), QString::number(c.Hours));
        d.setValue(sec, QStringLiteral("Minutes"), QString::number(c.Minutes));
    }
    for (int m = 0; m < 12; ++m)
        d.setValue(QStringLiteral("Month Names"), monthKey(m), s.MonthNames[size_t(m)]);
    for (int w = 0; w < 7; ++w)
        d.setValue(QStringLiteral("Weekday Names"), weekdayKey(w), s.WeekdayNames[size_t(w)]);
    return d.toBytes("\r\n") + "\r\n\r\n; end of " + path.toUtf8() + "\r\n";
}

// The result tells which test failed; `problem` is filled only for OutOfRange.
EventsRead ReadEventsFile(const QByteArray& bytes, CalendarSettings& s, QString* problem) {
    rt::ProfileDocument d;
    d.parse(bytes);
    // A file without a signature yields the default "0", which does not match, so unrelated text
    // files end here.
    if (ReadHexText(d.value(GetString(1000), QStringLiteral("Signature"), QStringLiteral("0"))) !=
        kSignature)
        return EventsRead::BadSignature;
    // Has to come before the values are taken: the casts to int and the loops over the slots below
    // rely on the ranges tested here.
    if (!checkRanges(d, problem))
        return EventsRead::OutOfRange;

    // Starts from the current settings so that everything the file does not carry keeps its value.
    // Nothing is written to `s` until the assignment at the end.
    CalendarSettings next = s;
    QStringList setAside;
    ReadLists(d, fileLists(), next, setAside);
    // Over-long names are cut to their field, as the dialogs would.
    const ListSections& l = fileLists();
    // Slot i takes its name from entry i + 1, so slot 0 belongs to "Fixed-001". This relies on
    // ReadLists filling the slots in file order without leaving an entry out.
    for (int i = 0; i < next.FixedCount; ++i)
        next.Fixed[size_t(i)].Event =
            d.value(FormatText(l.fixedEntry, {i + 1}), QStringLiteral("Event")).left(kEventLength);
    for (int i = 0; i < next.FloatingCount; ++i)
        next.Floating[size_t(i)].Event =
            d.value(FormatText(l.floatingEntry, {i + 1}), QStringLiteral("Event"))
                .left(kEventLength);
    for (int i = 0; i < next.MonthlyCount; ++i)
        next.Monthly[size_t(i)].Event =
            d.value(FormatText(l.monthlyEntry, {i + 1}), QStringLiteral("Event"))
                .left(kEventLength);
    for (int i = 0; i < 4; ++i) {
        const QString sec = cityName(i);
        WorldClockCity& c = next.Cities[size_t(i)];
        c.Location = d.value(sec, QStringLiteral("Location")).left(kLocationLength);
        // Any number other than 0 counts as set and is stored as 1; a missing key gives 0.
        c.DST = d.number(sec, QStringLiteral("DST"), 0) != 0 ? 1 : 0;
        c.East = d.number(sec, QStringLiteral("East"), 0) != 0 ? 1 : 0;
        c.Hours = int(d.number(sec, QStringLiteral("Hours"), 0));
        c.Minutes = int(d.number(sec, QStringLiteral("Minutes"), 0));
    }
    // A month name missing from the file falls back to the English name, not to the name currently
    // in the settings. Weekday names fall back to their default abbreviation in the same way.
    for (int m = 0; m < 12; ++m)
        next.MonthNames[size_t(m)] =
            d.value(QStringLiteral("Month Names"), monthKey(m), EnglishMonthName(m))
                .left(kMonthNameLength);
    for (int w = 0; w < 7; ++w)
        next.WeekdayNames[size_t(w)] =
            d.value(QStringLiteral("Weekday Names"), weekdayKey(w), DefaultWeekdayAbbrev(w))
                .left(kWeekdayNameLength);
    s = next;
    return EventsRead::Ok;
}

// The chosen path is kept in the settings as the next suggestion, even if the write then fails.
// The settings are not saved to disk here.
int ExportEvents(QWidget* window, CalendarSettings& s) {
    if (s.Export.isEmpty())
        s.Export = DefaultEventsFile();
    QString path = s.Export;
    if (!AskSaveFileName(window, path, 1033, 1032, 1034))
        return 0;
    s.Export = path;
    // Checked again where it is written: neither the backup copy nor the file renamed
    // over it may be the database.
    if (rt::RefuseOpenDatabaseFile(GetString(1000), path))
        return 0;
    // Each way out below switches the wait cursor off before it shows a box or returns.
    SetWaitCursor(true);
    const QFileInfo fi(path);
    // An existing file must be writable; for a new one it is enough that its folder exists.
    const bool creatable =
        fi.exists() ? FileIsWritable(path) != 0 : QFileInfo(fi.absolutePath()).isDir();
    if (creatable) {
        std::vector<std::pair<dev_t, ino_t>>& exported = gCalendar.Exported;
        // Taken before the write, because the replacement is a different file with an identity of
        // its own. It serves to find the old entry in the list of files exported during this run.
        const auto before = rt::fileIdentity(path);
        // This iterator is used again after the write, so the vector must not be changed in
        // between. It equals end() when there is no file yet or when the file is not one of this
        // run's exports.
        const auto ours =
            before ? std::find(exported.begin(), exported.end(), *before) : exported.end();
        // Only a file from outside this run is backed up. A second export to the same path
        // therefore does not replace the backup of the earlier file with a copy of the first
        // export.
        if (ours == exported.end())
            BackupFile(path);
        QString reason;
        const bool saved = rt::WriteWholeFile(path, EventsFileBytes(s, path), &reason);
        SetWaitCursor(false);
        if (saved) {
            // The file written replaces the one that stood there: it is the run's now.
            if (ours != exported.end())
                exported.erase(ours);
            // Recorded after the write so that the next export to this path recognises the new
            // file.
            if (const auto after = rt::fileIdentity(path))
                exported.push_back(*after);
            return 1;
        }
        // The file as it was is kept; the system says why the new one was not written.
        ShowMessageText(window, GetString(1000),
                        QStringLiteral("File: %s\r\rThe events could not be saved.\r\r%s"),
                        {path, reason});
        return 0;
    }
    SetWaitCursor(false);
    ShowStringMessage(window, 1000, 60027, {path, 13});
    return 0;
}

// The user confirms first and then picks the file. The path is remembered in `s.Import` as soon as
// it is chosen, even if the file is refused afterwards.
int ImportEvents(QWidget* window, CalendarSettings& s) {
    if (!AskStringQuestion(window, 1, 5006, 5007))
        return 0;
    QString path = s.Import.isEmpty() ? DefaultEventsFile() : s.Import;
    if (!AskOpenFileName(window, path, 1031, 1030))
        return 0;
    s.Import = path;
    SetWaitCursor(true);
    QFile in(path);
    const qint64 size = QFileInfo(path).size();
    // The size is tested first, so a file that is too large is not even opened. The same test then
    // picks the message.
    if (size > kMaxEventsFileBytes || !in.open(QIODevice::ReadOnly)) {
        SetWaitCursor(false);
        ShowMessageText(window, GetString(1000),
                        size > kMaxEventsFileBytes
                            ? QStringLiteral("File: %s\r\rThis file is far larger than any events "
                                             "file and has not been read.")
                            : QStringLiteral("File: %s\r\rError detected reading data from this "
                                             "disk file\r\r%s"),
                        {path, in.errorString()});
        return 0;
    }
    // The read has its own cap, so memory stays bounded even if the file has grown since its size
    // was taken.
    const QByteArray bytes = in.read(kMaxEventsFileBytes + 1);
    QString problem;
    const EventsRead result = ReadEventsFile(bytes, s, &problem);
    SetWaitCursor(false);
    if (result == EventsRead::BadSignature) {
        ShowStringMessage(window, 1000, 5008, {path});
        return 0;
    }
    if (result == EventsRead::OutOfRange) {
        ShowMessageText(window, GetString(1000),
                        QStringLiteral("File: %s\r\rThe value of %s lies outside its range. "
                                       "Nothing has been imported."),
                        {path, problem});
        return 0;
    }
    // Reached only with result Ok, so a refused file causes no write of the settings.
    SaveSettings(s);
    if (window)
        window->update();
    return 1;
}
