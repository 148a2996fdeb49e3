/*
 * Checks the runtime's calls to the world outside the program: starting programs, opening web
 * addresses, documents and mail, reading text files, the pointer, and the names of PDF files. The
 * shared fixture puts its own callbacks in place of the desktop opener and the program launcher,
 * so what a call would have handed to the desktop lands in lists that the test then compares. The
 * tables of cases run on fixtures derived from that one and so share its recorders. In the calls
 * that open or start something, 1 stands for success and -1 for a request refused or failed, while
 * mail also has 0 for an opener that declined.
 */
#include "runtime/ui/printersettings.h"
#include "runtime/ui/system.h"
#include "runtime/ui/textfile.h"
#include "tests/runtime_ui/uitest.h"

#include <QApplication>
#include <QFile>
#include <QUrl>

class Builtins : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Both callbacks capture this and write to the fixture's lists, so TearDown has to take
        // them out before the fixture is destroyed.
        rt::setDesktopOpener([this](const QUrl& u) {
            opened << u.toString();
            // Kept beside the readable form because toString may decode escapes, and the tests of
            // anchors and mail subjects compare the exact encoded bytes.
            encoded << u.toEncoded();
            return taker;
        });
        rt::setProgramLauncher([this](const QString& p, const QStringList& a) {
            started << p + "|" + a.join("|");
            // A program named "missing" plays the one that fails to start, which run reports as
            // -1.
            return p != "missing";
        });
    }
    void TearDown() override {
        rt::setDesktopOpener(nullptr);
        rt::setProgramLauncher(nullptr);
        UiTest::TearDown();
    }
    QStringList opened;
    QList<QByteArray> encoded;
    // The opener's answer; false plays a desktop with no program to take the address.
    bool taker = true;
    QStringList started;
};

TEST_F(Builtins, ProgramsGetTheirArgumentsAsGivenWithoutAShell) {
    // The semicolon and $HOME must arrive as plain text: a shell would split the first argument
    // into two commands and expand the second. The recorder joins with a bar, so each argument's
    // boundary stays visible.
    EXPECT_EQ(rt::run("notepad", {"Notes.txt; rm -rf /", "$HOME"}), 1);
    EXPECT_EQ(started, QStringList({"notepad|Notes.txt; rm -rf /|$HOME"}));
    EXPECT_EQ(rt::run("missing"), -1);
    EXPECT_EQ(rt::run("  "), -1);
}

TEST_F(Builtins, AProgramThatDoesNotExistIsNotStarted) {
    // With the recording launcher gone, the failure has to come from the real attempt to start a
    // path that is not there.
    rt::setProgramLauncher(nullptr);
    EXPECT_EQ(rt::run(dataPath("no-such-program")), -1);
}

struct UrlCase {
    const char* name;
    const char* url;
    int result;
};

class Urls : public Builtins, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(Urls, OnlyWebAddressesOpen) {
    EXPECT_EQ(rt::openUrl(QString::fromUtf8(GetParam().url)), GetParam().result);
    // The result alone is not enough: a refused address must also never have reached the opener.
    EXPECT_EQ(opened.size(), GetParam().result == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Addresses, Urls,
                         ::testing::Values(UrlCase{"Https", "https://www.example.com/x?a=1", 1},
                                           UrlCase{"Http", "HTTP://example.com", 1},
                                           UrlCase{"File", "file:///etc/passwd", -1},
                                           UrlCase{"Script", "javascript:alert(1)", -1},
                                           UrlCase{"Ftp", "ftp://example.com/", -1},
                                           UrlCase{"NoHost", "https://", -1},
                                           UrlCase{"Empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Builtins, DocumentsOpenOnlyWhenTheyExist) {
    QFile f(dataPath("MANUAL.RTF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(rt::openDocument(dataPath("MANUAL.RTF")), 1);
    EXPECT_EQ(rt::openDocument(dataPath("Notes.txt")), -1);
    // Two calls but one entry: the file that does not exist was turned away before the opener.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QUrl(opened[0]).toLocalFile(), dataPath("MANUAL.RTF"));
    EXPECT_TRUE(rt::fileExists(dataPath("MANUAL.RTF")));
    EXPECT_FALSE(rt::fileExists(dataPath("Notes.txt")));
    EXPECT_FALSE(rt::fileExists(dataPath("")));
}

TEST_F(Builtins, ADocumentOpensAtAnAnchor) {
    QFile f(dataPath("help page.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(rt::openDocument(dataPath("help page.html"), "topic-500"), 1);
    EXPECT_EQ(rt::openDocument(dataPath("help page.html"), ""), 1);
    EXPECT_EQ(rt::openDocument(dataPath("missing.html"), "topic-500"), -1);
    // The missing page adds nothing, so entry 0 is the call with an anchor and entry 1 the one
    // with an empty anchor.
    ASSERT_EQ(encoded.size(), 2);
    const QUrl atTopic = QUrl::fromEncoded(encoded[0]);
    EXPECT_EQ(atTopic.scheme(), "file");
    EXPECT_EQ(atTopic.toLocalFile(), dataPath("help page.html"));
    EXPECT_EQ(atTopic.fragment(), "topic-500");
    // The space is escaped but the # is not; escaped as %23 it would belong to the file name and
    // the anchor would be lost.
    EXPECT_TRUE(encoded[0].endsWith("/help%20page.html#topic-500")) << encoded[0].toStdString();
    // An empty anchor must leave no trailing #, which QUrl would count as a fragment, though an
    // empty one.
    EXPECT_FALSE(QUrl::fromEncoded(encoded[1]).hasFragment());
}

// One address and subject, with the opener's answer in taker. A result of 0 still has a handed
// address, since the opener saw it and declined; -1 goes with an empty one, as the address was
// refused first.
struct MailCase {
    const char* name;
    const char* address;
    const char* subject;
    bool taker;
    int result;
    const char* handed; // empty: nothing handed off
};

class MailTo : public Builtins, public ::testing::WithParamInterface<MailCase> {};

TEST_P(MailTo, OneAddressAndAnEncodedSubjectGoToTheMailProgram) {
    const MailCase& c = GetParam();
    taker = c.taker;
    EXPECT_EQ(rt::openMailTo(QString::fromUtf8(c.address), QString::fromUtf8(c.subject)), c.result);
    if (!*c.handed) {
        EXPECT_TRUE(encoded.isEmpty());
        return;
    }
    ASSERT_EQ(encoded.size(), 1);
    EXPECT_EQ(encoded[0], QByteArray(c.handed));
}

// In SubjectCannotAddHeaders the &, =, # and line break become %26, %3D, %23 and %0D%0A, so "cc="
// stays text within the subject instead of a second mail field.
INSTANTIATE_TEST_SUITE_P(
    Addresses, MailTo,
    ::testing::Values(
        MailCase{"Subject", "support@vennaro.example", "Help: Kalvenor - Version 4.1", true, 1,
                 "mailto:support@vennaro.example?subject=Help%3A%20Kalvenor%20-%20Version%204.1"},
        MailCase{"SubjectCannotAddHeaders", "support@vennaro.example", "a&cc=x@y.example#\r\nB",
                 true, 1,
                 "mailto:support@vennaro.example?subject=a%26cc%3Dx%40y.example%23%0D%0AB"},
        MailCase{"NoMailProgram", "support@vennaro.example", "x", false, 0,
                 "mailto:support@vennaro.example?subject=x"},
        MailCase{"TwoAddresses", "a@vennaro.example,b@vennaro.example", "x", true, -1, ""},
        MailCase{"AddressWithQuery", "a@vennaro.example?cc=b@vennaro.example", "x", true, -1, ""},
        MailCase{"NoDomain", "support", "x", true, -1, ""},
        MailCase{"Empty", "", "x", true, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Builtins, ATextFileIsReadLineByLine) {
    QFile f(dataPath("Urls.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("https://a.example\r\n\r\nhttps://c.example\n");
    f.close();
    rt::TextFile file(dataPath("Urls.txt"));
    QString line = "old";
    EXPECT_EQ(file.readLine(line), 17);
    EXPECT_EQ(line, "https://a.example");
    EXPECT_EQ(file.readLine(line), 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(file.readLine(line), 17);
    // At the end of the file, as with a file that cannot be opened, the variable keeps the last
    // line read.
    EXPECT_EQ(file.readLine(line), rt::TextFile::EndOfFile);
    EXPECT_EQ(line, "https://c.example");

    rt::TextFile missing(dataPath("Support.txt"));
    EXPECT_EQ(missing.readLine(line), -1);
    EXPECT_EQ(line, "https://c.example");
}

TEST_F(Builtins, UserScreenAndCursor) {
    EXPECT_FALSE(rt::userName().isEmpty());
    EXPECT_GT(rt::screenSize().width(), 0);
    rt::setCursorPosition(QPoint(30, 40));
    EXPECT_EQ(rt::cursorPosition(), QPoint(30, 40));
}

TEST_F(Builtins, TheHourglassComesAndGoes) {
    std::vector<rt::Pointer> told;
    rt::setPointerObserver([&told](rt::Pointer p) { told.push_back(p); });
    EXPECT_EQ(rt::setPointer(rt::Pointer::HourGlass), rt::Pointer::Arrow);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(rt::setPointer(rt::Pointer::HourGlass), rt::Pointer::HourGlass);
    // QApplication stacks override cursors, so one pushed for each hourglass and one popped here
    // would leave the wait cursor showing. A single Arrow must clear it after two hourglass calls.
    EXPECT_EQ(rt::setPointer(rt::Pointer::Arrow), rt::Pointer::HourGlass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Told of changes only: the second hourglass changed nothing.
    EXPECT_EQ(told, (std::vector<rt::Pointer>{rt::Pointer::HourGlass, rt::Pointer::Arrow}));
    // The observer writes to the local list by reference, so it is taken out before the test
    // returns.
    EXPECT_TRUE(rt::setPointerObserver({}));
}

TEST_F(Builtins, PrintsWithoutAPrinterGoToAPdfFileInTheDataFolder) {
    if (rt::PrinterSettings::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    EXPECT_EQ(rt::PrinterSettings::printer(), nullptr);
    EXPECT_EQ(rt::PrinterSettings::setup(), -1);
    EXPECT_EQ(rt::PrinterSettings::pdfFile("Guest Statement 12"),
              dataPath("Guest Statement 12.pdf"));
    EXPECT_EQ(rt::PrinterSettings::pdfFile("../../etc/x"), dataPath("_.._etc_x.pdf"));
}

struct PdfNameCase {
    const char* name;
    const char* document;
    const char* file;
};

class PdfNames : public Builtins, public ::testing::WithParamInterface<PdfNameCase> {};

// The name proposed for a print's PDF file is the document's, a guest's letters as written:
// only what a file name cannot hold is replaced, and the folder is always the data folder.
TEST_P(PdfNames, KeepTheDocumentsLetters) {
    EXPECT_EQ(rt::PrinterSettings::pdfFile(QString::fromUtf8(GetParam().document)),
              dataPath(QString::fromUtf8(GetParam().file)));
}

// The expected names have slashes and control characters as underscores and no leading dots:
// "../../etc/x" becomes "_.._etc_x.pdf", which cannot climb out of the folder. A name with nothing
// left falls back to "print".
INSTANTIATE_TEST_SUITE_P(
    Names, PdfNames,
    ::testing::Values(PdfNameCase{"accented", "Reservation Confirmation - Émond, Luc",
                                  "Reservation Confirmation - Émond, Luc.pdf"},
                      PdfNameCase{"otherScripts", "Statement - Øvergård, Šárka (Ζωή 王)",
                                  "Statement - Øvergård, Šárka (Ζωή 王).pdf"},
                      PdfNameCase{"slashesAndControls", "../Öz/dem\tir\x01", "_Öz_dem_ir_.pdf"},
                      PdfNameCase{"upTheFolders", "../../etc/x", "_.._etc_x.pdf"},
                      PdfNameCase{"nothingLeft", " .. ", "print.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long name in letters of several bytes each is cut to what every file system takes
// (255 bytes, with room for ".pdf" and a copy's number), never inside a letter.
TEST_F(Builtins, ALongPdfNameFitsAFileSystem) {
    // 98 letters of 2 bytes and one emoji of 4 make 200 bytes. The emoji is two QChars, so a cut
    // by QChar could leave half of it.
    const QString letters = QString(98, QChar(0x00C9)) + QString::fromUtf8("😀");
    const QString file =
        rt::PrinterSettings::pdfFile(letters + QString::fromUtf8("😀😀")).section('/', -1);
    // Of the three emoji given, the first stays whole and the other two go, which makes 204 bytes
    // with ".pdf".
    EXPECT_EQ(file, letters + QStringLiteral(".pdf"));
    EXPECT_LE(file.toUtf8().size(), 255 - 10);
}
