/*
 * Moves the calendar's settings between the profile document on disk and the CalendarSettings
 * record, with a few values going straight to gCalendar. Loading starts from a fresh record, uses
 * defaults for what is missing, and collects list entries and cities that fail their checks; these
 * end in one message box, after the file has been copied. Saving loads the file again, sets the
 * known keys over it and writes the whole document. gCalendar.settingsFile and
 * gCalendar.ScreenRect must be set before loading, since the path and the clamping of window
 * places come from them.
 */
#include "calendar/settingsstore.h"

#include "calendar/calendarprogram.h"
#include "calendar/util/messages.h"
#include "calendar/util/windowplace.h"
#include "runtime/databasefiles.h"
#include "runtime/profiledocument.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// 4 MiB, or 4194304 bytes. LoadSettings treats a file that load reports as too large like a first
// run, after noting the error.
constexpr qint64 kMaxSettingsBytes = 4 * 1024 * 1024;
const QString kOptions = QStringLiteral("Options");
const QString kClock = QStringLiteral("Options\\World Clock");

// Built on the first call and shared afterwards. The entry formats take numbers from 1 with three
// digits, so the first fixed holiday is in "Options\Holidays\Date-001".
const ListSections& storeLists() {
    static const ListSections l{QStringLiteral("Options\\Holidays"),
                                QStringLiteral("Options\\Moving Holidays"),
                                QStringLiteral("Options\\Monthly Events"),
                                QStringLiteral("Options\\Holidays\\Date-%03d"),
                                QStringLiteral("Options\\Moving Holidays\\Date-%03d"),
                                QStringLiteral("Options\\Monthly Events\\Date-%03d"),
                                QStringLiteral("Type")};
    return l;
}

// One on/off setting: its key, the member that holds it and the value for a missing key. The
// pointer to member lets loading and saving run over the same table, so a new row is both read and
// written without another change here.
struct Flag {
    const char* name;
    int CalendarSettings::*field;
    int defaultValue;
};
const Flag kFlags[] = {{"TopMost", &CalendarSettings::TopMost, 0},
                       {"TaskTray", &CalendarSettings::TaskTray, 1},
                       {"Minimize", &CalendarSettings::Minimize, 1},
                       {"Confirm", &CalendarSettings::Confirm, 1},
                       {"Save Windows", &CalendarSettings::SaveWindows, 1},
                       {"Tips", &CalendarSettings::Tips, 1},
                       {"FlatStyle", &CalendarSettings::FlatStyle, 0},
                       {"Print", &CalendarSettings::Print, 0},
                       {"Euro Week", &CalendarSettings::EuroWeek, 0},
                       {"Sounds", &CalendarSettings::Sounds, 1}};
// Kept apart from kFlags because these go to the World Clock section instead of Options.
const Flag kClockFlags[] = {{"Seconds", &CalendarSettings::Seconds, 0},
                            {"Digital", &CalendarSettings::Digital, 1},
                            {"Weekdays", &CalendarSettings::Weekdays, 1},
                            {"European", &CalendarSettings::European, 0}};

QString text(const rt::ProfileDocument& d, const QString& section, const QString& key,
             const QString& def, int maxLength) {
    // An overlong value gives way to the default; it is neither cut nor noted as set aside. With a
    // limit of 3, "Sund" gives the default and "Sun" is kept.
    const QString v = d.value(section, key, def);
    return v.size() > maxLength ? def : v;
}

// A number other than zero becomes 1, so 5 or -1 in the file reads as on and the record holds just
// 0 or 1.
int flag(const rt::ProfileDocument& d, const QString& section, const QString& key, int def) {
    return d.number(section, key, def) != 0 ? 1 : 0;
}

// Limits the value before narrowing it, so that a huge number cannot wrap round into a plausible
// small one: 4294967297 becomes 1000000 and not 1, and a range check can still turn it down.
int clampedInt(qint64 v) {
    return int(std::clamp<qint64>(v, -1000000, 1000000));
}

// m counts from 0 and the key from 1, so 0 gives a key that starts with "Month-01". The key holds
// the English name and not the user's own, so renaming a month does not move its entry.
QString monthKey(int m) {
    return FormatText(QStringLiteral("Month-%02d (%s)"), {m + 1, EnglishMonthName(m)});
}
QString weekdayKey(int d) {
    return FormatText(QStringLiteral("Day-%d (%s)"), {d + 1, EnglishWeekdayName(d)});
}
QString citySection(int i) {
    return FormatText(QStringLiteral("Options\\World Clock\\City-%d"), {i + 1});
}

// A missing key takes its value from a default WindowPlace. The clamp comes last because it needs
// the complete place, to hold it against the screen of this run and not the one it was saved on.
void loadPlace(const rt::ProfileDocument& d, const QString& section, WindowPlace& p) {
    const WindowPlace def;
    p.Top = clampedInt(d.number(section, QStringLiteral("Top"), def.Top));
    p.Left = clampedInt(d.number(section, QStringLiteral("Left"), def.Left));
    p.Width = clampedInt(d.number(section, QStringLiteral("Width"), def.Width));
    p.Height = clampedInt(d.number(section, QStringLiteral("Height"), def.Height));
    p.Show = clampedInt(d.number(section, QStringLiteral("Show"), def.Show));
    ClampWindowPlace(p, gCalendar.ScreenRect);
}

// Writes the five keys that loadPlace reads. A key renamed in one but not the other would bring
// the default back at the next start.
void savePlace(rt::ProfileDocument& d, const QString& section, const WindowPlace& p) {
    d.setValue(section, QStringLiteral("Top"), QString::number(p.Top));
    d.setValue(section, QStringLiteral("Left"), QString::number(p.Left));
    d.setValue(section, QStringLiteral("Width"), QString::number(p.Width));
    d.setValue(section, QStringLiteral("Height"), QString::number(p.Height));
    d.setValue(section, QStringLiteral("Show"), QString::number(p.Show));
}

// Same order as the pointers in programPlace: loading and saving pair a section with its place by
// the index alone.
const char* const kProgramPlaces[4] = {"DeskTop\\GetFile", "DeskTop\\PutFile", "DeskTop\\Setup",
                                       "DeskTop\\Property"};
// These four places live in gCalendar and not in CalendarSettings, so they are filled and read
// through the pointer. i must be 0 to 3.
WindowPlace* programPlace(int i) {
    WindowPlace* places[4] = {&gCalendar.GetFile, &gCalendar.PutFile, &gCalendar.Setup,
                              &gCalendar.Property};
    return places[i];
}

// A count outside 0..256 is noted; the entries that can be read are.
// A count past the cap also covers the entry sections that are not there.
int listCount(const rt::ProfileDocument& d, const QString& section, QStringList& setAside,
              bool* breached) {
    // Stays 64 bits wide until its range is known, so that a huge count is caught and not cut down
    // to a valid one.
    const qint64 count = d.number(section, QStringLiteral("Count"), 0);
    *breached = count < 0 || count > kListCapacity;
    if (*breached) {
        setAside << FormatText(QStringLiteral("[%s] Count %s"), {section, QString::number(count)});
        // Count -3 gives 0 and 300 gives 256, both noted; 256 itself is accepted.
        return count < 0 ? 0 : kListCapacity;
    }
    return int(count);
}

// Keeps the file as it was beside it, so that what was set aside is not lost.
QString keepCopyAsFound(const QString& file) {
    const QFileInfo fi(file);
    // The copy goes into the same folder. Only the last suffix is split off, so "a.b.ini" becomes
    // "a.b (as found).ini".
    const QString copy = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() +
                         QStringLiteral(" (as found).") + fi.suffix();
    // A file that is open as a database must not be removed or replaced, so the caller gets the
    // original's own path to report.
    if (rt::IsOpenDatabaseFile(copy))
        return file; // kept where it is, untouched
    // QFile::copy does not overwrite, so a copy from an earlier load has to go first. Only the
    // latest one is kept.
    QFile::remove(copy);
    QFile::copy(file, copy);
    return copy;
}

void reportSetAside(const QString& file, const QString& copy, const QStringList& setAside) {
    // The box names at most 12 items: with 15 set aside it shows 12 and then "... and 3 more".
    QStringList shownItems = setAside.mid(0, 12);
    if (setAside.size() > 12)
        shownItems << FormatText(QStringLiteral("... and %d more"), {setAside.size() - 12});
    ShowMessageText(nullptr, GetString(1000),
                    QStringLiteral("File: %s\r\rThese settings were out of range or unreadable "
                                   "and have been set aside:\r%s\r\rThe file as it was is kept as "
                                   "%s."),
                    {file, shownItems.join(QLatin1Char('\r')), copy});
}

} // namespace

// The names stand in the order of the place numbers, so a new place needs its name at the matching
// position. A number outside the range gives an empty string.
QString PlaceSection(int place) {
    static const char* const names[PlaceCount] = {
        "DeskTop\\Window", "DeskTop\\Options",     "DeskTop\\GoTo",      "DeskTop\\Editor",
        "DeskTop\\Print",  "DeskTop\\World Clock", "DeskTop\\Sun Clock", "DeskTop\\Events"};
    return place >= 0 && place < PlaceCount ? QString::fromLatin1(names[place]) : QString();
}

// Handles the three lists alike: take the count, build each entry from its numbered section, then
// append it if its check accepts it or else name its section in setAside. Each count in s is set
// to 0 first, so the lists read here replace those the record held.
void ReadLists(const rt::ProfileDocument& d, const ListSections& l, CalendarSettings& s,
               QStringList& setAside) {
    const QString ev = QStringLiteral("Event");
    // An overlong name becomes empty instead of being cut; the entry's own check then decides
    // whether it is kept.
    auto entryName = [&](const QString& section) {
        const QString name = d.value(section, ev);
        return name.size() > kEventLength ? QString() : name;
    };
    // A missing number reads as 0 and an enormous one as the limit of clampedInt, so both reach
    // the check as plain ints.
    auto num = [&](const QString& section, const char* key) {
        return clampedInt(d.number(section, QString::fromLatin1(key), 0));
    };

    s.FixedCount = 0;
    bool fixedBreached = false;
    const int fixedCount = listCount(d, l.fixed, setAside, &fixedBreached);
    for (int i = 1; i <= fixedCount; ++i) {
        const QString sec = FormatText(l.fixedEntry, {i});
        const FixedHoliday h{num(sec, "Day"), num(sec, "Month"), num(sec, "Year"), entryName(sec)};
        // After a sound count a missing section is noted too, because the count promised it. With
        // Count 1000 the loop runs to 256 and only sections that exist are noted; otherwise a file
        // with three entries could bring 253 notes about absent ones.
        if (FixedHolidayValid(h))
            AppendFixedHoliday(s, h);
        else if (!fixedBreached || d.hasSection(sec))
            setAside << QLatin1Char('[') + sec + QLatin1Char(']');
    }
    s.FloatingCount = 0;
    bool floatingBreached = false;
    const int floatingCount = listCount(d, l.floating, setAside, &floatingBreached);
    for (int i = 1; i <= floatingCount; ++i) {
        const QString sec = FormatText(l.floatingEntry, {i});
        const FloatingHoliday h{num(sec, "Nth"), num(sec, "Weekday"), num(sec, "Month"),
                                entryName(sec)};
        if (FloatingHolidayValid(h))
            AppendFloatingHoliday(s, h);
        else if (!floatingBreached || d.hasSection(sec))
            setAside << QLatin1Char('[') + sec + QLatin1Char(']');
    }
    s.MonthlyCount = 0;
    bool monthlyBreached = false;
    const int monthlyCount = listCount(d, l.monthly, setAside, &monthlyBreached);
    for (int i = 1; i <= monthlyCount; ++i) {
        const QString sec = FormatText(l.monthlyEntry, {i});
        // A type other than zero is stored as 1. Its key comes from ListSections because it is not
        // the same in each file that uses this function.
        const MonthlyEvent e{d.number(sec, l.monthlyTypeKey, 0) != 0 ? 1 : 0, num(sec, "Day"),
                             num(sec, "Nth"), num(sec, "Weekday"), entryName(sec)};
        if (MonthlyEventValid(e))
            AppendMonthlyEvent(s, e);
        else if (!monthlyBreached || d.hasSection(sec))
            setAside << QLatin1Char('[') + sec + QLatin1Char(']');
    }
}

// Numbers the entries from 1 without gaps, whatever their numbers were when read. Nothing is
// removed: if a list shrinks from 5 entries to 3, Date-004 and Date-005 stay in the document, and
// Count 3 keeps ReadLists from reaching them.
void WriteLists(rt::ProfileDocument& d, const ListSections& l, const CalendarSettings& s) {
    const QString count = QStringLiteral("Count");
    const QString ev = QStringLiteral("Event");
    auto n = [](int v) {
        return QString::number(v);
    };
    d.setValue(l.fixed, count, n(s.FixedCount));
    for (int i = 0; i < s.FixedCount && i < kListCapacity; ++i) {
        const FixedHoliday& h = s.Fixed[size_t(i)];
        const QString sec = FormatText(l.fixedEntry, {i + 1});
        d.setValue(sec, ev, h.Event);
        d.setValue(sec, QStringLiteral("Year"), n(h.Year));
        d.setValue(sec, QStringLiteral("Month"), n(h.Month));
        d.setValue(sec, QStringLiteral("Day"), n(h.Day));
    }
    d.setValue(l.floating, count, n(s.FloatingCount));
    for (int i = 0; i < s.FloatingCount && i < kListCapacity; ++i) {
        const FloatingHoliday& h = s.Floating[size_t(i)];
        const QString sec = FormatText(l.floatingEntry, {i + 1});
        d.setValue(sec, ev, h.Event);
        d.setValue(sec, QStringLiteral("Nth"), n(h.Nth));
        d.setValue(sec, QStringLiteral("Month"), n(h.Month));
        d.setValue(sec, QStringLiteral("Weekday"), n(h.Weekday));
    }
    d.setValue(l.monthly, count, n(s.MonthlyCount));
    for (int i = 0; i < s.MonthlyCount && i < kListCapacity; ++i) {
        const MonthlyEvent& e = s.Monthly[size_t(i)];
        const QString sec = FormatText(l.monthlyEntry, {i + 1});
        d.setValue(sec, ev, e.Event);
        // Written as 0 or 1, the form ReadLists turns it into.
        d.setValue(sec, l.monthlyTypeKey, n(e.Type != 0 ? 1 : 0));
        d.setValue(sec, QStringLiteral("Nth"), n(e.Nth));
        d.setValue(sec, QStringLiteral("Day"), n(e.Day));
        d.setValue(sec, QStringLiteral("Weekday"), n(e.Weekday));
    }
}

// Fills s and gCalendar first, then reports what was set aside, and saves only on a first run. On
// other starts nothing is written here, so an entry that was set aside stays in the file at least
// until the next SaveSettings.
int LoadSettings(CalendarSettings& s) {
    s = CalendarSettings();
    const QString& file = gCalendar.settingsFile;
    rt::ProfileDocument d;
    const rt::ProfileDocument::Status status = d.load(file, kMaxSettingsBytes);
    QStringList setAside;
    gCalendar.FirstRun = status == rt::ProfileDocument::Status::Missing;
    if (status == rt::ProfileDocument::Status::TooLarge ||
        status == rt::ProfileDocument::Status::Unreadable) {
        // A file that is there but cannot be used also counts as a first run, so the defaults will
        // be saved under its name. Putting the error text on the list is what makes
        // keepCopyAsFound run before that.
        setAside << d.errorString();
        gCalendar.FirstRun = true;
    }

    s.Export = text(d, kOptions, QStringLiteral("Export"), {}, kPathLength);
    s.Import = text(d, kOptions, QStringLiteral("Import"), {}, kPathLength);
    s.Image = text(d, kOptions, QStringLiteral("Image"), {}, kPathLength);
    s.Editor =
        text(d, kOptions, QStringLiteral("Editor"), QStringLiteral("MSPaint.exe"), kPathLength);
    for (const Flag& f : kFlags)
        s.*f.field = flag(d, kOptions, QString::fromLatin1(f.name), f.defaultValue);
    // Checked at 64 bits before the cast. Sizes 0 to 2 are kept; 7 gives 1, without a note in
    // setAside.
    const qint64 size = d.number(kOptions, QStringLiteral("FontSize"), 1);
    s.FontSize = size >= 0 && size <= 2 ? int(size) : 1;
    const qint64 face = d.number(kOptions, QStringLiteral("FontFace"), 1);
    s.FontFace = face >= 0 && face <= 1 ? int(face) : 1;
    for (const Flag& f : kClockFlags)
        s.*f.field = flag(d, kClock, QString::fromLatin1(f.name), f.defaultValue);

    for (int p = 0; p < PlaceCount; ++p)
        loadPlace(d, PlaceSection(p), s.Places[size_t(p)]);
    for (int i = 0; i < 4; ++i)
        loadPlace(d, QString::fromLatin1(kProgramPlaces[i]), *programPlace(i));

    ReadLists(d, storeLists(), s, setAside);

    for (int i = 0; i < 4; ++i) {
        const QString sec = citySection(i);
        const WorldClockCity def = DefaultCity(i);
        WorldClockCity c;
        c.Location = text(d, sec, QStringLiteral("Location"), def.Location, kLocationLength);
        c.East = flag(d, sec, QStringLiteral("East"), def.East);
        c.DST = flag(d, sec, QStringLiteral("DST"), def.DST);
        c.Hours = clampedInt(d.number(sec, QStringLiteral("Hours"), def.Hours));
        c.Minutes = clampedInt(d.number(sec, QStringLiteral("Minutes"), def.Minutes));
        // Only the two numbers go back to the default; the location, East and DST stay as read,
        // though the box names the whole section.
        if (!CityValid(c)) {
            setAside << QLatin1Char('[') + sec + QLatin1Char(']');
            c.Hours = def.Hours;
            c.Minutes = def.Minutes;
        }
        s.Cities[size_t(i)] = c;
    }
    for (int i = 0; i < 7; ++i)
        s.WeekdayNames[size_t(i)] = text(d, QStringLiteral("Options\\Weekday Names"), weekdayKey(i),
                                         DefaultWeekdayAbbrev(i), kWeekdayNameLength);
    for (int i = 0; i < 12; ++i)
        s.MonthNames[size_t(i)] = text(d, QStringLiteral("Options\\Month Names"), monthKey(i),
                                       EnglishMonthName(i), kMonthNameLength);

    // Program-wide copies of two settings, set before the box below can open. Dialogs are centred
    // when window places are not being saved.
    gCalendar.DialogSounds = s.Sounds != 0;
    gCalendar.CenterDialogs = s.SaveWindows == 0;

    // keepCopyAsFound runs while the arguments are worked out, so before the box opens and before
    // the first-run save below replaces the file.
    if (!setAside.isEmpty())
        reportSetAside(file, keepCopyAsFound(file), setAside);
    if (gCalendar.FirstRun) {
        // This changes the record in memory, so the save has to follow for the defaults to reach
        // the disk. Its result becomes the result of the load.
        PutDefaultHolidays(s, gCalendar.ScreenRect, DefaultEventsFile());
        return SaveSettings(s);
    }
    return 1;
}

// Sets its keys on a freshly loaded document, so keys it does not know are kept. The four program
// places come from gCalendar and not from s, and must be up to date there before the call.
int SaveSettings(const CalendarSettings& s) {
    const QString& file = gCalendar.settingsFile;
    rt::ProfileDocument d;
    d.load(file, kMaxSettingsBytes); // keeps comments and entries past the counts

    d.setValue(QStringLiteral("Abstract"), QStringLiteral("Warning"),
               FormatText(QStringLiteral("These settings are used by %s %s. Do NOT modify these "
                                         "settings manually!"),
                          {GetString(1000), QStringLiteral("v4.1")}));
    const QString app = QStringLiteral("Application");
    d.setValue(app, QStringLiteral("Program"), GetString(1000));
    d.setValue(app, QStringLiteral("Version"), QStringLiteral("v4.1"));
    d.setValue(app, QStringLiteral("Author"), QStringLiteral("Lodvane"));
    d.setValue(app, QStringLiteral("Company"), QStringLiteral("Lodvane"));

    d.setValue(kOptions, QStringLiteral("Export"), s.Export);
    d.setValue(kOptions, QStringLiteral("Import"), s.Import);
    d.setValue(kOptions, QStringLiteral("Image"), s.Image);
    d.setValue(kOptions, QStringLiteral("Editor"), s.Editor);
    // Runs over the same table as LoadSettings, so the key names cannot drift apart.
    for (const Flag& f : kFlags)
        d.setValue(kOptions, QString::fromLatin1(f.name),
                   s.*f.field ? QStringLiteral("1") : QStringLiteral("0"));
    d.setValue(kOptions, QStringLiteral("FontSize"), QString::number(s.FontSize));
    d.setValue(kOptions, QStringLiteral("FontFace"), QString::number(s.FontFace));
    for (const Flag& f : kClockFlags)
        d.setValue(kClock, QString::fromLatin1(f.name),
                   s.*f.field ? QStringLiteral("1") : QStringLiteral("0"));
    for (int p = 0; p < PlaceCount; ++p)
        savePlace(d, PlaceSection(p), s.Places[size_t(p)]);
    for (int i = 0; i < 4; ++i)
        savePlace(d, QString::fromLatin1(kProgramPlaces[i]), *programPlace(i));

    WriteLists(d, storeLists(), s);

    for (int i = 0; i < 4; ++i) {
        const QString sec = citySection(i);
        const WorldClockCity& c = s.Cities[size_t(i)];
        d.setValue(sec, QStringLiteral("Location"), c.Location);
        d.setValue(sec, QStringLiteral("East"), c.East ? QStringLiteral("1") : QStringLiteral("0"));
        d.setValue(sec, QStringLiteral("DST"), c.DST ? QStringLiteral("1") : QStringLiteral("0"));
        d.setValue(sec, QStringLiteral("Hours"), QString::number(c.Hours));
        d.setValue(sec, QStringLiteral("Minutes"), QString::number(c.Minutes));
    }
    for (int i = 0; i < 7; ++i)
        d.setValue(QStringLiteral("Options\\Weekday Names"), weekdayKey(i),
                   s.WeekdayNames[size_t(i)]);
    for (int i = 0; i < 12; ++i)
        d.setValue(QStringLiteral("Options\\Month Names"), monthKey(i), s.MonthNames[size_t(i)]);

    // Until here only the document in memory has changed. If the write fails, the record keeps its
    // values and the box's result is passed on to the caller.
    if (!d.save(file)) {
        return ShowMessageText(nullptr, GetString(1000),
                               QStringLiteral("File: %s\r\rThe settings could not be saved.\r\r%s"),
                               {file, d.errorString()});
    }
    return 1;
}
