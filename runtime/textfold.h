#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace rt {

// "The same text" without regard to case: two texts are the same name when they are
// equal letter by letter after Unicode case folding ("Émond" and "émond", "Weekly" and
// "WEEKLY", "Straße" and "STRASSE" are not: folding maps one letter to one letter). The
// program's comparisons, and SQLite's NOCASE and LIKE on Lodvane's connections, decide by
// this one function.

// The folded form of one character.
inline char32_t foldCase(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// `text` folded character by character.
QString foldedText(QStringView text);
bool sameText(QStringView a, QStringView b);

// The same rules on UTF-8, for the database. Texts order by their folded characters, so
// that texts of the letters A-Z alone keep the order SQLite's own NOCASE gives them;
// bytes that are not UTF-8 compare as they are.
int compareFoldedUtf8(QByteArrayView a, QByteArrayView b);
// SQL's LIKE, with the fold: '%' any run of characters, '_' one character, `escape`
// (0 for none) before either takes it literally.
bool likeFoldedUtf8(QByteArrayView pattern, QByteArrayView text, char32_t escape);

} // namespace rt
