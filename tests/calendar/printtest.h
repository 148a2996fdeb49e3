#pragma once

#include "calendartest.h"
#include "runtime/ui/printersettings.h"
#include "runtime/ui/system.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QtEndian>

// A 24-bit .bmp of w x h pixels, its left half `left` and its right half `right`, with the
// 40-byte info header or the old 12-byte core header (16-bit width and height).
inline QByteArray BmpFile(int w, int h, QRgb left, QRgb right, bool coreHeader) {
    const int header = coreHeader ? 12 : 40;
    const int stride = (w * 3 + 3) / 4 * 4;
    const int offset = 14 + header;
    QByteArray b;
    auto u16 = [&b](int v) {
        b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    };
    auto u32 = [&](qint64 v) {
        u16(int(v & 0xffff));
        u16(int((v >> 16) & 0xffff));
    };
    b.append("BM");
    u32(offset + qint64(stride) * h);
    u32(0);
    u32(offset);
    u32(header);
    if (coreHeader) {
        u16(w);
        u16(h);
        u16(1);
        u16(24);
    } else {
        u32(w);
        u32(h);
        u16(1);
        u16(24);
        for (int i = 0; i < 6; ++i)
            u32(0);
    }
    for (int y = 0; y < h; ++y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = x < w / 2 ? left : right;
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
        b.append(row);
    }
    return b;
}

// One word of a printed page as pdftotext places it, in PDF points.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

inline QList<PdfWord> PdfWords(const QString& file, int page) {
    QProcess p;
    p.start("pdftotext",
            {"-bbox", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The page rendered at `dpi` pixels per inch.
inline QImage PdfPageImage(const QString& file, int page, int dpi, const QString& outStem) {
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", file, outStem});
    p.waitForFinished(30000);
    return QImage(outStem + ".png");
}

// Calendar printing without a printer: the print dialog's answer is scripted and the job
// goes to the PDF file in the data folder; the desktop and programs started are recorded.
class CalendarPrintTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        rt::PrinterSettings::setPrintDialogAnswerer([this](rt::PrintDialogRequest& r) {
            dialogs << r.documentName;
            r.printerName.clear(); // never paper from a test
            r.copies = copies;
            return printAnswer;
        });
        rt::setDesktopOpener([this](const QUrl& u) {
            opened << u.toLocalFile();
            return true;
        });
        rt::setProgramLauncher([this](const QString& program, const QStringList& args) {
            started << QStringList{program} + args;
            return programsStart;
        });
        PutDefaultHolidays(*settings, gCalendar.ScreenRect, QString());
        settings->ShownYear = 2004;
        settings->ShownMonth = 4;
    }
    void TearDown() override {
        rt::PrinterSettings::setPrintDialogAnswerer(nullptr);
        rt::setDesktopOpener(nullptr);
        rt::setProgramLauncher(nullptr);
        CalendarTest::TearDown();
    }
    QString pdfOf(const QString& title) const {
        return dataPath(QStringLiteral("Kalvenor - %1.pdf").arg(title));
    }

    bool printAnswer = true;
    bool programsStart = true; // false: every program fails to start
    int copies = 1;
    QStringList dialogs;
    QStringList opened;
    QList<QStringList> started;
};
