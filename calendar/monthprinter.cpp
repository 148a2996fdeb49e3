/*
 * Prints the shown month on a printer or into a PDF file. PrintMonth runs the print dialog and
 * hands the choice to PrintMonthCopies, which computes the layout, creates the fonts and picks the
 * target; PaintCopies then draws the same page once per copy. Day positions and texts come from
 * MonthPage, so paper and screen agree, while the sizes come from PrintLayout. Success is 1
 * throughout, and a failed step stops the job, except for the picture.
 */
#include "calendar/monthprinter.h"

#include "calendar/monthpage.h"
#include "calendar/picturefile.h"
#include "calendar/util/datemath.h"
#include "calendar/util/filehelpers.h"
#include "calendar/util/messages.h"
#include "runtime/databasefiles.h"
#include "runtime/ui/fonts.h"
#include "runtime/ui/printersettings.h"
#include "runtime/wholefile.h"

#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kDocumentNameLength = 511;

// Compares without regard to case but returns the installed spelling; an empty result means not
// found.
QString installedName(const QString& face, const QStringList& installed) {
    for (const QString& f : installed)
        if (f.compare(face, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

// The cell a day's number sits in: 15 printer pixels in from the cell's top, right and
// bottom edges.
QRect NumberBox(const QRect& cell) {
    return QRect(QPoint(cell.left(), cell.top() + 15),
                 QPoint(cell.right() - 15, cell.bottom() - 15));
}

void DrawPrintedDayTexts(QPainter& p, const QRect& cell, const QStringList& texts) {
    if (texts.isEmpty())
        return;
    const QString joined = texts.join(QLatin1Char('\n'));
    const QRect measure(QPoint(cell.left() + 10, cell.top()), cell.bottomRight());
    const int h = std::min(p.fontMetrics().boundingRect(measure, Qt::TextWordWrap, joined).height(),
                           cell.height());
    p.save();
    p.setClipRect(cell);
    // The page is printed in opaque mode, so without this the text would lay white blocks over the
    // number and moon already drawn in the cell.
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(QRect(cell.left() + 10, cell.bottom() + 1 - h - 10, measure.width(), h),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, joined);
    p.restore();
}

void DrawDayGrid(QPainter& p, const PrintLayout& l, const CalendarSettings& s,
                 const PrintFonts& fonts) {
    p.save();
    // A pen of width 0 is one device pixel wide at any resolution.
    p.setPen(QPen(Qt::black, 0));
    // White fills the cells and also the open moon circles, which drawMoonDot paints with the
    // current brush.
    p.setBrush(Qt::white);
    const MonthPage page(s);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const int d = page.dayAt(r, c);
            if (!page.inMonth(d))
                continue; // no border either
            const QRect cell = l.cell(r, c);
            p.drawRect(cell);
            p.setFont(fonts.number);
            p.save();
            const QRect numberBox = NumberBox(cell);
            p.setClipRect(numberBox);
            p.setBackgroundMode(Qt::OpaqueMode);
            p.drawText(numberBox, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                       QString::number(d));
            p.restore();
            const int age = MoonAge(d, s.ShownMonth + 1, s.ShownYear);
            if (age == 0 || age == 15)
                MonthPage::drawMoonDot(p, cell.topLeft() + QPoint(30, 30), age == 15, true);
            p.setFont(fonts.text);
            DrawPrintedDayTexts(p, cell, page.dayTexts(d));
        }
    p.restore();
}

} // namespace

// Tries ever looser matches: the screen's family, the wanted name, the family Qt resolves it to,
// its substitutes, and at last the first installed face. The result is therefore empty just when
// the list is empty or its first name is.
QString PrintFace(const QString& wanted, const QStringList& installed) {
    if (installed.isEmpty())
        return {};
    // The family the screen draws `wanted` in, when the printer has it too.
    for (const QString& face : {rt::fontFamily(wanted), wanted})
        if (QString f = installedName(face, installed); !f.isEmpty())
            return f;
    if (QString f = installedName(QFontInfo(QFont(wanted)).family(), installed); !f.isEmpty())
        return f;
    for (const QString& sub : QFont::substitutes(wanted))
        if (QString f = installedName(sub, installed); !f.isEmpty())
            return f;
    return installed.first();
}

std::optional<QFont> CreatePrinterFont(int dpiY, const QString& face, int points, bool bold,
                                       bool italic, const QStringList& installed) {
    const QString family = PrintFace(face, installed);
    if (family.isEmpty())
        return std::nullopt;
    QFont f(family);
    // Sized in pixels from the given dpi, as 72 points make an inch: 48 points at 600 dpi give 400
    // pixels, and 7 points give 58. The lower bound of 1 is there because Qt rejects a pixel size
    // of 0.
    f.setPixelSize(std::max(1, int(std::lround(points * dpiY / 72.0))));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

int CreatePrintFonts(QWidget* owner, int dpiY, const QString& printTitle, PrintFonts& fonts,
                     const QStringList& installed) {
    struct Want {
        QFont PrintFonts::*font;
        int points;
        bool bold;
        const char* description;
    };
    static const Want wants[] = {
        {&PrintFonts::title, 48, true, "Arial 48pt Bold"},
        {&PrintFonts::weekday, 14, true, "Arial 14pt Bold"},
        {&PrintFonts::number, 12, true, "Arial 12pt Bold"},
        {&PrintFonts::text, 7, false, "Arial 7pt"},
    };
    // Stops at the first font that cannot be made and names it in the message. Fonts set before
    // that stay set, so the caller must go by the result and not by the contents of fonts.
    for (const Want& w : wants) {
        const std::optional<QFont> f =
            CreatePrinterFont(dpiY, QStringLiteral("Arial"), w.points, w.bold, false, installed);
        if (!f)
            return ShowStringMessage(owner, 1000, 60058,
                                     {printTitle, QString::fromLatin1(w.description), 0});
        fonts.*(w.font) = *f;
    }
    return 1;
}

QString PrintTitle(const CalendarSettings& s) {
    // Keeps the name index valid for a month outside 0 to 11; 12 would print the last month's
    // name.
    const int m = std::clamp(s.ShownMonth, 0, 11);
    return FormatText(QStringLiteral("%s - %u"), {s.MonthNames[size_t(m)], s.ShownYear});
}

void PrintMonthPage(QPainter& p, const PrintLayout& l, QWidget* owner, const CalendarSettings& s,
                    const PrintFonts& fonts) {
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::white);
    p.setPen(Qt::black);
    // Drawn first, so that the title, header and cells lie on top wherever they meet the picture.
    if (s.Print == 1)
        DrawBitmapFile(owner, p, s.Image, l.picture); // the page goes on without it

    p.setFont(fonts.title);
    p.drawText(l.title, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, PrintTitle(s));

    p.setFont(fonts.weekday);
    const MonthPage page(s);
    // The layout gives the box of the first column; each step moves it right by one column width.
    QRect box = l.header;
    for (int c = 0; c < 7; ++c) {
        p.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, page.headerName(c));
        box.translate(l.CW, 0);
    }
    DrawDayGrid(p, l, s, fonts);
}

namespace {

// The copies drawn on `device`, a printer or a PDF file, with the printer job's messages.
int PaintCopies(QWidget* owner, const CalendarSettings& s, QPagedPaintDevice& device,
                const PrintLayout& l, PrintFonts& fonts, const QString& title, int copies) {
    QPainter p;
    if (!p.begin(&device))
        return ShowStringMessage(owner, 1000, 60059, {title, 0});
    int ok = 1;
    for (int copy = 0; copy < copies; ++copy) {
        // begin() already supplies the first page, so three copies ask for two new ones.
        if (copy > 0 && !device.newPage()) {
            ShowStringMessage(owner, 1000, 60060, {title, 1, 0});
            ok = 0;
            break; // the document is still ended
        }
        PrintMonthPage(p, l, owner, s, fonts);
    }
    if (!p.end()) {
        ShowStringMessage(owner, 1000, 60062, {title, 0});
        ok = 0;
    }
    return ok;
}

} // namespace

int PrintMonthCopies(QWidget* owner, const CalendarSettings& s, QPrinter& printer, int copies) {
    const QString title = PrintTitle(s);
    // The layout is measured on the printer even when a PDF is written, so the PDF writer below
    // must take over the same page layout and resolution or the page would not fit.
    const PrintLayout l =
        ComputePrintLayout(printer.width(), printer.height(), printer.logicalDpiX(),
                           printer.logicalDpiY(), s.Print == 1);
    PrintFonts fonts;
    if (!CreatePrintFonts(owner, l.DY, title, fonts))
        return 0;
    // Checked right before the file is written, whatever the print dialog was told.
    const QString file = printer.outputFileName();
    if (rt::RefuseOpenDatabaseFile(title, file))
        return 0;
    if (file.isEmpty())
        return PaintCopies(owner, s, printer, l, fonts, title, copies);
    // A PDF file is written whole or not at all, and a failed write says why.
    rt::WholeFile out(file);
    // The writer lives inside the block, so it is gone before commit() finishes the file. When
    // painting fails, PaintCopies has already shown its message, so the file is cancelled without
    // a second one. The message at the end is for a file that could not be opened or committed.
    int ok = 0;
    if (out.open()) {
        QPdfWriter pdf(&out.device());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        ok = PaintCopies(owner, s, pdf, l, fonts, title, copies);
        if (!ok) {
            out.cancel();
            return 0;
        }
    }
    if (ok && out.commit())
        return 1;
    ShowMessageText(owner, GetString(1000),
                    QStringLiteral("File: %s\r\rThe month could not be printed.\r\r%s"),
                    {file, out.errorString()});
    return 0;
}

int PrintMonth(QWidget* owner, const CalendarSettings& s) {
    const QString docName = FormatText(GetString(1013), {PrintTitle(s)}).left(kDocumentNameLength);
    rt::PrintChoice choice;
    if (rt::PrinterSettings::printDialog(owner, docName, choice) != 1 || !choice.printer)
        return 0;
    // repaint() redraws the owner at once, before the printing keeps the event loop from doing so.
    if (owner)
        owner->repaint();
    SetWaitCursor(true);
    const int ok = PrintMonthCopies(owner, s, *choice.printer, choice.copies);
    SetWaitCursor(false);
    return ok;
}

// Reduces the dialog's result to 1 or 0; anything other than 1 counts as not done.
int PrinterSetup(QWidget* owner) {
    return rt::PrinterSettings::setup(owner) == 1 ? 1 : 0;
}
