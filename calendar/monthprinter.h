#pragma once

#include "calendar/calendarsettings.h"
#include "calendar/printlayout.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

// Printing the shown month, one page per copy, plain or with a picture on top, drawn in
// printer pixels from a layout taken from the printer's resolution.

// The four faces of a printed page, made per job for the printer's resolution.
struct PrintFonts {
    QFont title;   // 48 point bold
    QFont weekday; // 14 point bold
    QFont number;  // 12 point bold
    QFont text;    // 7 point
};

// The face a print uses for `wanted`: the family the screen draws it in (its stand-in,
// see rt::FontMap) or itself when installed, else the face Qt puts in its place; empty
// only when no face at all is installed.
QString PrintFace(const QString& wanted, const QStringList& installed);
// A font of `points` for a device of `dpiY` pixels per inch; none when no face can be
// had.
std::optional<QFont> CreatePrinterFont(int dpiY, const QString& face, int points, bool bold,
                                       bool italic, const QStringList& installed);
// 1 with the four fonts; 0 after message 60058 naming the first that cannot be made.
int CreatePrintFonts(QWidget* owner, int dpiY, const QString& printTitle, PrintFonts& fonts,
                     const QStringList& installed = QFontDatabase::families());

// "May - 2004": the shown month's name and year.
QString PrintTitle(const CalendarSettings& s);
// One page: the picture (picture layout), the title, the weekday header and the days.
void PrintMonthPage(QPainter& p, const PrintLayout& l, QWidget* owner, const CalendarSettings& s,
                    const PrintFonts& fonts);
// The job on a printer already chosen: `copies` identical pages in one document. 1 when
// every step went through, 0 after the step's message.
int PrintMonthCopies(QWidget* owner, const CalendarSettings& s, QPrinter& printer, int copies);
// The print command after the print dialog: the printer dialog, then the job under the
// hour-glass. 1 on success, 0 on Cancel or failure.
int PrintMonth(QWidget* owner, const CalendarSettings& s);
// The printer set-up dialog for the run's printer: 1 when confirmed.
int PrinterSetup(QWidget* owner);
