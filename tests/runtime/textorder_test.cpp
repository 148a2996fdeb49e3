#include "runtime/textorder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct OrderLocale {
    const char* name;
    QLocale locale;
};

void PrintTo(const OrderLocale& l, std::ostream* os) {
    *os << l.name;
}

int sign(int c) {
    return (c > 0) - (c < 0);
}

// Texts of plain ASCII as a desk types them, and any mixture of the characters that
// collations treat apart: both cases, digits, spaces, punctuation, a tab, a control
// character, and the letters that some languages join ("aa", "ch", "ll", "dz").
QStringList plainTexts() {
    QStringList texts = {QString(),
                         "a",
                         "A",
                         "aa",
                         "Aalborg",
                         "ab",
                         "a b",
                         "a-b",
                         "a'b",
                         "a,b",
                         "ab1",
                         "a10",
                         "a9",
                         "O'Brien",
                         "Obrien",
                         "o brien",
                         "de la Cruz",
                         "Dela",
                         "delacruz",
                         "McDonald",
                         "Mc Donald",
                         "Chapman",
                         "Cz",
                         "Hradec",
                         "Hz",
                         "llama",
                         "Lz",
                         "dzban",
                         "Dz",
                         "Smith, John",
                         "Smith John",
                         "Smith-Jones, Ann",
                         "SMITH, JOHN",
                         "smith, john",
                         "Smithe",
                         "Zeeland",
                         "Yates",
                         "Ivy",
                         "Jay",
                         "1",
                         "10",
                         "9",
                         " ",
                         "-",
                         "_",
                         "~",
                         "a\tb",
                         "a\x01"
                         "b",
                         "ab\x01",
                         "Anderson-Bakelomi, James",
                         "Anderson-Bakelo, James",
                         "anderson-bakelo, james",
                         "Anderson-Bakelo, Jamie",
                         "Anderson-Bakelo,James",
                         "Anderson Bakelo, James",
                         "Anderson-Bakelo, James Jr"};
    const QString alphabet =
        QStringLiteral("aAbBcChHiIjJlLyYzZdD09 -,.'&/\t") + QChar(1) + QChar(0x7f);
    quint64 s = 20261214;
    const auto next = [&s] {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return int(s >> 33);
    };
    while (texts.size() < 1500) {
        QString t;
        for (int n = next() % 7; n > 0; --n)
            t += alphabet[next() % alphabet.size()];
        texts << t;
    }
    // Long texts that begin alike: a name of 8, 16 or 24 characters that begins others
    // ("Abe, Ann" and "Abe, Annette"), and texts that agree for longer than that.
    texts << "Abe, Annika"
          << "Abe, Ann"
          << "Abe, Annette"
          << "Abe, Annie"
          << "Abe, Anna"
          << "Abe, Annabel"
          << "ABE, ANN"
          << "abe, anN"
          << "Abe, AnnA"
          << "Lee, Ann"
          << "Lee, Anne"
          << "Richmond"
          << "Richmonds"
          << "Johnson, Michael"
          << "Johnson, Michaela"
          << "Johnson, Michael J";
    const QString shortAlphabet = QStringLiteral("aAb ,-");
    std::vector<QString> stems;
    for (const int length : {7, 8, 9, 15, 16, 17, 23, 24, 25}) {
        QString stem;
        for (int k = 0; k < length; ++k)
            stem += shortAlphabet[next() % 2];
        stems.push_back(stem);
    }
    while (texts.size() < 2300) {
        QString t = stems[size_t(next()) % stems.size()];
        if (next() % 3 == 0)
            t[next() % t.size()] = shortAlphabet[next() % shortAlphabet.size()];
        for (int n = next() % 11; n > 0; --n)
            t += shortAlphabet[next() % shortAlphabet.size()];
        texts << t;
    }
    return texts;
}

} // namespace

// Lists sort names as the locale collates them, and where it finds two equal (in letter
// case only), as written; plain texts are compared by weights the collator gave, which
// must change nothing, in any locale, whether or not its collation joins letters.
class TextOrderLocales : public testing::TestWithParam<OrderLocale> {
protected:
    void SetUp() override { QLocale::setDefault(GetParam().locale); }
    void TearDown() override { QLocale::setDefault(before_); }

    static int expected(const QCollator& collator, const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        return sign(c != 0 ? c : a.compare(b, Qt::CaseSensitive));
    }

    // Texts of plain ASCII also as a list holds them, a byte a character.
    static std::vector<QByteArray> oneByte(const QStringList& texts) {
        std::vector<QByteArray> bytes;
        for (const QString& t : texts)
            bytes.push_back(
                std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 128; })
                    ? t.toLatin1()
                    : QByteArray());
        return bytes;
    }
    // The text at i, in its one-byte form where asked and it has one.
    static QAnyStringView either(const QStringList& texts, const std::vector<QByteArray>& bytes,
                                 qsizetype i, bool oneByteForm) {
        if (oneByteForm && !bytes[size_t(i)].isEmpty())
            return QLatin1StringView(bytes[size_t(i)]);
        return texts[i];
    }

private:
    const QLocale before_;
};

TEST_P(TextOrderLocales, PlainTextsComeInTheCollatorsOrder) {
    const rt::TextOrder order;
    const QLocale locale = GetParam().locale.language() == QLocale::C
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : GetParam().locale;
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QStringList texts = plainTexts();
    const std::vector<QByteArray> bytes = oneByte(texts);
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i % 23; j < texts.size(); j += 23)
            ASSERT_EQ(
                sign(order.compare(either(texts, bytes, i, i % 2), either(texts, bytes, j, j % 3))),
                expected(collator, texts[i], texts[j]))
                << "'" << qPrintable(texts[i]) << "' and '" << qPrintable(texts[j]) << "'";
}

// A text's rank is its place among the distinct texts in compare()'s order; texts alike
// share one, repeated or not, plain or not.
TEST_P(TextOrderLocales, RanksPlaceEveryTextAsCompareOrdersThem) {
    const rt::TextOrder order;
    QStringList texts = plainTexts();
    for (const char* accented : {"Åberg, Lars", "Émond, Zoé", "Müller, Jan", "Zúñiga, Ana",
                                 "Ørsted, Hans", "Çelik, Ayşe", "Æsop", "Chrudim", "Øa"})
        texts << QString::fromUtf8(accented);
    // Every tenth again, and the accented ones.
    const qsizetype once = texts.size();
    for (qsizetype i = 0; i < once; i += 10)
        texts << texts[i];
    for (qsizetype i = once - 9; i < once; ++i)
        texts << texts[i];
    const std::vector<QByteArray> bytes = oneByte(texts);
    std::vector<QAnyStringView> views;
    for (qsizetype i = 0; i < texts.size(); ++i)
        views.push_back(either(texts, bytes, i, i % 2));
    const std::vector<int> ranks = order.ranks(views);

    QStringList distinct = texts;
    distinct.removeDuplicates();
    std::sort(distinct.begin(), distinct.end(),
              [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    ASSERT_EQ(ranks.size(), views.size());
    for (size_t i = 0; i < views.size(); ++i)
        ASSERT_EQ(distinct.value(ranks[i]), texts[qsizetype(i)]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, TextOrderLocales,
    testing::Values(OrderLocale{"English", QLocale(QLocale::English, QLocale::UnitedStates)},
                    OrderLocale{"NoLanguage", QLocale::c()},
                    OrderLocale{"French", QLocale(QLocale::French, QLocale::France)},
                    OrderLocale{"German", QLocale(QLocale::German, QLocale::Germany)},
                    OrderLocale{"Swedish", QLocale(QLocale::Swedish, QLocale::Sweden)},
                    OrderLocale{"Danish", QLocale(QLocale::Danish, QLocale::Denmark)},
                    OrderLocale{"Czech", QLocale(QLocale::Czech, QLocale::CzechRepublic)},
                    OrderLocale{"Lithuanian", QLocale(QLocale::Lithuanian, QLocale::Lithuania)},
                    OrderLocale{"Hungarian", QLocale(QLocale::Hungarian, QLocale::Hungary)}),
    [](const testing::TestParamInfo<OrderLocale>& i) { return std::string(i.param.name); });
