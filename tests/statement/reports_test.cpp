// The printed statements. Each layout's text is compared with its golden file in
// tests/statement/data/; after a deliberate change of a layout, regenerate them with
//     LODVANE_UPDATE_GOLDEN=1 build/tests/test_statement --gtest_filter='*Golden*'
// and review the difference before committing it.

#include "tests/statement/statementtest.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <vector>

namespace {

QString golden(const QString& name) {
    return QStringLiteral(LODVANE_TEST_DATA "/") + name + QStringLiteral(".txt");
}

// Lines without trailing blanks, and no blank lines at the end.
QString normalised(QString text) {
    QStringList lines =
        text.replace(QStringLiteral("\f"), QStringLiteral("\n<page>\n")).split('\n');
    for (QString& l : lines)
        while (l.endsWith(' '))
            l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join('\n') + '\n';
}

struct GoldenCase {
    const char* name;
    int lines;
    const char* includeTax;
    const char* dataobject;
    const char* mustShow; // a text only this layout prints
    const char* mustLack; // a text this layout does not print
};

class StatementGolden : public StatementTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(StatementGolden, PrintedThroughThePrintDialog) {
    const GoldenCase& c = GetParam();
    hotel(c.lines, QString::fromLatin1(c.includeTax));
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_datawindow()->dataobject(), c.dataobject);
    printDialog(w, [](rt::Window* d) { d->triggerevent("cb_print", rt::Event::Clicked); });
    const QString file = rt::dataFile(QString::fromLatin1(c.dataobject) + ".pdf");
    ASSERT_TRUE(QFile::exists(file));
    const QString text = normalised(pdfText(file));
    EXPECT_TRUE(text.contains(c.mustShow)) << text.toStdString();
    EXPECT_FALSE(text.contains(c.mustLack)) << text.toStdString();

    const QString path = golden(QString::fromLatin1(c.name));
    if (qEnvironmentVariableIsSet("LODVANE_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text, QString::fromUtf8(in.readAll()));
}

// The words pdftotext finds on the first page of a printed PDF, with their boxes in
// points. It reads a text cut at its box's edge whole.
struct PrintedWord {
    double left = -1, top = 0, right = 0, bottom = 0;
    QString text;
};
std::vector<PrintedWord> printedWords(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-f", "1", "-l", "1", "-bbox", file, "-"});
    p.waitForFinished(30000);
    static const QRegularExpression pattern(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)<"));
    std::vector<PrintedWord> words;
    for (auto it = pattern.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
         it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}
PrintedWord printedWord(const QString& file, const QString& text) {
    for (const PrintedWord& w : printedWords(file))
        if (w.text == text)
            return w;
    return {};
}

// The first page as it looks, in grey, `kPerPoint` pixels a point.
constexpr int kPerPoint = 4;
QImage pagePicture(const QString& file) {
    const QString picture = file + QStringLiteral("-page");
    QProcess p;
    p.start("pdftoppm", {"-f", "1", "-l", "1", "-r", QString::number(72 * kPerPoint), "-gray",
                         "-png", "-singlefile", file, picture});
    p.waitForFinished(60000);
    return QImage(picture + QStringLiteral(".png"));
}

// Whether column `x` of the picture holds ink within the word's height.
bool inkAt(const QImage& page, int x, const PrintedWord& word) {
    const int top = int(word.top * kPerPoint) + 2, bottom = int(word.bottom * kPerPoint) - 2;
    for (int y = top; y <= bottom; ++y)
        if (page.valid(x, y) && qGray(page.pixel(x, y)) < 160)
            return true;
    return false;
}

// The blank room, in points, before a printed word on the first page as it looks: from the
// word back to the nearest ink on its line, a text cut at its box included. -1 when
// nothing is printed before it.
double blankBefore(const QString& file, const PrintedWord& word) {
    const QImage page = pagePicture(file);
    const int from = int(word.left * kPerPoint) - 1;
    for (int x = from; x >= 0 && !page.isNull(); --x)
        if (inkAt(page, x, word))
            return double(from - x) / kPerPoint;
    return -1;
}

// A guest from a long city in a long province of a long country: on paper each address
// text stands apart from whatever is printed before it on its line, in every layout.
TEST_P(StatementGolden, ALongAddressStandsApartFromWhatFollowsItOnPaper) {
    const GoldenCase& c = GetParam();
    hotel(c.lines, QString::fromLatin1(c.includeTax));
    exec("UPDATE reservations_tb SET city = 'Rancho Santa Margarita', state_province = "
         "'Newfoundland and Labrador', country = 'United Kingdom of Great Britain', "
         "postal_code = 'ERSM 92688-1234'");
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    printDialog(w, [](rt::Window* d) { d->triggerevent("cb_print", rt::Event::Clicked); });
    const QString file = rt::dataFile(QString::fromLatin1(c.dataobject) + ".pdf");
    for (const char* second : {"Newfoundland", "ERSM"}) {
        SCOPED_TRACE(second);
        const PrintedWord word = printedWord(file, QString::fromLatin1(second));
        ASSERT_GE(word.left, 0) << pdfText(file).toStdString();
        // Nothing before it on its line, or nearly the room a text sliding after a shorter
        // one keeps (16 units, 2.6 points): a cut letter close to the word reads as part of it.
        const double blank = blankBefore(file, word);
        EXPECT_TRUE(blank < 0 || blank >= 2.4) << blank;
    }
}

// Whether a printed text is drawn whole on the first page: its last word stands on its
// own (a text cut at its box's edge runs into the text that covers its end) and the ink
// reaches into the last `points` of that word.
bool printedWhole(const QString& file, const QString& text, double points = 3) {
    const std::vector<PrintedWord> words = printedWords(file);
    const QString last = text.split(QLatin1Char(' ')).last();
    const auto word = std::find_if(words.begin(), words.end(),
                                   [&last](const PrintedWord& w) { return w.text == last; });
    if (word == words.end())
        return false;
    for (const PrintedWord& other : words)
        if (&other != &*word && other.left < word->right && other.right > word->left &&
            other.top < word->bottom && other.bottom > word->top)
            return false;
    const QImage page = pagePicture(file);
    const int right = int(word->right * kPerPoint);
    for (int x = right - int(points * kPerPoint); x <= right; ++x)
        if (inkAt(page, x, *word))
            return true;
    return false;
}

// The guest's address at the longest a clerk types it, under three letterhead lines where
// the layout has them: every text is printed whole, its last letters on paper.
TEST_P(StatementGolden, TheGuestsLongestAddressIsPrintedWhole) {
    const GoldenCase& c = GetParam();
    hotel(c.lines ? 3 : 0, QString::fromLatin1(c.includeTax));
    const char* const address[] = {"Apartment 12, 4750 Old Orchard Road",
                                   "Rancho Santa Margarita de la Sierra",
                                   "Newfoundland and Labrador Province",
                                   "The United Kingdom of Great Britain", "ERSM 92688-1234"};
    exec("UPDATE reservations_tb SET street_address = ?, city = ?, state_province = ?, country "
         "= ?, postal_code = ?",
         {QString::fromLatin1(address[0]), QString::fromLatin1(address[1]),
          QString::fromLatin1(address[2]), QString::fromLatin1(address[3]),
          QString::fromLatin1(address[4])});
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_datawindow()->dataobject(), c.dataobject);
    printDialog(w, [](rt::Window* d) { d->triggerevent("cb_print", rt::Event::Clicked); });
    const QString file = rt::dataFile(QString::fromLatin1(c.dataobject) + ".pdf");
    for (const char* text : address)
        EXPECT_TRUE(printedWhole(file, QString::fromLatin1(text))) << text << " is cut short";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StatementGolden,
    ::testing::Values(GoldenCase{"r_statement", 0, "No", "r_statement",
                                 "Phone:", "Tax on Room Rental"},
                      GoldenCase{"r_statement_letterhead", 2, "No", "r_statement_letterhead",
                                 "VAT on Room Charge:", "Phone:"},
                      GoldenCase{"r_statement_taxin", 0, "Yes", "r_statement_taxin",
                                 "Tax on Room Rental", "Total after Tax"},
                      GoldenCase{"r_statement_letterhead_taxin", 1, "Yes",
                                 "r_statement_letterhead_taxin", "Tax on Room Rental", "Email:"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The sections' rules, read from the statement as shown ----

class StatementReport : public StatementTest {
protected:
    // The statement `dataobject` of reservation 7, every section shown.
    std::unique_ptr<rt::DataWindow> report(const QString& dataobject) {
        auto dw = std::make_unique<rt::DataWindow>();
        dw->setDataObject(dataobject);
        dw->settransobject(sqlca);
        dw->retrieve(7);
        dw->resize(3000, 6000);
        return dw;
    }
    // Every drawn object's text by name (the first of a name).
    static std::map<QString, QString> shown(rt::DataWindow& dw) {
        std::map<QString, QString> items;
        for (const rt::DrawItem& i : dw.shownPage().items)
            items.emplace(i.name, i.text);
        return items;
    }
    static const rt::DrawItem* item(const rt::ReportPage& page, const QString& name) {
        for (const rt::DrawItem& i : page.items)
            if (i.name == name)
                return &i;
        return nullptr;
    }
};

struct SubtotalCase {
    const char* name;
    const char* dataobject;
    rt::Value roomTax;
    rt::Value chargesTax;
    rt::Value taxName;
    std::map<QString, QString> lines; // label or amount object: its text; absent: not shown
};

class SubtotalLines : public StatementReport, public ::testing::WithParamInterface<SubtotalCase> {};

TEST_P(SubtotalLines, ShownByTheTaxes) {
    const SubtotalCase& c = GetParam();
    company(0, QStringLiteral("No"));
    reservation(c.roomTax, c.chargesTax, c.taxName);
    auto dw = report(QString::fromLatin1(c.dataobject));
    const auto items = shown(*dw);
    for (const char* object :
         {"subtotal_t", "sub_total_1", "taxname", "room_tax_c", "charges_tax_t", "charges_tax_c",
          "total_after_tax_t", "sub_total_2"}) {
        SCOPED_TRACE(object);
        const auto want = c.lines.find(QString::fromLatin1(object));
        const auto got = items.find(QString::fromLatin1(object));
        ASSERT_EQ(got != items.end(), want != c.lines.end());
        if (want != c.lines.end()) {
            EXPECT_EQ(got->second, want->second);
        }
    }
}

const rt::Decimal k0 = rt::Decimal(0);
const rt::Decimal k24 = rt::Decimal::fromString("24.00");
const rt::Decimal k12_50 = rt::Decimal::fromString("12.50");

INSTANTIATE_TEST_SUITE_P(
    Taxes, SubtotalLines,
    ::testing::Values(
        SubtotalCase{"no_tax", "d_statement_subtotal", k0, rt::Value(), QStringLiteral("VAT"), {}},
        SubtotalCase{"no_tax_included",
                     "d_statement_subtotal_taxin",
                     rt::Value(),
                     k0,
                     QStringLiteral("VAT"),
                     {}},
        SubtotalCase{"charges_tax_only",
                     "d_statement_subtotal",
                     k0,
                     k12_50,
                     QStringLiteral("VAT"),
                     {{"subtotal_t", "Subtotal   "},
                      {"sub_total_1", "306.25"},
                      {"charges_tax_t", "Tax on Service Charges   "},
                      {"charges_tax_c", "12.50"},
                      {"total_after_tax_t", "Total after Tax   "},
                      {"sub_total_2", "318.75"}}},
        SubtotalCase{"room_tax_named",
                     "d_statement_subtotal",
                     k24,
                     k0,
                     QStringLiteral("VAT"),
                     {{"subtotal_t", "Subtotal   "},
                      {"sub_total_1", "306.25"},
                      {"taxname", "VAT on Room Charge:   8.00%   "},
                      {"room_tax_c", "24.00"},
                      {"total_after_tax_t", "Total after Tax   "},
                      {"sub_total_2", "330.25"}}},
        SubtotalCase{"empty_tax_name",
                     "d_statement_subtotal",
                     k24,
                     rt::Value(),
                     QString(),
                     {{"subtotal_t", "Subtotal   "},
                      {"sub_total_1", "306.25"},
                      {"taxname", "Tax on Room Charge   "},
                      {"room_tax_c", "24.00"},
                      {"total_after_tax_t", "Total after Tax   "},
                      {"sub_total_2", ""}}},
        SubtotalCase{"taxes_included",
                     "d_statement_subtotal_taxin",
                     k24,
                     k12_50,
                     rt::Value(),
                     {{"subtotal_t", "Subtotal   "}, {"sub_total_1", "342.75"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementReport, RefundLowersThePaymentsTotalShownNegatedInRed) {
    company(0, QStringLiteral("No"));
    reservation();
    payment(1, "2026-12-10", "300.00", "Visa");
    payment(2, "2026-12-11", "-50.00", "Refund");
    auto dw = report(QStringLiteral("d_statement_payments"));
    const rt::ReportPage page = dw->shownPage();
    const rt::DrawItem* total = item(page, QStringLiteral("total_payments"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, "(250.00)");
    EXPECT_EQ(total->colour, QColor(Qt::red));
    EXPECT_EQ(shown(*dw)[QStringLiteral("payments_tb_payment_method")], "Visa");
}

TEST_F(StatementReport, WithoutACompanyTaxNumberTheTaxNumberAndRoomTaxLinesGo) {
    for (const rt::Value& number : {rt::Value(), rt::Value(QString())}) {
        company(0, QStringLiteral("Yes"), number);
        reservation();
        auto dw = report(QStringLiteral("d_statement_total_taxin"));
        auto items = shown(*dw);
        EXPECT_EQ(items.count("tax_number_t"), 0u);
        EXPECT_EQ(items.count("reservations_tb_company_taxnumber"), 0u);
        EXPECT_EQ(items.count("room_tax_t"), 0u) << "whatever the room tax";
        EXPECT_EQ(items["charges_tax_t"], "Tax on Service Charges");
        EXPECT_EQ(items["reservations_tb_balance_due"], "182.75");
    }
    company(0, QStringLiteral("Yes"));
    auto dw = report(QStringLiteral("d_statement_total_taxin"));
    auto items = shown(*dw);
    EXPECT_EQ(items["tax_number_t"], "Tax Number");
    EXPECT_EQ(items["room_tax_t"], "Tax on Room Rental");
    EXPECT_EQ(items["reservations_tb_tax_amount"], "24.00");
}

TEST_F(StatementReport, TotalDueIsTheStoredBalanceAndANullAmountPrintsAnEmptyCell) {
    company(0, QStringLiteral("No"));
    reservation();
    exec("UPDATE reservations_tb SET balance_due = 999.99, discount = NULL");
    auto total = report(QStringLiteral("d_statement_total"));
    EXPECT_EQ(shown(*total)[QStringLiteral("reservations_tb_balance_due")], "999.99");
    EXPECT_EQ(shown(*total)[QStringLiteral("total_due_t")], "Total Due");
    auto discount = report(QStringLiteral("d_statement_discount"));
    auto items = shown(*discount);
    EXPECT_EQ(items[QStringLiteral("discount_t")], "Less Discount   ");
    ASSERT_EQ(items.count("amount_c"), 1u);
    EXPECT_EQ(items[QStringLiteral("amount_c")], "");
}

TEST_F(StatementTest, ALongStatementNumbersItsPages) {
    hotel();
    for (int no = 3; no <= 40; ++no)
        charge(no, "Minibar", "2026-12-12", "4.00", "0.32");
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    printDialog(w, [](rt::Window* d) { d->triggerevent("cb_print", rt::Event::Clicked); });
    const QString file = rt::dataFile(QStringLiteral("r_statement.pdf"));
    const QString one = pdfText(file, 1), two = pdfText(file, 2);
    EXPECT_TRUE(one.contains("Page 1 of 2")) << one.toStdString();
    EXPECT_TRUE(two.contains("Total Due")) << two.toStdString();
    EXPECT_TRUE(two.contains("Service #")) << "the charges' headings again over their rows";
    // The page text belongs to the heading, which prints once, at the top.
    EXPECT_FALSE(two.contains("Page ")) << two.toStdString();
}

TEST_F(StatementTest, LetterheadLinesPrintTheStatement100UnitsALineLower) {
    hotel();
    auto firstLineY = [&](int lines) {
        company(lines, QStringLiteral("No"));
        w_statement* w = openStatement();
        EXPECT_EQ(w->dw_datawindow()->dataobject(), "r_statement_letterhead");
        printDialog(w, [](rt::Window* d) { d->triggerevent("cb_print", rt::Event::Clicked); });
        rt::close(w);
        flush();
        return wordY(rt::dataFile(QStringLiteral("r_statement_letterhead.pdf")), "Dec/14/2026");
    };
    const double one = firstLineY(1);
    const double three = firstLineY(3);
    ASSERT_GT(one, 0);
    // 384 units an inch, printed at the dialog's zoom of 110.
    EXPECT_NEAR(three - one, 200.0 / 384 * 72 * 1.10, 3);
}

} // namespace
