/*
 * Folds, compares and matches texts without regard to case, character by character through
 * foldCase. One nextChar reads UTF-16 and the other UTF-8, and compareFolded is written once over
 * both, so sameText and compareFoldedUtf8 share one order. Each read moves an index the caller
 * holds, which must lie inside the text before the call. The list foldedIntoAscii builds on first
 * use is the only state kept between calls.
 */
#include "runtime/textfold.h"

namespace rt {

namespace {

// Above every character: a byte that does not begin a UTF-8 character stands for itself.
constexpr char32_t kRawByte = 0x110000;

// The character at `i` of `s`, `i` moved past it.
char32_t nextChar(QStringView s, qsizetype& i) {
    const char16_t c = s[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < s.size() && QChar::isLowSurrogate(s[i].unicode()))
        return QChar::surrogateToUcs4(c, s[i++].unicode());
    return c;
}

// The lead byte tells how many bytes follow, and the mask keeps its payload bits: C4 B0 has one
// more, so 0xC4 & 0x1F is 4, and 4 << 6 | 0x30 gives U+0130.
char32_t nextChar(QByteArrayView s, qsizetype& i) {
    const auto byte = [&s](qsizetype k) {
        return char32_t(static_cast<unsigned char>(s[k]));
    };
    const char32_t b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    const int extra = b >= 0xF0 && b < 0xF5   ? 3
                      : b >= 0xE0 && b < 0xF0 ? 2
                      : b >= 0xC2 && b < 0xE0 ? 1
                                              : -1;
    // A bad lead byte or a sequence cut off by the end uses up one byte only, so the bytes after
    // it are read afresh.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return kRawByte + b;
    }
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const char32_t t = byte(i + k);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return kRawByte + b;
        }
        c = (c << 6) | (t & 0x3F);
    }
    i += extra + 1;
    return c;
}

unsigned unit(QStringView s, qsizetype i) {
    return s[i].unicode();
}

unsigned unit(QByteArrayView s, qsizetype i) {
    return static_cast<unsigned char>(s[i]);
}

// Raw bytes lie beyond Unicode's range and must not reach foldCase.
char32_t fold(char32_t c) {
    return c >= kRawByte ? c : foldCase(c);
}

template <class View> int compareFolded(View a, View b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Letters A-Z and the other ASCII characters need no table.
        const unsigned x = unit(a, i), y = unit(b, j);
        // In either encoding a unit below 0x80 is a whole character, so both indexes may step by
        // one.
        if (x < 0x80 && y < 0x80) {
            const char32_t fx = foldCase(x), fy = foldCase(y);
            if (fx != fy)
                return fx < fy ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const char32_t fx = fold(nextChar(a, i)), fy = fold(nextChar(b, j));
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    // A text that ends first comes first: "ab" against "abc" gives 0 - 1.
    return (i < a.size()) - (j < b.size());
}

} // namespace

const std::vector<char32_t>& foldedIntoAscii() {
    static const std::vector<char32_t> found = [] {
        std::vector<char32_t> chars;
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
            if (!QChar::isSurrogate(c) && foldCase(c) < 0x80)
                chars.push_back(c);
        return chars;
    }();
    return found;
}

QString foldedText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = foldCase(nextChar(text, i));
        if (QChar::requiresSurrogates(c))
            out.append(QChar(QChar::highSurrogate(c))).append(QChar(QChar::lowSurrogate(c)));
        else
            out.append(QChar(char16_t(c)));
    }
    return out;
}

bool sameText(QStringView a, QStringView b) {
    return compareFolded(a, b) == 0;
}

qsizetype afterFoldedPrefix(QStringView text, QStringView prefix) {
    qsizetype i = 0, j = 0;
    while (j < prefix.size()) {
        // The end is tested first, since nextChar reads without checking.
        if (i == text.size() || foldCase(nextChar(text, i)) != foldCase(nextChar(prefix, j)))
            return -1;
    }
    return i;
}

int compareFoldedUtf8(QByteArrayView a, QByteArrayView b) {
    return compareFolded(a, b);
}

// On a mismatch only the last '%' is retried: for "%ab" on "aab", 'b' fails at the second 'a', so
// '%' takes the first 'a' and "ab" matches the rest.
bool likeFoldedUtf8(QByteArrayView pattern, QByteArrayView text, char32_t escape) {
    qsizetype p = 0, t = 0;
    // Where the last '%' was seen, and the text it has taken up to.
    qsizetype starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            qsizetype next = p;
            char32_t c = nextChar(pattern, next);
            bool literal = false;
            if (escape && c == escape) {
                // An escape with nothing after it matches no text.
                if (next >= pattern.size())
                    return false;
                c = nextChar(pattern, next);
                literal = true;
            }
            if (!literal && c == '%') {
                starP = p = next;
                starT = t;
                continue;
            }
            qsizetype after = t;
            const char32_t s = nextChar(text, after);
            if ((!literal && c == '_') || fold(c) == fold(s)) {
                p = next;
                t = after;
                continue;
            }
        }
        if (starP < 0)
            return false;
        // The last '%' takes one character more.
        nextChar(text, starT);
        t = starT;
        p = starP;
    }
    // With the text used up, only unescaped '%' can still match: "a%%" takes "a".
    while (p < pattern.size()) {
        qsizetype next = p;
        if (nextChar(pattern, next) != '%' || escape == '%')
            return false;
        p = next;
    }
    return true;
}

} // namespace rt
