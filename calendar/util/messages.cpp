/*
 * Looks up texts by number, fills their placeholders and shows them in message boxes. GetString
 * chooses between two tables. The operations that take a text's number fetch it, fill it with
 * FormatText, double its percent signs and hand it to the matching operation for plain texts,
 * which formats once more, sounds if gCalendar.DialogSounds is set and opens the box.
 * ShowErrorText takes its text directly, so GetString can report an unknown number through it
 * without calling itself.
 */
#include "calendar/util/messages.h"

#include "calendar/calendarprogram.h"
#include "runtime/messagebox.h"

#include <QApplication>
#include <QHash>

namespace {

// Counts characters after the placeholders are filled, so a long argument can push the end of a
// text out of the box.
constexpr int kBoxTextLength = 1023;

// Built on the first call and then kept. Placeholders take their arguments by position, so a
// reworded text must keep their order and kind. The filter texts must end in their separator:
// DialogFilter takes the last character for it, and without the closing "|" it would split
// "Calendar Events|*.clx" at the "x".
const QHash<int, QString>& stringTable() {
    static const QHash<int, QString> table = {
        {1000, QStringLiteral("Kalvenor")},
        {1001, QStringLiteral("%s - %u")},
        {1002, QStringLiteral("Kalvenor")},
        {1013, QStringLiteral("Kalvenor - %s")},
        {1019, QStringLiteral("Version 4.1")},
        {1020, QStringLiteral("Monthly Calendar Utility for Windows")},
        {1021, QStringLiteral("Part of the Lodvane hotel system.")},
        {1030, QStringLiteral("Import Calendar Events")},
        {1031, QStringLiteral("Calendar Events|*.clx|All Files|*.*|")},
        {1032, QStringLiteral("Export Calender Events")},
        {1033, QStringLiteral("Calendar Events|*.clx|All Files|*.*|")},
        {1034, QStringLiteral("clx")},
        {1035, QStringLiteral("clx")},
        {1039, QStringLiteral("Select a Picture for the Calendar")},
        {1040, QStringLiteral("Bitmap Images|*.bmp|All Files|*.*|")},
        {1121, QStringLiteral("Print")},
        {1133, QStringLiteral("Options")},
        {1222, QStringLiteral("Edit Holidays")},
        {1242, QStringLiteral("World Clocks")},
        {1320, QStringLiteral("Go To Month")},
        {1322, QStringLiteral("Previous Month")},
        {1323, QStringLiteral("Next Month")},
        {1327, QStringLiteral("Next Year")},
        {1328, QStringLiteral("Previous Year")},
        {1344, QStringLiteral("This Month")},
        {1359, QStringLiteral("Sun Clock")},
        {1399, QStringLiteral("Topmost")},
        {1901, QStringLiteral("Help")},
        {1999, QStringLiteral("About")},
        {3000, QStringLiteral("Remove Fixed Holiday")},
        {3001, QStringLiteral("Date:\t%s\rEvent:\t%s\r\rThere is no UNDO available for the Remove "
                              "command. Are you sure you want to delete this holiday event?")},
        {3002, QStringLiteral("Fixed Holiday Error")},
        {3003, QStringLiteral("\rHoliday Name Missing!\r\rPlease specify a Name for this holiday")},
        {3004, QStringLiteral("\rInvalid Year!\r\rPlease specify a Year between %d and %d.")},
        {3005, QStringLiteral("\rInvalid Date!\r\rPlease specify a Date between %d and %d.")},
        {3006, QStringLiteral("Create a New Fixed Holiday")},
        {3007, QStringLiteral("Modify an Existing Fixed Holiday")},
        {4000, QStringLiteral("Remove Floating Holiday")},
        {4001, QStringLiteral("\rEvent:\t%s\r\rThere is no UNDO available for the Remove command. "
                              "Are you sure you want to delete this holiday event?")},
        {4002, QStringLiteral("Floating Holiday Error")},
        {4003, QStringLiteral("\rHoliday Name Missing!\r\rPlease specify a Name for this holiday")},
        {4004, QStringLiteral("Create a New Floating Holiday")},
        {4005, QStringLiteral("Modify an Existing Floating Holiday")},
        {5000, QStringLiteral("Remove Monthly Event")},
        {5001, QStringLiteral("\rEvent:\t%s\r\rThere is no UNDO available for the Remove command. "
                              "Are you sure you want to delete this monthly event?")},
        {5002, QStringLiteral("Monthly Event Error")},
        {5003, QStringLiteral("\rEvent Name Missing!\r\rPlease specify a Name for this event")},
        {5004, QStringLiteral("Create a New Monthly Event")},
        {5005, QStringLiteral("Modify an Existing Monthly Event")},
        {5006, QStringLiteral("Import Kalvenor Events")},
        {5007, QStringLiteral("\rImporting new Kalvenor events will overwrite\rany existing event "
                              "definitions currently in use.\r\rAre you sure you want to import "
                              "new events?")},
        {5008, QStringLiteral("File: %s\r\rThe Kalvenor event definitions file you have specified "
                              "may be corrupt. The application file data signature is missing "
                              "or incorrect.\r\rEvent definition imports have been canceled.")},
        {5010, QStringLiteral("World Clock Error")},
        {5011,
         QStringLiteral("\rLocation Name Missing!\r\r\rPlease specify a city name or location "
                        "for this clock.")},
        {5012, QStringLiteral("\rInvalid Hour Offset!\r\r\rPlease specify an offset between 0-12 "
                              "hours\rfor this clock.")},
        {5013, QStringLiteral("\rInvalid Minute Offset!\r\r\rPlease specify an offset between 0-59 "
                              "minutes\rfor this clock.")},
        {6000,
         QStringLiteral("\rImage File Missing\r\rPlease specify a picture for this calendar.")},
        {6008, QStringLiteral("\r\rThe Toolbar ribbon style you have selected will be\rused the "
                              "next time you start Kalvenor.")},
    };
    return table;
}

// The built-in message table: the numbers this program shows; other slots are empty.
const QHash<int, QString>& messageTable() {
    // A number from 60000 to 60132 without an entry gives an empty text and no error box, since
    // GetString returns the lookup as it is. The blank of 60132 is not empty, so it counts as a
    // text.
    static const QHash<int, QString> table = {
        {60000, QStringLiteral("Ready ...")},
        {60001, QStringLiteral("(CreateFontIndirect): Cannot create %s %d pt. font\r\rCode %d")},
        {60002, QStringLiteral("\rError detected loading application accelerator keys\r\rCode %d")},
        {60003, QStringLiteral("\rError detected creating %s window class\r\rCode %d")},
        {60004, QStringLiteral("\rError detected opening the %s window\r\rCode %d")},
        {60005, QStringLiteral("\rError detected creating child window (ID:%d)\r\rCode %d")},
        {60006,
         QStringLiteral("\rError detected scheduling a Windows background timer\r\rCode %d")},
        {60008, QStringLiteral("\rCannot allocate memory for %s\r\rSize: %d bytes requested")},
        {60009,
         QStringLiteral("%s(GetDC): Error detected reading screen device context\r\rCode %d")},
        {60010, QStringLiteral("%s(LoadBitmap): Error detected loading specified picture "
                               "(ID:%u)\r\rCode %d")},
        {60011, QStringLiteral("%s(CreateCompatibleDC): Error detected creating compatible device "
                               "context\r\rCode %d")},
        {60012, QStringLiteral("%s(SelectObject): Error detected selecting picture resource "
                               "(ID:%u)\r\rCode %d")},
        {60013, QStringLiteral("%s(GetObject): Error detected loading bitmap object data "
                               "(ID:%u)\r\rCode %d")},
        {60021, QStringLiteral("File: %s\r\rFile not found.")},
        {60027, QStringLiteral("File: %s\r\rError detected opening this disk file\r\rCode %d")},
        {60033,
         QStringLiteral("File: %s\r\rError detected reading data from this disk file\r\rCode "
                        "%d")},
        {60058, QStringLiteral("File: %s\r\rError detected creating %s fonts for printing\r\rCode "
                               "%d")},
        {60059, QStringLiteral("File: %s\r\rError detected starting the printer job\r\rCode %d")},
        {60060,
         QStringLiteral("File: %s\r\rError detected opening page %d for printing\r\rCode %d")},
        {60061,
         QStringLiteral("File: %s\r\rError detected closing page %d after printing\r\rCode %d")},
        {60062, QStringLiteral("File: %s\r\rError detected closing the printer job\r\rCode %d")},
        {60094, QStringLiteral("File: %s\r\rError detected writing %s data to disk\rCode %d")},
        {60101, QStringLiteral("Module: %s\r\rError detected loading this DLL library "
                               "Module\rCode %d")},
        {60104, QStringLiteral("Help Topic ID: %u\r\rTopic not found in help file.\rCode: %d")},
        {60132, QStringLiteral(" ")},
    };
    return table;
}

// Comes last, at the call of the box, because ShowErrorText still puts "\r" of its own into the
// text.
QString shown(const QString& text) {
    QString t = text.left(kBoxTextLength);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString argText(const QVariant& v) {
    return v.toString();
}

} // namespace

QString GetString(int id) {
    // This range is tested first, so an entry with such a number in stringTable would not be
    // found.
    if (id >= 60000 && id <= 60132)
        return messageTable().value(id);
    const auto it = stringTable().constFind(id);
    if (it != stringTable().constEnd())
        return *it;
    // The caller gets the empty text once this box is closed and has to test for it. For number 7
    // the box reads "(ID:7)" and "Code 0".
    ShowErrorText(QStringLiteral("GetString(LoadString): Cannot load string resource "
                                 "(ID:%u)\r\rCode %d"),
                  {id, 0});
    return {};
}

// Copies plain characters and puts the next argument in place of each known placeholder:
// "%02u-%s-%04u" with 4, "Jul" and 0 gives "04-Jul-0000". Surplus arguments are ignored.
QString FormatText(const QString& format, const QVariantList& args) {
    QString out;
    out.reserve(format.size() + 32);
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A percent sign at the very end has no conversion behind it and is copied like any other
        // character.
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        if (format[j] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            // i is left on the last character used, and the loop's own step moves on behind it.
            i = j;
            continue;
        }
        // Only looked at, not skipped: the loop below reads the 0 as a first digit, which leaves
        // the width unchanged. "%04u" thus gives zero padding and width 4.
        const bool zeroPad = format[j] == QLatin1Char('0');
        int width = 0;
        while (j < format.size() && format[j].isDigit())
            width = width * 10 + format[j++].digitValue();
        // The l of %ld and %lu can be passed over, as numbers are taken in 64 bits anyway.
        while (j < format.size() && format[j] == QLatin1Char('l'))
            ++j;
        // The format ended inside a placeholder, as in "%05": the rest is copied from its percent
        // sign on.
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar conv = format[j];
        if (conv != QLatin1Char('s') && conv != QLatin1Char('d') && conv != QLatin1Char('u') &&
            conv != QLatin1Char('X')) {
            // An unknown conversion stays as text and uses up no argument, so the next placeholder
            // still gets the one meant for it.
            out += format.mid(i, j - i + 1);
            i = j;
            continue;
        }
        // With too few arguments the list is not read past its end: %s then gives nothing and the
        // numeric forms give 0.
        const QVariant arg = next < args.size() ? args[next] : QVariant();
        ++next;
        QString piece;
        if (conv == QLatin1Char('s'))
            piece = argText(arg);
        else if (conv == QLatin1Char('X'))
            piece = QString::number(arg.toULongLong(), 16).toUpper();
        else if (conv == QLatin1Char('u'))
            piece = QString::number(arg.toULongLong());
        else
            piece = QString::number(arg.toLongLong());
        // The width is a minimum: 7 under "%05d" becomes "00007", while a longer piece is not cut.
        if (piece.size() < width)
            piece = QString(width - piece.size(), zeroPad ? QLatin1Char('0') : QLatin1Char(' ')) +
                    piece;
        out += piece;
        i = j;
    }
    return out;
}

int MessageSound() {
    // Silent without an application object and on the offscreen platform.
    if (qApp && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QApplication::beep();
    return 0;
}

int ShowErrorText(const QString& format, const QVariantList& args) {
    QString text = FormatText(format, args).left(kBoxTextLength);
    const qsizetype at = text.indexOf(QStringLiteral("): "));
    if (at >= 0) {
        // Sets the routine's name apart: the colon and the blank become two line breaks, so
        // "UserHelp(item): Invalid" shows the name, an empty line and the message. One character
        // replaces one, so the length stays within the cut made above.
        text[at + 1] = QLatin1Char('\r');
        text[at + 2] = QLatin1Char('\r');
    }
    if (gCalendar.DialogSounds)
        MessageSound();
    rt::MessageBox(QStringLiteral("Error"), shown(text), rt::StopSign);
    return 0;
}

int ShowErrorById(int id, const QVariantList& args) {
    const QString format = GetString(id);
    // An empty slot of the message table ends here without any box; for an unknown number outside
    // that range GetString has already shown one.
    if (format.isEmpty())
        return 0;
    // ShowErrorText formats a second time. A path "50%s.clx" is filled in here, becomes
    // "50%%s.clx" and comes out as typed; left single, its %s would count as a placeholder without
    // an argument and vanish.
    QString text = FormatText(format, args);
    // Already filled: shown as it stands, percent signs and all.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return ShowErrorText(text);
}

// The format is filled even when no arguments come along, so a caller with a finished text has to
// double its percent signs first, as ShowStringMessage does. The title is not formatted, just cut
// to 255 characters.
int ShowMessageText(QWidget*, const QString& title, const QString& format,
                    const QVariantList& args) {
    const QString text = FormatText(format, args);
    if (gCalendar.DialogSounds)
        MessageSound();
    rt::MessageBox(title.left(255), shown(text), rt::Exclamation);
    return 0;
}

int ShowStringMessage(QWidget* owner, int titleId, int textId, const QVariantList& args) {
    const QString title = GetString(titleId);
    const QString format = GetString(textId);
    // Both texts are fetched before this test, so two unknown numbers bring up two error boxes.
    // The message itself appears only when title and text are both there.
    if (title.isEmpty() || format.isEmpty())
        return 0;
    QString text = FormatText(format, args);
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return ShowMessageText(owner, title, text);
}

int AskQuestionText(QWidget*, int defaultYes, const QString& title, const QString& format,
                    const QVariantList& args) {
    const QString text = FormatText(format, args);
    if (gCalendar.DialogSounds)
        MessageSound();
    // The box numbers its buttons from 1: defaultYes picks 1 for Yes or 2 for No as the default. A
    // result other than 1 counts as No.
    return rt::MessageBox(title.left(255), shown(text), rt::Question, rt::YesNo,
                          defaultYes ? 1 : 2) == 1
               ? 1
               : 0;
}

int AskStringQuestion(QWidget* owner, int defaultYes, int titleId, int textId,
                      const QVariantList& args) {
    const QString title = GetString(titleId);
    const QString format = GetString(textId);
    // A missing title or text gives the same 0 as No, so a question that was not shown is not
    // taken for a Yes.
    if (title.isEmpty() || format.isEmpty())
        return 0;
    QString text = FormatText(format, args);
    // AskQuestionText's second formatting turns each pair back into one sign, so a percent sign in
    // an argument survives.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return AskQuestionText(owner, defaultYes, title, text);
}

// With confirm at 0 the exit is granted without a box, and nothing here sets it again.
int ConfirmExit(QWidget*, int& confirm) {
    if (!confirm)
        return 1;
    const QString a = GetString(1000);
    const QString b = GetString(1002);
    // Starts ticked, since a cleared confirm has already returned above. The box reports the final
    // state through the pointer.
    bool checked = confirm != 0;
    const int answer = rt::MessageBox(
        FormatText(QStringLiteral(" Exit %s"), {b}),
        shown(FormatText(
            QStringLiteral(
                "You are about to exit %s.\rAre you sure you want to quit %s at this time?"),
            {b, a})),
        rt::Question, rt::YesNo, 1, FormatText(QStringLiteral("&Always Confirm %s Exits"), {a}),
        &checked);
    // On No the check box is disregarded: confirm keeps its value even if the tick was removed.
    if (answer != 1)
        return 0;
    // Yes with the tick removed stores 0, and the next exit goes through without a question.
    confirm = checked ? 1 : 0;
    return 1;
}
