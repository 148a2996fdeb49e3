/*
 * Prints months to PDF and checks the pages by reading them back, as words with their places or as
 * an image of the page. PrintMonth takes everything from the settings, asks through the printer
 * dialog, draws one page for each copy and returns 1 or 0. The tests cover day placement, copies,
 * pictures that can and cannot be read, failed writes and fonts. The last one draws a page
 * straight onto an image, without a printer. Places are worked out in printer pixels at 600 per
 * inch and compared with PDF points of 72 per inch.
 */
#include "calendar/monthprinter.h"
#include "printtest.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/support/childlines.h"
#include "tests/support/filesizelimit.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QPainter>
#include <iostream>
#include <optional>

namespace {

// Name of the environment variable that turns the child test on; in an ordinary run it is unset
// and that test skips itself.
const char* const kChild = "LODVANE_CALENDAR_PRINT_CHILD";
// Marks the lines meant for the parent among the other output of the test program.
const QString kChildSaid = QStringLiteral("calendar: ");

// PDF points of printer pixels at 600 per inch.
constexpr double kPoint = 72.0 / 600.0;

// Where a day's number sits on the plain page: the row and column of its cell.
struct Cell {
    int row, col;
};

// Turns a word's place in points back into printer pixels and then into a cell. The grid starts at
// 150, 950 with cells of 685 x 891. A word whose right edge is at 90 points and top at 120 lies at
// 750, 1000, so (750 - 150) / 685 gives column 0 and (1000 - 950) / 891 gives row 0. Words above
// the grid, such as the title and its year, have no cell.
std::optional<Cell> CellOfWord(const PdfWord& w) {
    const int CW = 685, RH = 891, G = 950, MX = 150;
    const double right = w.xMax / kPoint, top = w.yMin / kPoint;
    if (top < G)
        return std::nullopt;
    return Cell{int((top - G) / RH), int((right - MX) / CW)};
}

// Colours as a PDF viewer gives them back from a compressed picture.
bool Near(const QColor& a, const QColor& b) {
    // Each channel may be off by up to 11, since compression does not give colours back exactly.
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

// The first word inside the grid that is exactly this number wins. A holiday text with a bare
// number in it could therefore be taken for a day.
std::optional<Cell> CellOfDay(const QList<PdfWord>& words, int day) {
    for (const PdfWord& w : words)
        if (w.text == QString::number(day))
            if (const auto c = CellOfWord(w))
                return c;
    return std::nullopt;
}

} // namespace

// The cells of the 1st and of the last day are given as row and column from 0, which fixes both
// the starting weekday and the number of rows used.
struct MonthCase {
    const char* name;
    int year;
    int month; // 0..11
    bool mondayWeeks;
    const char* title;
    const char* header; // the weekday names left to right
    QStringList texts;
    Cell first;
    int days;
    Cell last;
};

class PrintedMonths : public CalendarPrintTest, public ::testing::WithParamInterface<MonthCase> {};

// Prints one month and checks it twice: as running text for the title, the order of the weekday
// names and the holidays, and as placed words for the cells of the first and last day.
TEST_P(PrintedMonths, TitleWeekdaysDaysAndTheirTextsInTheirCells) {
    const MonthCase& c = GetParam();
    settings->ShownYear = c.year;
    settings->ShownMonth = c.month;
    settings->EuroWeek = c.mondayWeeks ? 1 : 0;
    ASSERT_EQ(PrintMonth(nullptr, *settings), 1) << messages.log().join("\n").toStdString();
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Kalvenor - %1").arg(c.title)});
    const QString pdf = pdfOf(c.title);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(c.header))) << text.toStdString();
    for (const QString& t : c.texts)
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();

    const QList<PdfWord> words = PdfWords(pdf, 1);
    // Goes to 31 in each month, so days that do not exist must be missing: in February 2004 the 29
    // is found and the 30 is not.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(CellOfDay(words, d).has_value(), d <= c.days) << "day " << d;
    const auto first = CellOfDay(words, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->row, c.first.row);
    EXPECT_EQ(first->col, c.first.col);
    const auto last = CellOfDay(words, c.days);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->row, c.last.row);
    EXPECT_EQ(last->col, c.last.col);
}

// The last cell follows from the first. May 2004 starts in column 6, so the 31st is cell 6 + 30 =
// 36, which is row 5, column 1; with weeks from Monday it is 5 + 30 = 35, row 5, column 0.
// February 2015 starts in column 0 and ends at cell 27, row 3, column 6, so it fills just four
// rows.
INSTANTIATE_TEST_SUITE_P(Calendar, PrintedMonths,
                         ::testing::Values(MonthCase{"may2004FromSunday",
                                                     2004,
                                                     4,
                                                     false,
                                                     "May - 2004",
                                                     R"(Sun\s+Mon\s+Tue\s+Wed\s+Thu\s+Fri\s+Sat)",
                                                     {"Mother's Day", "Memorial Day"},
                                                     {0, 6},
                                                     31,
                                                     {5, 1}},
                                           MonthCase{"may2004FromMonday",
                                                     2004,
                                                     4,
                                                     true,
                                                     "May - 2004",
                                                     R"(Mon\s+Tue\s+Wed\s+Thu\s+Fri\s+Sat\s+Sun)",
                                                     {"Mother's Day", "Memorial Day"},
                                                     {0, 5},
                                                     31,
                                                     {5, 0}},
                                           MonthCase{"april2004Easter",
                                                     2004,
                                                     3,
                                                     false,
                                                     "April - 2004",
                                                     R"(Sun\s+Mon\s+Tue\s+Wed\s+Thu\s+Fri\s+Sat)",
                                                     {"Easter", "Tax Day"},
                                                     {0, 4},
                                                     30,
                                                     {4, 5}},
                                           MonthCase{"firstOnSundayFromMonday",
                                                     2004,
                                                     1,
                                                     true,
                                                     "February - 2004",
                                                     R"(Mon\s+Tue\s+Wed\s+Thu\s+Fri\s+Sat\s+Sun)",
                                                     {"Leap Year"},
                                                     {0, 6},
                                                     29,
                                                     {4, 6}},
                                           MonthCase{"fourRowFebruary",
                                                     2015,
                                                     1,
                                                     false,
                                                     "February - 2015",
                                                     R"(Sun\s+Mon\s+Tue\s+Wed\s+Thu\s+Fri\s+Sat)",
                                                     {"Valentine's Day"},
                                                     {0, 0},
                                                     28,
                                                     {3, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies are drawn as pages of a single document after one printer dialog. The words are compared
// by text and left edge, so a drawing state carried over from one page to the next would show.
TEST_F(CalendarPrintTest, ThreeCopiesAreThreeIdenticalPagesInOneDocument) {
    copies = 3;
    ASSERT_EQ(PrintMonth(nullptr, *settings), 1);
    EXPECT_EQ(dialogs.size(), 1);
    const QString pdf = pdfOf("May - 2004");
    const QString all = pdfText(pdf);
    // The extracted text ends each page with a form feed, so their number is the number of pages.
    EXPECT_EQ(all.count(QChar('\f')), 3) << all.toStdString();
    const QList<PdfWord> first = PdfWords(pdf, 1);
    ASSERT_FALSE(first.isEmpty());
    for (int page = 2; page <= 3; ++page) {
        EXPECT_EQ(pdfText(pdf, page), pdfText(pdf, 1)) << "page " << page;
        const QList<PdfWord> words = PdfWords(pdf, page);
        // The loop below indexes both lists together, so the sizes must agree first.
        ASSERT_EQ(words.size(), first.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].text, first[i].text);
            EXPECT_DOUBLE_EQ(words[i].xMin, first[i].xMin) << "the header starts at the margin";
        }
    }
}

// A PDF file that cannot be written whole (it would pass the largest file allowed) says
// why in the system's words, and the file that stood there is left as it was.
TEST_F(CalendarPrintTest, AFileThatCannotBeWrittenSaysWhyAndKeepsTheOldOne) {
    const QString pdf = pdfOf("May - 2004");
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the month printed before");
    old.close();
    messages.expect("Kalvenor");
    {
        // The limit lives only in this block, around the print; the checks after it run without
        // it.
        const FileSizeLimit limit(64);
        EXPECT_EQ(PrintMonth(nullptr, *settings), 0);
    }
    ASSERT_EQ(messages.shown().size(), 1u);
    // The last line is the system's own text for the error, after the file's name and the general
    // sentence.
    EXPECT_EQ(messages.shown()[0].text,
              "File: " + pdf + "\n\nThe month could not be printed.\n\nFile too large");
    // The old content must still be there in full, so a failed print may neither empty nor replace
    // the file.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the month printed before");
}

// The calendar's start keeps the system's signal from ending it at a write past the largest
// file allowed (`ulimit -f`). The print runs in a process of its own, this test program run
// as CalendarPrintTest.PastTheLargestFileChild, which lowers its limit after the start and
// prints copies enough to be larger than the file's buffer: their writes fail as the pages
// are drawn.
TEST_F(CalendarPrintTest, APrintPastTheLargestFileSaysWhyAndTheProgramGoesOn) {
    ChildTest child(kChildSaid);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set in the copy of the environment given to the child, so this process and its other tests
    // are not affected.
    env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    ASSERT_TRUE(child.start(QStringLiteral("CalendarPrintTest.PastTheLargestFileChild"), env));
    const QString told = child.next();
    EXPECT_TRUE(told.startsWith("Kalvenor: File: ")) << child.log().toStdString();
    // The child puts each message on one line, so the blank lines of the box have become single
    // spaces here.
    EXPECT_TRUE(told.endsWith("The month could not be printed. File too large"))
        << child.log().toStdString();
    // This line is printed after the failed print, so reading it shows that the process was not
    // ended by the signal.
    EXPECT_EQ(child.next(), "still running") << child.log().toStdString();
}

// The child's half of the test above. It does its work only with the variable set, and reports
// through standard output, where the parent reads its lines.
TEST_F(CalendarPrintTest, PastTheLargestFileChild) {
    if (qEnvironmentVariableIsEmpty(kChild))
        GTEST_SKIP() << "run by APrintPastTheLargestFileSaysWhyAndTheProgramGoesOn";
    copies = 40;
    messages.allow(QString());
    // Lowered here, after the fixture has started the calendar, because the handling of the signal
    // at the start is what is being tried. Nothing raises it again; the process ends with the
    // test.
    ASSERT_TRUE(LowerFileSizeLimit(4096));
    EXPECT_EQ(PrintMonth(nullptr, *settings), 0);
    // simplified() joins a message of several lines into one, as the parent reads line by line,
    // and endl flushes each line so that it is not lost if the process ends early.
    for (const QString& box : messages.log())
        std::cout << kChildSaid.toStdString() << box.simplified().toStdString() << std::endl;
    std::cout << kChildSaid.toStdString() << "still running" << std::endl;
}

// The printer dialog is asked for once, and after Cancel there is no file and no wait cursor left
// on the application.
TEST_F(CalendarPrintTest, CancellingThePrinterDialogPrintsNothing) {
    printAnswer = false;
    EXPECT_EQ(PrintMonth(nullptr, *settings), 0);
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_FALSE(QFile::exists(pdfOf("May - 2004")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// coreHeader chooses the older, shorter BMP header in place of the info header.
struct PictureCase {
    const char* name;
    bool coreHeader;
    int width, height;
};

class PicturePrints : public CalendarPrintTest,
                      public ::testing::WithParamInterface<PictureCase> {};

// The picture is blue on its left and red on its right. Finding both colours near the top, middle
// and bottom of the box, and white outside it, shows that it is stretched to the whole box and not
// turned or cropped.
TEST_P(PicturePrints, ThePictureFillsTheBoxAboveTheTitle) {
    const PictureCase& c = GetParam();
    const QString bmp = dataPath("picture.bmp");
    writeFile(bmp, BmpFile(c.width, c.height, qRgb(0, 0, 255), qRgb(255, 0, 0), c.coreHeader));
    settings->Print = 1;
    settings->Image = bmp;
    ASSERT_EQ(PrintMonth(nullptr, *settings), 1) << messages.log().join("\n").toStdString();
    EXPECT_TRUE(messages.shown().empty());

    const QString pdf = pdfOf("May - 2004");
    // At 30 pixels per inch the picture box is (7.5, 7.5) to (247.5, 140).
    const QImage page = PdfPageImage(pdf, 1, 30, dataPath("page"));
    ASSERT_FALSE(page.isNull());
    // The points on the left and those on the right mirror each other about x = 127.5, the middle
    // of the box: 15 and 240, 40 and 215, 60 and 195.
    for (const QPoint at : {QPoint(15, 10), QPoint(40, 75), QPoint(60, 137)})
        EXPECT_TRUE(Near(page.pixelColor(at), QColor(0, 0, 255)))
            << at.x() << "," << at.y() << " " << page.pixelColor(at).name().toStdString();
    for (const QPoint at : {QPoint(240, 10), QPoint(215, 75), QPoint(195, 137)})
        EXPECT_TRUE(Near(page.pixelColor(at), QColor(255, 0, 0))) << at.x() << "," << at.y();
    // x = 3 is left of the box, which starts at 7.5.
    EXPECT_EQ(page.pixelColor(3, 75), QColor(255, 255, 255)) << "the margin stays white";

    for (const PdfWord& w : PdfWords(pdf, 1))
        if (w.text == "May") {
            // In Liberation Sans the title's top lies on the picture's bottom edge, and
            // pdftotext gives places to a millionth of a point (335.999999).
            EXPECT_GE(w.yMin, 2800 * kPoint - 1e-5) << "the title stands under the picture";
            return;
        }
    ADD_FAILURE() << "no title";
}

// The shapes differ widely, from 600 x 3 to 32 x 200, and all must fill the same box, so the
// picture's own proportions are not kept.
INSTANTIATE_TEST_SUITE_P(Calendar, PicturePrints,
                         ::testing::Values(PictureCase{"infoHeader", false, 8, 4},
                                           PictureCase{"coreHeader", true, 600, 3},
                                           PictureCase{"tallPicture", false, 32, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadPictureCase {
    const char* name;
    QByteArray bytes; // empty: no file at all
    const char* message;
};

class BadPicturePrints : public CalendarPrintTest,
                         public ::testing::WithParamInterface<BadPictureCase> {};

// A picture that cannot be read does not stop the print. Each of the two pages shows the message
// while the wait cursor is up, and is then printed with the picture's place left empty; PrintMonth
// still returns 1.
TEST_P(BadPicturePrints, ItsMessageUnderTheHourglassThenThePageWithoutIt) {
    const BadPictureCase& c = GetParam();
    const QString bmp = dataPath("picture.bmp");
    if (!c.bytes.isEmpty())
        writeFile(bmp, c.bytes);
    settings->Print = 1;
    settings->Image = bmp;
    copies = 2;
    QList<bool> hourglass;
    // Setting a new answerer hands back the one in place. The fixture's script is fetched this
    // way, so that the one set next can note the cursor and pass the request on.
    rt::MessageAnswerer script = rt::SetMessageAnswerer(nullptr);
    rt::SetMessageAnswerer([&](const rt::MessageRequest& r) {
        const QCursor* cursor = QApplication::overrideCursor();
        // Must be read while the message is up, because the cursor is restored before PrintMonth
        // returns.
        hourglass << (cursor && cursor->shape() == Qt::WaitCursor);
        return script(r);
    });
    messages.expect("Kalvenor");
    messages.expect("Kalvenor");
    // The result is kept in a variable so that the fixture's script is put back before any ASSERT
    // can leave the test; the answerer refers to locals.
    const int rc = PrintMonth(nullptr, *settings);
    rt::SetMessageAnswerer(script);
    EXPECT_EQ(rc, 1);
    ASSERT_EQ(messages.shown().size(), 2u) << "one on each page";
    EXPECT_TRUE(messages.shown()[0].text.contains(c.message))
        << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains("File: " + bmp))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(hourglass, (QList<bool>{true, true}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the arrow comes back";

    const QString pdf = pdfOf("May - 2004");
    EXPECT_TRUE(pdfText(pdf, 2).contains("May - 2004"));
    const QImage page = PdfPageImage(pdf, 1, 30, dataPath("page"));
    ASSERT_FALSE(page.isNull());
    // This point lies inside the picture box, where a readable picture would have given blue.
    EXPECT_EQ(page.pixelColor(60, 75), QColor(255, 255, 255));
}

namespace {
// Keeps the 54 bytes of headers (14 for the file, 40 for the info header) and 3000 bytes of data,
// far too few for the 20,000 pixels the header announces.
QByteArray Truncated() {
    return BmpFile(200, 100, qRgb(0, 0, 255), qRgb(255, 0, 0), false).left(54 + 3000);
}
QByteArray Huge() {
    // A header that claims 40,000 x 40,000 pixels over a few bytes.
    QByteArray b = BmpFile(2, 2, qRgb(0, 0, 255), qRgb(255, 0, 0), false);
    // In a BMP with an info header the width stands at byte 18 and the height at byte 22, both
    // little-endian. Together they claim 1.6 billion pixels, so the size must be judged before
    // memory is taken for it.
    qToLittleEndian<qint32>(40000, b.data() + 18);
    qToLittleEndian<qint32>(40000, b.data() + 22);
    return b;
}
QByteArray OffsetPastTheEnd() {
    QByteArray b = BmpFile(4, 4, qRgb(0, 0, 255), qRgb(255, 0, 0), false);
    // Byte 10 holds the distance from the start of the file to the pixels. The value is still
    // positive as a signed 32-bit number but lies far past the few bytes there are.
    qToLittleEndian<quint32>(0x7fffff00u, b.data() + 10);
    return b;
}
} // namespace

// Only the missing file gives the message about opening; the others can be opened and fail while
// being read. headerCut keeps 20 bytes, which ends 6 bytes into the info header.
INSTANTIATE_TEST_SUITE_P(
    Calendar, BadPicturePrints,
    ::testing::Values(
        BadPictureCase{"missing", {}, "Error detected opening this disk file"},
        BadPictureCase{"notAPicture", "Dear guest,\nthis is a letter.\n",
                       "Error detected reading data from this disk file"},
        BadPictureCase{"truncated", Truncated(), "Error detected reading data from this disk file"},
        BadPictureCase{"headerCut", Truncated().left(20),
                       "Error detected reading data from this disk file"},
        BadPictureCase{"huge", Huge(), "Error detected reading data from this disk file"},
        BadPictureCase{"offsetPastTheEnd", OffsetPastTheEnd(),
                       "Error detected reading data from this disk file"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaceCase {
    const char* name;
    QString wanted;
    QStringList installed;
    QString face; // empty: any installed face but the wanted one
};

class PrintFaces : public CalendarTest, public ::testing::WithParamInterface<FaceCase> {};

// An empty expected face has two meanings. With nothing installed the result must be empty too;
// otherwise any installed face but the wanted one will do, since the substitute depends on the
// system.
TEST_P(PrintFaces, TheWantedFaceElseQtsSubstitute) {
    const FaceCase& c = GetParam();
    const QString face = PrintFace(c.wanted, c.installed);
    if (!c.face.isEmpty() || c.installed.isEmpty()) {
        EXPECT_EQ(face, c.face);
        return;
    }
    EXPECT_TRUE(c.installed.contains(face)) << face.toStdString();
    EXPECT_NE(face, c.wanted);
}

// The match ignores case and gives the installed spelling back, so arial becomes Arial. In standIn
// Arial itself is listed, yet Liberation Sans is the face that must be taken.
INSTANTIATE_TEST_SUITE_P(
    Calendar, PrintFaces,
    ::testing::Values(FaceCase{"installed", "Arial", {"DejaVu Sans", "Arial"}, "Arial"},
                      FaceCase{"otherCase", "arial", {"DejaVu Sans", "Arial"}, "Arial"},
                      FaceCase{"standIn",
                               "Arial",
                               {"DejaVu Sans", "Arial", "Liberation Sans"},
                               "Liberation Sans"},
                      FaceCase{"missing", "Arial", {"Nimbus Sans", "DejaVu Sans"}, {}},
                      FaceCase{"noFaceAtAll", "Arial", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sizes are points turned into pixels at the printer's resolution and rounded: the 48 point title
// gives 48 * 600 / 72 = 400, and 117 is 116.7 rounded up, from 14 points. A fixed screen
// resolution would make the print far too small.
TEST_F(CalendarTest, PrintFontsAreMadeForThePrintersResolution) {
    PrintFonts fonts;
    ASSERT_EQ(CreatePrintFonts(nullptr, 600, "May - 2004", fonts), 1);
    EXPECT_EQ(fonts.title.pixelSize(), 400);
    EXPECT_TRUE(fonts.title.bold());
    EXPECT_EQ(fonts.weekday.pixelSize(), 117);
    EXPECT_TRUE(fonts.weekday.bold());
    EXPECT_EQ(fonts.number.pixelSize(), 100);
    EXPECT_TRUE(fonts.number.bold());
    EXPECT_EQ(fonts.text.pixelSize(), 58);
    EXPECT_FALSE(fonts.text.bold());
    EXPECT_TRUE(messages.shown().empty()) << "a missing Arial is no failure";
}

TEST_F(CalendarPrintTest, WithoutAnyFaceNothingPrints) {
    PrintFonts fonts;
    messages.expect("Kalvenor");
    // The empty list takes the place of the installed faces. Without one no font can be made, so
    // the call reports this once, with the document's title where a file name would stand, and
    // returns 0.
    EXPECT_EQ(CreatePrintFonts(nullptr, 600, "May - 2004", fonts, {}), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "File: May - 2004\n\nError detected creating Arial 48pt Bold fonts for "
              "printing\n\nCode 0");
}

// The 1st is in cell 6 and the 29th in cell 6 + 28 = 34, which is row 4, column 6. The cells
// before and after these must stay without lines.
TEST_F(CalendarTest, CellsOutsideTheMonthGetNoBorder) {
    // February 2004 starts on a Sunday; from Monday its first row holds only the 1st.
    settings->ShownYear = 2004;
    settings->ShownMonth = 1;
    settings->EuroWeek = 1;
    // A letter page at 100 pixels per inch, 8.5 x 11 inches; the layout and the fonts below are
    // made for the same resolution.
    QImage image(850, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const PrintLayout l = ComputePrintLayout(850, 1100, 100, 100, false);
    PrintFonts fonts;
    ASSERT_EQ(CreatePrintFonts(nullptr, 100, "February - 2004", fonts), 1);
    {
        // The block ends the painter before the image's pixels are read. No picture is passed, as
        // the layout is the plain one.
        QPainter p(&image);
        PrintMonthPage(p, l, nullptr, *settings, fonts);
    }
    // Looks at one pixel on the cell's left edge, halfway down, where a border would be black and
    // nothing else is drawn that dark on an empty cell.
    auto borderAt = [&](int r, int c) {
        const QRect cell = l.cell(r, c);
        return image.pixelColor(cell.left(), cell.center().y()) == QColor(Qt::black);
    };
    for (int c = 0; c < 6; ++c)
        EXPECT_FALSE(borderAt(0, c)) << "column " << c;
    EXPECT_TRUE(borderAt(0, 6));
    EXPECT_TRUE(borderAt(4, 6)) << "the 29th";
    EXPECT_FALSE(borderAt(5, 0)) << "the sixth row stays empty";
}
