/*
 * Puts up the calendar's save and open dialogs, takes paths apart, makes the backup copy, and
 * writes and orders the dates of fixed holidays. The dialogs turn a filter text into the runtime's
 * form and change the caller's path after a confirmed choice. BackupFile builds its target from
 * the two path parts. The holiday order compares texts, so FixedHolidaySortText and
 * CompareDateTexts must agree on the columns and the month names. The wait cursor's state is kept
 * here between its On and Off calls.
 */
#include "calendar/util/filehelpers.h"

#include "calendar/calendarprogram.h"
#include "calendar/util/messages.h"
#include "calendar/util/windowplace.h"
#include "runtime/builtins.h"
#include "runtime/databasefiles.h"
#include "runtime/filedialog.h"
#include "runtime/ui/system.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {
// Fixed names, whatever the locale: FixedHolidaySortText writes them and CompareDateTexts looks
// them up.
const char* const kAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
bool waitKept = false;
rt::Pointer keptPointer = rt::Pointer::Arrow;

// The filter of a string id (0: all files); false when the id has no text.
bool filterText(int filterId, QString* filter) {
    *filter = filterId ? GetString(filterId) : QStringLiteral("All Files|*|");
    return !filter->isEmpty();
}

// Hands over the rest of the text, not just the digits: at 0 of "04-Jul-2024" rt::integer gets it
// whole, so the order relies on its reading the number in front.
int leadingNumber(const QString& text, int at) {
    return int(rt::integer(text.mid(at).trimmed()));
}

// The file dialogs come back where the clerk left them, as the calendar's other dialogs do.
rt::DialogPlace keptIn(WindowPlace& place) {
    // Both lambdas hold a reference, so the place must outlive the dialog; the callers pass
    // members of gCalendar.
    return {[&place](QWidget* dialog) { RestoreDialogPlace(dialog, place); },
            [&place](QWidget* dialog) {
                GetWindowPlace(dialog, place);
            }};
}
} // namespace

QString DialogFilter(const QString& filterText) {
    if (filterText.isEmpty())
        return {};
    // The last character is the separator and is cut off before the split, so no empty part
    // trails. "Calendar Events|*.clx|" becomes "Calendar Events (*.clx),*.clx"; a description
    // without a pattern is dropped.
    const QStringList parts = filterText.left(filterText.size() - 1).split(filterText.back());
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')') << parts[i + 1];
    return out.join(QLatin1Char(','));
}

int AskSaveFileName(QWidget*, QString& path, int filterId, int titleId, int extensionId) {
    QString filter;
    if (!filterText(filterId, &filter))
        return 0;
    const QString title = titleId ? GetString(titleId) : QStringLiteral("Save File");
    const QString extension = extensionId ? GetString(extensionId) : QStringLiteral("txt");
    QString chosen = path, name;
    const rt::DialogPlace place = keptIn(gCalendar.PutFile);
    if (rt::GetFileSaveName(title, chosen, name, extension, DialogFilter(filter), {}, &place) != 1)
        return 0;
    // The caller's path is written only after the dialog gave 1, and gets at most kPathLength
    // characters.
    path = chosen.left(kPathLength);
    return 1;
}

int AskOpenFileName(QWidget*, QString& path, int filterId, int titleId) {
    QString filter;
    if (!filterText(filterId, &filter))
        return 0;
    const QString title = titleId ? GetString(titleId) : QStringLiteral("Open File");
    QString chosen, name;
    const rt::DialogPlace place = keptIn(gCalendar.GetFile);
    if (rt::GetFileOpenName(title, chosen, name, DialogFilter(filter), GetFolderPart(path),
                            &place) != 1)
        return 0;
    path = chosen.left(kPathLength);
    return 1;
}

int SetWaitCursor(bool on) {
    if (on) {
        // A second On must not store the hour-glass as the pointer to bring back. The calls are
        // not counted: one Off ends the waiting, however many Ons came before.
        if (waitKept)
            return 0;
        keptPointer = rt::setPointer(rt::Pointer::HourGlass);
        waitKept = true;
        return 1;
    }
    if (!waitKept)
        return 0;
    rt::setPointer(keptPointer);
    waitKept = false;
    return 1;
}

QString GetFolderPart(const QString& path) {
    const qsizetype at = path.lastIndexOf(QLatin1Char('/'));
    return at < 0 ? QString() : path.left(at + 1);
}

QString GetFileNamePart(const QString& path) {
    // Without a "/" lastIndexOf gives -1, so the part starts at 0 and is the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

int FileIsWritable(const QString& path) {
    // The file's own read-only mark, whoever runs the program.
    const QFileInfo fi(path);
    return fi.isFile() && fi.permission(QFileDevice::WriteOwner) ? 1 : 0;
}

int BackupFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return 1;
    // The missing file is dealt with above, because FileIsWritable gives 0 for it just as for a
    // read-only one.
    if (!FileIsWritable(path))
        return 0;
    const QString backup =
        GetFolderPart(path) + QStringLiteral("Backup of ") + GetFileNamePart(path);
    // The copy replaces the backup's name: never the database's.
    if (rt::RefuseOpenDatabaseFile(GetString(1000), backup))
        return 0;
    // QFile::copy does not overwrite, so an earlier backup has to go first.
    QFile::remove(backup);
    return QFile::copy(path, backup) ? 1 : 0;
}

QString FormatDateTimeText() {
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime now = rt::Clock::now();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral("  ") +
           locale.toString(now.time(), QLocale::ShortFormat);
}

QString FixedHolidaySortText(const FixedHoliday& h) {
    // Month counts from 0; a value outside 0 to 11 is written as Jan instead of reading past the
    // table. Day 4, Month 6, Year 0 gives "04-Jul-0000".
    const int m = h.Month >= 0 && h.Month < 12 ? h.Month : 0;
    return FormatText(QStringLiteral("%02u-%s-%04u"),
                      {h.Day, QString::fromLatin1(kAbbrev[m]), h.Year});
}

// The first difference decides, from the year down to the second, and its sign is the order.
// "31-Jan-2024" against "01-Feb-2024": the years are equal, the months give 0 - 1 = -1, and the
// days no longer count. An unknown month name ranks as Jan.
int CompareDateTexts(const QString& a, const QString& b) {
    auto month = [](const QString& t) {
        const QString m = t.mid(3, 3);
        for (int i = 0; i < 12; ++i)
            if (m.compare(QLatin1String(kAbbrev[i]), Qt::CaseInsensitive) == 0)
                return i;
        return 0;
    };
    // The seconds start at column 20, so a text with a full time has at least 22 characters.
    const bool timed = a.size() >= 22;
    const int va[6] = {leadingNumber(a, 7),
                       month(a),
                       leadingNumber(a, 0),
                       timed ? leadingNumber(a, 14) : 0,
                       timed ? leadingNumber(a, 17) : 0,
                       timed ? leadingNumber(a, 20) : 0};
    const int vb[6] = {leadingNumber(b, 7),
                       month(b),
                       leadingNumber(b, 0),
                       timed ? leadingNumber(b, 14) : 0,
                       timed ? leadingNumber(b, 17) : 0,
                       timed ? leadingNumber(b, 20) : 0};
    for (int i = 0; i < 6; ++i)
        if (va[i] != vb[i])
            return va[i] - vb[i];
    return 0;
}

int CompareFixedHolidayDates(const FixedHoliday& a, const FixedHoliday& b) {
    return CompareDateTexts(FixedHolidaySortText(a), FixedHolidaySortText(b));
}

QString HexText(quint32 value) {
    // toUpper lifts the prefix too, so its x is put back: 255 goes from "0x000000ff" over
    // "0X000000FF" to "0x000000FF".
    return QStringLiteral("0x%1")
        .arg(value, 8, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

quint32 ReadHexText(const QString& text) {
    QString t = text.trimmed().left(34);
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t = t.mid(2);
    quint64 v = 0;
    for (const QChar c : t) {
        // isDigit also accepts the digits of other scripts; the test against 128 leaves just 0 to
        // 9.
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                          ? c.toLower().unicode() - 'a' + 10
                          : -1;
        if (d < 0)
            break;
        v = (v << 4) | quint64(d);
        // Tested after each digit, so v fits 32 bits before the next shift and cannot overflow its
        // 64. "1FFFFFFFF" passes the limit at its ninth digit and gives 0xFFFFFFFF.
        if (v > 0xFFFFFFFFull)
            return 0xFFFFFFFFu;
    }
    return quint32(v);
}
