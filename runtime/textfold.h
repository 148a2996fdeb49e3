#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

namespace rt {

// "The same text" without regard to case: two texts are the same name when they are
// equal letter by letter in small letters ("Émond" and "émond", "Weekly" and "WEEKLY";
// "Straße" and "STRASSE" are not: one letter maps to one letter). Each letter maps as
// PostgreSQL's lower() maps it on a UTF-8 database, whose citext decides there, so that
// the program, SQLite's NOCASE and LIKE on Lodvane's connections, and a shared database
// take the same texts for one name ("İ" and "i" are one; "ς" and "σ", "ſ" and "s", "µ"
// and "μ" are two).

// The small form of one character.
inline char32_t foldCase(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    // Unicode's one-letter small form of the dotted capital I, which Qt leaves as it is.
    if (c == 0x130)
        return 'i';
    return QChar::toLower(c);
}

// The characters beyond ASCII whose small form is ASCII ("İ" and the Kelvin sign), in
// order: those that make a text of other characters the same as one of ASCII alone.
// Found once from foldCase, so that they follow it.
const std::vector<char32_t>& foldedIntoAscii();

// `text` folded character by character.
QString foldedText(QStringView text);
bool sameText(QStringView a, QStringView b);
// Where `text` goes on past `prefix` when it begins with it letter for letter in small
// letters ("İzmir Tur" past "izm": 3); -1 when it does not.
qsizetype afterFoldedPrefix(QStringView text, QStringView prefix);

// The same rules on UTF-8, for the database. Texts order by their folded characters, so
// that texts of the letters A-Z alone keep the order SQLite's own NOCASE gives them;
// bytes that are not UTF-8 compare as they are.
int compareFoldedUtf8(QByteArrayView a, QByteArrayView b);
// SQL's LIKE, with the fold: '%' any run of characters, '_' one character, `escape`
// (0 for none) before either takes it literally.
bool likeFoldedUtf8(QByteArrayView pattern, QByteArrayView text, char32_t escape);

} // namespace rt
