#include "runtime/textorder.h"

#include <QLocale>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace rt {

namespace {

QLocale collating() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}

bool plain(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

// Two plain texts by their characters' weights, those of weight 0 passed over; a text
// that ends first comes first.
int weighed(const TextOrder::Weights& w, QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    for (;;) {
        while (i < a.size() && w[a[i].unicode()] == 0)
            ++i;
        while (j < b.size() && w[b[j].unicode()] == 0)
            ++j;
        if (i == a.size() || j == b.size())
            return int(i < a.size()) - int(j < b.size());
        if (const int d = int(w[a[i].unicode()]) - int(w[b[j].unicode()]))
            return d;
        ++i;
        ++j;
    }
}

// The first eight weights of a plain text, the first in the highest byte: texts whose
// heads differ are ordered by them.
std::uint64_t head(const TextOrder::Weights& w, QStringView text) {
    std::uint64_t h = 0;
    int taken = 0;
    for (qsizetype i = 0; i < text.size() && taken < 8; ++i)
        if (const std::uint8_t weight = w[text[i].unicode()]) {
            h |= std::uint64_t(weight) << (56 - 8 * taken);
            ++taken;
        }
    return h;
}

int sign(int c) {
    return (c > 0) - (c < 0);
}

// The collator's weight of each ASCII character: its place among the others, those it
// finds equal (a letter in either case) alike, 0 for those it passes over. Kept only when
// the collator orders texts made of them as their weights do, which texts that put every
// character between letters, before and after one, and doubled, and every pair of letters
// and digits show: a collation that passes over punctuation at first, or takes two
// characters as one ("aa" in Danish, "ch" in Czech), fails them.
std::unique_ptr<TextOrder::Weights> deriveWeights(const QCollator& collator) {
    auto weights = std::make_unique<TextOrder::Weights>();
    weights->fill(0);
    // Compared after a letter: the collator puts an empty text before every other.
    std::vector<QString> single;
    for (char16_t c = 0; c < 128; ++c)
        if (collator.compare(QStringLiteral("a") + QChar(c), QStringLiteral("a")) != 0)
            single.push_back(QString(QChar(c)));
    std::stable_sort(single.begin(), single.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    int weight = 0;
    for (size_t i = 0; i < single.size(); ++i) {
        if (i == 0 || collator.compare(single[i - 1], single[i]) != 0)
            ++weight;
        (*weights)[single[i][0].unicode()] = std::uint8_t(weight);
    }

    std::vector<QString> probes = {QString(),
                                   QStringLiteral("ab"),
                                   QStringLiteral("a b"),
                                   QStringLiteral("ab1"),
                                   QStringLiteral("a10"),
                                   QStringLiteral("a9"),
                                   QStringLiteral("AB"),
                                   QStringLiteral("aB")};
    for (char16_t c = 0; c < 128; ++c) {
        const QChar q(c);
        for (const char* around : {"a%1z", "%1a", "z%1", "%1%1", "A%1", "%1"})
            probes.push_back(QString::fromLatin1(around).arg(q));
    }
    // Every pair of letters and digits, for a language that takes two as one ("ch").
    const QString alnum = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    for (const QChar a : alnum)
        for (const QChar b : alnum)
            probes.push_back(QString(a) + b);
    const TextOrder::Weights& w = *weights;
    std::sort(probes.begin(), probes.end(), [&w](const QString& a, const QString& b) {
        const int c = weighed(w, a, b);
        return c != 0 ? c < 0 : a < b;
    });
    // Neighbours agreeing is enough: both orders are orders. Texts equal either way are
    // ordered as written, as compare() does.
    const auto full = [](int c, const QString& a, const QString& b) {
        return sign(c != 0 ? c : a.compare(b, Qt::CaseSensitive));
    };
    for (size_t i = 1; i < probes.size(); ++i) {
        const QString& a = probes[i - 1];
        const QString& b = probes[i];
        if (full(collator.compare(a, b), a, b) != full(weighed(w, a, b), a, b))
            return nullptr;
    }
    return weights;
}

// The weights of a locale's collator, worked out once.
const TextOrder::Weights* weightsFor(const QCollator& collator) {
    static std::mutex guard;
    static std::map<QString, std::unique_ptr<TextOrder::Weights>> known;
    const std::lock_guard<std::mutex> lock(guard);
    const QString name = collator.locale().bcp47Name();
    auto it = known.find(name);
    if (it == known.end())
        it = known.emplace(name, deriveWeights(collator)).first;
    return it->second.get();
}

} // namespace

TextOrder::TextOrder() : collator_(collating()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    weights_ = weightsFor(collator_);
}

QString TextOrder::name() const {
    return collator_.locale().bcp47Name();
}

int TextOrder::collate(QStringView a, QStringView b) const {
    if (weights_ && plain(a) && plain(b))
        return weighed(*weights_, a, b);
    return collator_.compare(a, b);
}

int TextOrder::compare(QStringView a, QStringView b) const {
    const int c = collate(a, b);
    if (c != 0)
        return c;
    return a.compare(b, Qt::CaseSensitive);
}

std::vector<int> TextOrder::ranks(const std::vector<QStringView>& texts) const {
    // Plain texts in order by their heads, and by their whole weights where those agree;
    // the others by their collation keys; then the two merged.
    struct Plain {
        std::uint64_t head;
        std::uint32_t index;
    };
    std::vector<Plain> plains;
    std::vector<std::uint32_t> others;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (weights_ && plain(texts[i]))
            plains.push_back({head(*weights_, texts[i]), std::uint32_t(i)});
        else
            others.push_back(std::uint32_t(i));
    }
    std::sort(plains.begin(), plains.end(), [&](const Plain& a, const Plain& b) {
        if (a.head != b.head)
            return a.head < b.head;
        return compare(texts[a.index], texts[b.index]) < 0;
    });
    if (!others.empty()) {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(others.size());
        for (const std::uint32_t i : others)
            keys.push_back(collator_.sortKey(texts[i].toString()));
        std::vector<std::uint32_t> byKey(others.size());
        for (std::uint32_t k = 0; k < byKey.size(); ++k)
            byKey[k] = k;
        std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) {
            const int c = keys[a].compare(keys[b]);
            return c != 0 ? c < 0 : texts[others[a]].compare(texts[others[b]]) < 0;
        });
        for (std::uint32_t& k : byKey)
            k = others[k];
        others.swap(byKey);
    }
    std::vector<int> rank(texts.size());
    size_t p = 0, o = 0;
    for (int place = 0; place < int(texts.size()); ++place) {
        const bool fromPlain =
            o == others.size() ||
            (p < plains.size() && compare(texts[plains[p].index], texts[others[o]]) < 0);
        rank[fromPlain ? plains[p++].index : others[o++]] = place;
    }
    return rank;
}

} // namespace rt
