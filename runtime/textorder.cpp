#include "runtime/textorder.h"

#include <QHash>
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

// A character of a text in any of its forms.
char16_t unit(QChar c) {
    return c.unicode();
}
char16_t unit(char c) {
    return static_cast<unsigned char>(c);
}

bool plain(QAnyStringView text) {
    return text.visit([](auto chars) {
        return std::all_of(chars.begin(), chars.end(), [](auto c) { return unit(c) < 128; });
    });
}

// Two plain texts by their characters' weights, those of weight 0 passed over; a text
// that ends first comes first.
int weighed(const TextOrder::Weights& w, QAnyStringView a, QAnyStringView b) {
    return a.visit([&](auto x) {
        return b.visit([&](auto y) {
            qsizetype i = 0, j = 0;
            for (;;) {
                while (i < x.size() && w[unit(x[i])] == 0)
                    ++i;
                while (j < y.size() && w[unit(y[j])] == 0)
                    ++j;
                if (i == x.size() || j == y.size())
                    return int(i < x.size()) - int(j < y.size());
                if (const int d = int(w[unit(x[i])]) - int(w[unit(y[j])]))
                    return d;
                ++i;
                ++j;
            }
        });
    });
}

// A plain text among those ranked: eight of its weights as one number, the first in the
// highest byte, and how many it has; where they are is kept apart.
struct Plain {
    std::uint64_t word;
    std::uint32_t index, size;
};

// Plain texts in the order of their weights, eight at a time from the `depth`th eight on,
// the texts that agree on them ordered by the eight after, and those that end there as
// written.
void sortPlain(std::vector<Plain>::iterator begin, std::vector<Plain>::iterator end, size_t depth,
               const std::vector<std::uint8_t>& weights, const std::vector<std::uint32_t>& from,
               const std::vector<QAnyStringView>& texts) {
    const size_t first = depth * 8;
    for (auto p = begin; p != end; ++p) {
        p->word = 0;
        const std::uint8_t* w = weights.data() + from[p->index];
        for (size_t k = first; k < first + 8 && k < p->size; ++k)
            p->word |= std::uint64_t(w[k]) << (56 - 8 * (k - first));
    }
    // Weights are never 0: of texts that agree on these eight, those that end within them
    // are alike but for their letters as written, and come before those that go on, which
    // are ordered by the eight after. One text that ends and one that goes on are never
    // left to the letters: the order stays a strict weak one.
    std::sort(begin, end, [&](const Plain& a, const Plain& b) {
        if (a.word != b.word)
            return a.word < b.word;
        const bool aEnds = a.size <= first + 8, bEnds = b.size <= first + 8;
        if (aEnds != bEnds)
            return aEnds;
        return aEnds &&
               QAnyStringView::compare(texts[a.index], texts[b.index], Qt::CaseSensitive) < 0;
    });
    for (auto group = begin; group != end;) {
        auto next = group + 1;
        while (next != end && next->word == group->word)
            ++next;
        auto goesOn = group;
        while (goesOn != next && goesOn->size <= first + 8)
            ++goesOn;
        if (next - goesOn > 1)
            sortPlain(goesOn, next, depth + 1, weights, from, texts);
        group = next;
    }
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

int TextOrder::collate(QAnyStringView a, QAnyStringView b) const {
    if (weights_ && plain(a) && plain(b))
        return weighed(*weights_, a, b);
    return collator_.compare(a.toString(), b.toString());
}

int TextOrder::compare(QAnyStringView a, QAnyStringView b) const {
    const int c = collate(a, b);
    if (c != 0)
        return c;
    return QAnyStringView::compare(a, b, Qt::CaseSensitive);
}

std::vector<int> TextOrder::ranks(const std::vector<QAnyStringView>& texts) const {
    // Plain texts by their weights, one after another in one buffer, compared eight at a
    // time; the others by their collation keys, one for each distinct text; then the two
    // merged, texts alike taking one place.
    std::vector<std::uint8_t> weights;
    std::vector<std::uint32_t> from;
    std::vector<Plain> plains;
    std::vector<std::uint32_t> others;
    if (weights_) {
        size_t characters = 0;
        for (const QAnyStringView t : texts)
            characters += size_t(t.size());
        weights.reserve(characters);
        from.resize(texts.size());
        plains.reserve(texts.size());
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!weights_) {
            others.push_back(std::uint32_t(i));
            continue;
        }
        const size_t start = weights.size();
        const bool isPlain = texts[i].visit([&](auto chars) {
            for (const auto c : chars) {
                if (unit(c) >= 128)
                    return false;
                if (const std::uint8_t w = (*weights_)[unit(c)])
                    weights.push_back(w);
            }
            return true;
        });
        if (!isPlain) {
            weights.resize(start);
            others.push_back(std::uint32_t(i));
            continue;
        }
        from[i] = std::uint32_t(start);
        plains.push_back({0, std::uint32_t(i), std::uint32_t(weights.size() - start)});
    }
    sortPlain(plains.begin(), plains.end(), 0, weights, from, texts);
    std::vector<std::uint8_t>().swap(weights);
    std::vector<std::uint32_t>().swap(from);
    if (!others.empty()) {
        QHash<QString, std::uint32_t> distinct;
        std::vector<std::uint32_t> keyOf(others.size());
        std::vector<QCollatorSortKey> keys;
        for (size_t k = 0; k < others.size(); ++k) {
            const QString t = texts[others[k]].toString();
            auto it = distinct.constFind(t);
            if (it == distinct.cend()) {
                it = distinct.insert(t, std::uint32_t(keys.size()));
                keys.push_back(collator_.sortKey(t));
            }
            keyOf[k] = it.value();
        }
        std::vector<std::uint32_t> byKey(others.size());
        for (std::uint32_t k = 0; k < byKey.size(); ++k)
            byKey[k] = k;
        std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) {
            const int c = keys[keyOf[a]].compare(keys[keyOf[b]]);
            return c != 0 ? c < 0 : QAnyStringView::compare(texts[others[a]], texts[others[b]]) < 0;
        });
        for (std::uint32_t& k : byKey)
            k = others[k];
        others.swap(byKey);
    }
    std::vector<int> rank(texts.size());
    size_t p = 0, o = 0;
    int place = -1;
    const QAnyStringView* last = nullptr;
    while (p < plains.size() || o < others.size()) {
        const bool fromPlain =
            o == others.size() ||
            (p < plains.size() && compare(texts[plains[p].index], texts[others[o]]) < 0);
        const std::uint32_t i = fromPlain ? plains[p++].index : others[o++];
        if (!last || *last != texts[i])
            ++place;
        last = &texts[i];
        rank[i] = place;
    }
    return rank;
}

} // namespace rt
