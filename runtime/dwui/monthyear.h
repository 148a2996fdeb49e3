#pragma once

#include <QString>

namespace rt {

// The month-and-year field behind the mask "##/####". Whatever the windows write into
// it ("32009", "122009", "02009", "3/2009" or "03/2009") it shows and gives back as
// "mm/yyyy", so the month is always the first two characters and the year the last
// four. Month 0 means the whole year; an empty field reads as month 0 and year 0.
class MonthYear {
public:
    // "mm/yyyy" for a typed or written text; empty when the text holds no digit.
    static QString normalize(const QString& text);
    static QString text(int month, int year);
    // First two characters of the normalized text as a whole number (0 without digits).
    static int month(const QString& text);
    // Last four characters of the normalized text as a whole number.
    static int year(const QString& text);
};

} // namespace rt
