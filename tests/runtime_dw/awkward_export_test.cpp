#include "runtime/dw/codepage.h"
#include "runtime/dw/tableexport.h"
#include "tests/support/harness.h"
#include "tests/support/workbookcells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <iostream>
#include <unistd.h>

using rt::CodePage;
using rt::ColumnType;
using rt::Decimal;
using rt::TableExport;
using rt::Value;

namespace {

// Awkward guest names, one a row, beside an amount, a date and a time.
const char* const awkwardNames[] = {
    "Say \"hi\"",
    "a,b;c",
    "tab\there",
    "line\nbreak",
    "Café",
    "Straße",
    "東京",
    "  padded  ",
    "=1+2",
    "+44 20 7946 0000",
    "-5",
    "0012345",
    "@SUM(A1)",
    "-x",
    "+.5",
    "  =2+2",
    // A formula in quotes, which a text import strips.
    "\"=1+2\"",
    "\"=HYPERLINK(\"\"http://e.vil\"\")\"",
};

// The text a spreadsheet would show for a name once formula guards are removed.
TableExport awkwardTable() {
    TableExport t;
    t.names = {"name", "amount", "arrival", "checkin"};
    t.headings = {"Name", "Amount", "Arrival", "Check-in"};
    t.types = {ColumnType::text(40), ColumnType::decimal(2), ColumnType::date(),
               ColumnType::time()};
    const QDate dates[] = {QDate(1900, 3, 1), QDate(2000, 2, 29)};
    const QTime times[] = {QTime(0, 0, 0), QTime(23, 59, 59)};
    const char* amounts[] = {"9999999999999.99", "-9999999999999.99", "0.00"};
    int i = 0;
    for (const char* name : awkwardNames) {
        t.rows.push_back({Value(QString::fromUtf8(name)),
                          Value(Decimal::fromString(amounts[i % 3])), Value(dates[i % 2]),
                          Value(times[i % 2])});
        ++i;
    }
    t.rows.push_back({Value(), Value(), Value(), Value()}); // nulls throughout
    return t;
}

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A conversion's limit, which a machine loaded many times over does not reach.
constexpr int kOfficeLimitMs = 600000;

QString userInstallation(const QString& profile) {
    return "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString();
}

bool runOffice(const QString& soffice, const QStringList& args) {
    QProcess p;
    p.start(soffice, args);
    return p.waitForFinished(kOfficeLimitMs) && p.exitStatus() == QProcess::NormalExit;
}

// Where LibreOffice is installed, the file is also opened there and read back as CSV. The
// conversions share one profile, made once, as a new profile costs most of a conversion; and
// take turns at it, across the test programs run side by side, as a profile serves one
// LibreOffice at a time: several started at once on a busy machine each ran out of time.
QString libreOfficeCsv(const QString& file, const QString& outDir) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    const QString folder =
        QDir::temp().filePath(QStringLiteral("lodvane-office-%1").arg(::getuid()));
    if (!QDir().mkpath(folder))
        return {};
    QLockFile turn(folder + "/turn");
    turn.setStaleLockTime(0); // the lock of a program that ended is stale, however new
    if (!turn.lock())
        return {};
    // Made aside and then named, so that a conversion never starts on half a profile.
    const QString profile = folder + "/profile";
    if (!QFileInfo::exists(profile)) {
        const QString making = folder + "/making";
        QDir(making).removeRecursively();
        if (!runOffice(soffice,
                       {"--headless", userInstallation(making), "--terminate_after_init"}) ||
            !QDir().rename(making, profile))
            return {};
    }
    // Text and web pages go through the spreadsheet's own import, as Calc opens them.
    QStringList args = {"--headless", userInstallation(profile)};
    const QString kind = QFileInfo(file).suffix().toLower();
    // The character set is the one the file declares (a byte-order mark, or the dBASE
    // header), chosen here as the operator chooses it in Calc's import dialog.
    if (kind == u"txt")
        args << "--infilter=Text - txt - csv (StarCalc):9,34,76";
    else if (kind == u"csv")
        args << "--infilter=Text - txt - csv (StarCalc):44,34,76";
    else if (kind == u"htm")
        args << "--infilter=HTML (StarCalc)";
    else if (kind == u"dbf")
        args << "--infilter=dBase:1252";
    args << "--convert-to"
         << "csv:Text - txt - csv (StarCalc):44,34,76"
         << "--outdir" << outDir << file;
    if (!runOffice(soffice, args))
        return {};
    const QString base = QFileInfo(file).completeBaseName();
    return QString::fromUtf8(bytesOf(outDir + '/' + base + ".csv"));
}

// Judged from the first character that is not a blank or a quote, as a spreadsheet reads
// the cell once its text import has taken the quotes away.
bool looksLikeFormula(const QString& cell) {
    QString s = cell;
    while (!s.isEmpty() && (s[0].isSpace() || s[0] == u'"'))
        s.remove(0, 1);
    if (s.isEmpty())
        return false;
    if (s[0] == u'=' || s[0] == u'@')
        return true;
    return (s[0] == u'+' || s[0] == u'-') && s.size() > 1 && !s[1].isDigit() && s[1] != u' ' &&
           s[1] != u'.';
}

} // namespace

class AwkwardExport : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void TearDown() override {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            std::cout << "[ note ] LibreOffice is not installed: its pass was skipped; the bytes "
                         "were read back by the test\n";
        LodvaneTest::TearDown();
    }
    TableExport t = awkwardTable();
};

TEST_F(AwkwardExport, CsvKeepsEveryCellAndNoFormulaRuns) {
    const QString file = dataPath("guests.csv");
    ASSERT_EQ(t.csv(file, true), 1);
    // The byte-order mark that makes a spreadsheet read the names as UTF-8.
    EXPECT_TRUE(bytesOf(file).startsWith("\xEF\xBB\xBF"));
    const QString csv = QString::fromUtf8(bytesOf(file));
    for (const char* raw : awkwardNames) {
        const QString name = QString::fromUtf8(raw);
        QString cell = looksLikeFormula(name) ? u'\'' + name : name;
        if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n')) {
            cell.replace(u'"', QStringLiteral("\"\""));
            cell = u'"' + cell + u'"';
        }
        EXPECT_TRUE(csv.contains(QStringLiteral("\r\n") + cell + u',')) << raw;
    }
    EXPECT_TRUE(csv.contains(",9999999999999.99,1900-03-01,00:00:00\r\n"));
    EXPECT_TRUE(csv.contains(",-9999999999999.99,2000-02-29,23:59:59\r\n"));
    EXPECT_TRUE(csv.endsWith("\r\n,,,\r\n"));
    const QString office = libreOfficeCsv(file, dataPath("office"));
    if (!office.isEmpty()) {
        EXPECT_FALSE(office.contains("\n3,")) << "=1+2 was evaluated";
        EXPECT_FALSE(office.contains("\n4,")) << "=2+2 behind blanks was evaluated";
    }
}

TEST_F(AwkwardExport, TabTextAndHtmlGuardFormulasButNotNumbers) {
    ASSERT_EQ(t.tabText(dataPath("guests.txt"), false), 1);
    ASSERT_EQ(t.html(dataPath("guests.htm"), true), 1);
    const QString text = QString::fromUtf8(bytesOf(dataPath("guests.txt")));
    const QString html = QString::fromUtf8(bytesOf(dataPath("guests.htm")));
    EXPECT_TRUE(text.contains("\r\n'=1+2\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n'@SUM(A1)\t"));
    EXPECT_TRUE(text.contains("\r\n'-x\t"));
    EXPECT_TRUE(text.contains("\r\n'  =2+2\t"));   // a formula behind blanks
    EXPECT_TRUE(text.contains("\r\n'\"=1+2\"\t")); // a formula behind a quote
    EXPECT_TRUE(text.contains("\r\n'\"=HYPERLINK(\"\"http://e.vil\"\")\"\t"));
    EXPECT_TRUE(text.contains("\r\n+44 20 7946 0000\t"));
    EXPECT_TRUE(text.contains("\r\n-5\t"));
    EXPECT_TRUE(text.contains("\r\n+.5\t"));
    EXPECT_TRUE(text.contains("\r\nline break\t")); // tab text folds line breaks
    EXPECT_TRUE(text.contains("\r\n東京\t"));
    EXPECT_TRUE(html.contains("<td>'=1+2</td>"));
    EXPECT_TRUE(html.contains("<td>'  =2+2</td>"));
    EXPECT_TRUE(html.contains("<td>0012345</td>"));
    EXPECT_TRUE(html.contains("<td>Café</td>"));
    EXPECT_TRUE(html.contains("<td>-9999999999999.99</td>"));
}

// A pasted name can keep a control character ahead of a formula: the text formats guard
// it as they guard one behind blanks, and a spreadsheet opens it as text.
TEST_F(AwkwardExport, AFormulaBehindAControlCharacterIsGuarded) {
    TableExport t;
    t.names = {"name"};
    t.headings = {"Name"};
    t.types = {ColumnType::text(60)};
    const QString names[] = {QStringLiteral("\x01=HYPERLINK(\"http://e.vil\")"),
                             QStringLiteral("\x08=1+2"), QStringLiteral("\x1f@SUM(A1)"),
                             QStringLiteral("\x0e-x")};
    for (const QString& name : names)
        t.rows.push_back({Value(name)});
    ASSERT_EQ(t.html(dataPath("guests.htm"), true), 1);
    ASSERT_EQ(t.tabText(dataPath("guests.txt"), false), 1);
    ASSERT_EQ(t.csv(dataPath("guests.csv"), false), 1);
    const QString html = QString::fromUtf8(bytesOf(dataPath("guests.htm")));
    const QString text = QString::fromUtf8(bytesOf(dataPath("guests.txt")));
    const QString csv = QString::fromUtf8(bytesOf(dataPath("guests.csv")));
    for (const QString& name : names) {
        EXPECT_TRUE(html.contains("<td>'" + name.toHtmlEscaped() + "</td>")) << html.toStdString();
        EXPECT_TRUE(text.contains("'" + name + "\r\n"));
        EXPECT_TRUE(csv.contains("'" + name.left(9)));
    }
    const QString office = libreOfficeCsv(dataPath("guests.htm"), dataPath("office"));
    if (!office.isEmpty()) {
        EXPECT_FALSE(office.contains("\n3")) << "=1+2 was evaluated: " << office.toStdString();
        EXPECT_TRUE(office.contains("HYPERLINK")) << office.toStdString();
    }
}

TEST_F(AwkwardExport, DbaseDeclaresItsCodePageAndReplacesWhatItLacks) {
    const QString file = dataPath("guests.dbf");
    ASSERT_EQ(t.dbf(file), 1);
    const QByteArray b = bytesOf(file);
    ASSERT_GT(b.size(), 32);
    ASSERT_EQ(uchar(b[29]), 0x57); // Windows-1252
    const auto page = CodePage::Windows1252;
    // Records follow the header; the name is the first field, 40 characters wide.
    const int headerLength = int(uchar(b[8])) | int(uchar(b[9])) << 8;
    const int recordLength = int(uchar(b[10])) | int(uchar(b[11])) << 8;
    auto name = [&](int row) {
        return CodePage::decode(b.mid(headerLength + row * recordLength + 1, 40), page);
    };
    EXPECT_EQ(name(4).trimmed(), "Café");
    EXPECT_EQ(name(5).trimmed(), "Straße");
    EXPECT_EQ(name(6).trimmed(), "??"); // one stand-in per missing character
    EXPECT_EQ(name(3).trimmed(), "line break");
    EXPECT_EQ(name(8).trimmed(), "=1+2"); // a dBASE text field holds text only
    const QByteArray first = b.mid(headerLength, recordLength);
    EXPECT_TRUE(first.contains("    9999999999999.99")) << first.toStdString();
    EXPECT_TRUE(first.contains("19000301"));
}

TEST_F(AwkwardExport, LotusLabelsAreCodePage437) {
    const QString file = dataPath("guests.wk1");
    t.rows = {{Value(QStringLiteral("Gäst – Ō")), Value(), Value(), Value()}};
    ASSERT_EQ(t.wk1(file, false), 1);
    const QByteArray b = bytesOf(file);
    const QByteArray label = CodePage::encode(QStringLiteral("'Gäst ? ?"), CodePage::Dos437);
    ASSERT_TRUE(b.contains(label + '\0')) << b.toHex().toStdString();
    EXPECT_EQ(uchar(label[2]), 0x84);
    EXPECT_EQ(CodePage::decode(label, CodePage::Dos437), "'Gäst ? ?");
}

TEST_F(AwkwardExport, XlsxWritesTimesAsNumbers) {
    const QString file = dataPath("guests.xlsx");
    ASSERT_EQ(t.xlsx(file, true), 1);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed: the workbook cannot be read back";
    QProcess p;
    p.start(unzip, {"-p", file, "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(p.readAllStandardOutput());
    // Row 2: 00:00:00 is 0; row 3: 23:59:59 is 86399/86400 of a day.
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"D2\" s=\"\\d+\"><v>0</v></c>")))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"D3\" s=\"\\d+\"><v>0\\.99998842")))
        << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("<c r=\"D2\" s=\"\\d+\" t=\"s\""));
}

// --- numbers wider than a dBASE field ----------------------------------------------------

struct WideCase {
    const char* name;
    ColumnType type;
    Value value;
    int result;
    const char* written; // the cell as written, when the save succeeds
};

class DbaseNumberWidth : public LodvaneTest, public testing::WithParamInterface<WideCase> {
protected:
    bool connectOnSetUp() const override { return false; }
};

TEST_P(DbaseNumberWidth, GrowsTheFieldOrFailsInsteadOfCutting) {
    TableExport t;
    t.names = {"n"};
    t.headings = {"n"};
    t.types = {GetParam().type};
    t.rows = {{GetParam().value}, {Value(1)}};
    const QString file = dataPath("n.dbf");
    ASSERT_EQ(t.dbf(file), GetParam().result);
    if (GetParam().result != 1) {
        EXPECT_FALSE(QFileInfo::exists(file));
        return;
    }
    const QByteArray b = bytesOf(file);
    const int width = uchar(b[32 + 16]);
    const int headerLength = int(uchar(b[8])) | int(uchar(b[9])) << 8;
    EXPECT_EQ(b.mid(headerLength + 1, width).trimmed(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DbaseNumberWidth,
    testing::Values(WideCase{"LongestLong", ColumnType::number(), Value(-1234567890123456789LL), 1,
                             "-1234567890123456789"},
                    WideCase{"WideAmount", ColumnType::decimal(2),
                             Value(Decimal::fromString("-9999999999999999.99")), 1,
                             "-9999999999999999.99"},
                    WideCase{"TooManyPlaces", ColumnType::decimal(6),
                             Value(Decimal::fromString("123456789012345.678901")), -1, ""},
                    WideCase{"Ordinary", ColumnType::decimal(2), Value(Decimal::fromString("80.5")),
                             1, "80.50"}),
    [](const testing::TestParamInfo<WideCase>& i) { return std::string(i.param.name); });

// --- every format opened in a spreadsheet ---------------------------------------------------

namespace {

// The cells of a CSV text, row by row (quotes, doubled quotes and line breaks in quotes).
std::vector<QStringList> parseCsv(const QString& text) {
    std::vector<QStringList> rows(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.back() << cell;
            cell.clear();
        } else if (c == u'\n') {
            rows.back() << cell;
            cell.clear();
            rows.emplace_back();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !rows.back().isEmpty())
        rows.back() << cell;
    if (rows.back().isEmpty())
        rows.pop_back();
    return rows;
}

// A name as the spreadsheet shows it after opening the file of that kind: what each
// format keeps of it (line breaks and tabs folded, the code page's characters, dBASE's
// fixed width), the apostrophe that keeps a formula inert in the text formats, and a text
// that reads as a number taken as one, as text files and web pages always are.
QString shownIn(const QString& kind, const QString& name) {
    const bool text = kind == u"csv" || kind == u"txt" || kind == u"htm";
    // A web page's cell runs its blanks together, the guarded ones too.
    if (text && looksLikeFormula(name))
        return kind == u"htm" ? (u'\'' + name).simplified() : u'\'' + name;
    bool number = false;
    const double value = name.toDouble(&number);
    if (text && number && !name.contains(u' '))
        return QString::number(value);
    QString s = name;
    if (kind != u"xlsx" && kind != u"csv") {
        s.replace(u'\n', u' ');
        s.replace(u'\t', u' ');
    }
    if (kind == u"dbf" || kind == u"wk1")
        for (QChar& c : s)
            if (c.unicode() > 0xFF)
                c = u'?';
    if (kind == u"dbf")
        while (s.endsWith(u' '))
            s.chop(1);
    if (kind == u"htm")
        s = s.simplified() + (name.endsWith(u' ') ? QStringLiteral(" ") : QString());
    return s;
}

struct OfficeCase {
    const char* name;
    const char* file;
    bool headings;
};

class AwkwardInOffice : public AwkwardExport, public testing::WithParamInterface<OfficeCase> {};

TEST_P(AwkwardInOffice, OpensWithEveryNameAsWritten) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    if (testdb::onPostgres())
        GTEST_SKIP() << "no database involved: the SQLite pass covers it";
    const QString file = dataPath(QString::fromLatin1(GetParam().file));
    const QString kind = QFileInfo(file).suffix();
    int written = 0;
    if (kind == u"xlsx")
        written = t.xlsx(file, true);
    else if (kind == u"csv")
        written = t.csv(file, true);
    else if (kind == u"txt")
        written = t.tabText(file, true);
    else if (kind == u"htm")
        written = t.html(file, true);
    else if (kind == u"dbf")
        written = t.dbf(file);
    else
        written = t.wk1(file, true);
    ASSERT_EQ(written, 1);
    const QString office = libreOfficeCsv(file, dataPath("office"));
    ASSERT_FALSE(office.isEmpty()) << "LibreOffice could not open " << GetParam().file;
    const std::vector<QStringList> rows = parseCsv(office);
    // The row of nulls at the end is past the sheet's used range: nothing follows the names.
    ASSERT_EQ(rows.size(), std::size(awkwardNames) + 1) << office.toStdString();
    for (size_t i = 0; i < std::size(awkwardNames); ++i) {
        const QStringList& cells = rows[i + 1];
        ASSERT_EQ(cells.size(), 4) << office.toStdString();
        const QString name = QString::fromUtf8(awkwardNames[i]);
        EXPECT_EQ(cells[0], shownIn(kind, name)) << GetParam().name << ": " << awkwardNames[i];
        // Amounts as each format holds them: exact in text, as a double in the others.
        const double amount = t.rows[i][1].toDecimal().toDouble();
        EXPECT_NEAR(cells[1].toDouble(), amount, 0.011) << GetParam().name << " row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AwkwardInOffice,
                         testing::Values(OfficeCase{"Xlsx", "guests.xlsx", true},
                                         OfficeCase{"Csv", "guests.csv", true},
                                         OfficeCase{"TabText", "guests.txt", true},
                                         OfficeCase{"Html", "guests.htm", true},
                                         OfficeCase{"Dbase", "guests.dbf", false},
                                         OfficeCase{"Lotus", "guests.wk1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// --- characters a workbook cannot hold ----------------------------------------------------

namespace {

using namespace std::string_view_literals;

struct UnheldCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view kept; // empty: no cell at all
};

QString fromUtf16(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

const UnheldCase kUnheld[] = {
    {"LeadingNul", u"\0Visa"sv, u"Visa"sv},
    {"NonCharacterFFFE", u"Master\uFFFEcard"sv, u"Mastercard"sv},
    {"NonCharacterFFFF", u"Amex\uFFFF Gold"sv, u"Amex Gold"sv},
    {"OtherControlCharacters",
     u"\x01"
     u"Diners\x1f Club\x0b"sv,
     u"Diners Club"sv},
    {"HalvesOfSurrogatePairs",
     u"\xD800"
     u"Caf\u00E9\xDC00"sv,
     u"Caf\u00E9"sv},
    {"NothingElse", u"\0\uFFFF\uFFFE"sv, u""sv},
    // What a workbook holds stays: tabs, line breaks, letters beyond the first plane.
    {"TabLineBreakAndFace", u"Line\tone\nLine two \U0001F600"sv,
     u"Line\tone\nLine two \U0001F600"sv},
};

class UnheldCharacters : public LodvaneTest, public testing::WithParamInterface<UnheldCase> {
protected:
    bool connectOnSetUp() const override { return false; }
};

} // namespace

// The workbook keeps the text without the characters it cannot hold, as a spreadsheet
// program keeps it, and is made whole: the export succeeds.
TEST_P(UnheldCharacters, AreLeftOutOfTheCellAndTheWorkbookIsMade) {
    const UnheldCase& c = GetParam();
    TableExport t;
    t.names = {"method"};
    t.headings = {fromUtf16(c.text) + QStringLiteral(" Method")};
    t.types = {ColumnType::text(40)};
    t.rows = {{Value(fromUtf16(c.text))}, {Value(QStringLiteral("Cash"))}};
    const QString file = dataPath("methods.xlsx");
    ASSERT_EQ(t.xlsx(file, true), 1) << TableExport::failure().toStdString();
    EXPECT_TRUE(TableExport::failure().isEmpty());
    QString why;
    const auto cells = WorkbookTexts(file, &why);
    ASSERT_TRUE(cells) << why.toStdString();
    EXPECT_EQ(cells->value("A1"), (fromUtf16(c.kept) + QStringLiteral(" Method")));
    EXPECT_EQ(cells->contains("A2"), !c.kept.empty());
    EXPECT_EQ(cells->value("A2"), fromUtf16(c.kept));
    EXPECT_EQ(cells->value("A3"), "Cash");
}

INSTANTIATE_TEST_SUITE_P(Texts, UnheldCharacters, testing::ValuesIn(kUnheld),
                         [](const auto& info) { return std::string(info.param.name); });

// The same workbook opened in a spreadsheet program shows each text as kept.
TEST_F(AwkwardExport, AWorkbookWithoutItsUnheldCharactersOpensInOffice) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    TableExport t;
    t.names = {"method", "n"};
    t.headings = {"Method", "N"};
    t.types = {ColumnType::text(40), ColumnType::number()};
    for (const UnheldCase& c : kUnheld)
        t.rows.push_back({Value(fromUtf16(c.text)), Value(qint64(t.rows.size() + 1))});
    const QString file = dataPath("methods.xlsx");
    ASSERT_EQ(t.xlsx(file, true), 1) << TableExport::failure().toStdString();
    const QString office = libreOfficeCsv(file, dataPath("office"));
    ASSERT_FALSE(office.isEmpty()) << "LibreOffice could not open the workbook";
    const std::vector<QStringList> rows = parseCsv(office);
    ASSERT_EQ(rows.size(), std::size(kUnheld) + 1) << office.toStdString();
    for (size_t i = 0; i < std::size(kUnheld); ++i) {
        ASSERT_EQ(rows[i + 1].size(), 2) << office.toStdString();
        EXPECT_EQ(rows[i + 1][0], fromUtf16(kUnheld[i].kept)) << kUnheld[i].name;
        EXPECT_EQ(rows[i + 1][1], QString::number(i + 1)) << kUnheld[i].name;
    }
}
