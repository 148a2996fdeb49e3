#pragma once

#include "runtime/value.h"

#include <QString>
#include <optional>

namespace rt {

// The rules of one edit mask: which texts it takes, how a typed text is shown once
// entered, and the value it stands for. Masks: "[date]", "[time]", "hh:mm", "##/####"
// (month and year), "###", "#####", "####" (whole numbers of at most that many digits),
// "###,###.##" and "##,###.00" (decimals), "XXXX..." (text of at most that length), and
// patterns of digit places with fixed characters between them ("00/0000", "##/##"): shown
// with the fixed characters, standing for the digits alone ("122027" shows "12/2027").
// Whole-number places written "0" instead of "#" are shown with leading zeros ("00": "4"
// shows "04").
class EditMask {
public:
    enum class Kind { Text, Digits, Number, Date, Time, MonthYear, Pattern };

    EditMask() = default;
    explicit EditMask(const QString& mask);

    const QString& mask() const { return mask_; }
    Kind kind() const { return kind_; }
    // Most characters a typed text may hold (0: no limit).
    int maxLength() const;

    // Whether `text` can still become an entry while it is being typed.
    bool acceptsPartial(const QString& text) const;
    // The text as the field shows it once entered ("3/2009" -> "03/2009", "9:5" -> "09:05");
    // nothing when the text does not fit the mask. An empty text stays empty.
    std::optional<QString> normalize(const QString& typed) const;
    // The value an entered text stands for: a date, a time, a whole number, a decimal or
    // the text itself; null for an empty text or one that does not fit.
    Value value(const QString& text) const;
    // The text the field shows for a value.
    QString text(const Value& v) const;

private:
    // Pattern: the typed characters without the mask's fixed ones, and laid into its places.
    QString bare(const QString& text) const;
    QString laid(const QString& bare) const;
    static bool isPlace(QChar m);
    static bool fits(QChar m, QChar c);
    QString mask_;
    Kind kind_ = Kind::Text;
    int intDigits_ = 0; // digits before the point (Digits, Number)
    int places_ = 0;    // digits after the point (Number)
    bool groups_ = false;
    bool zeros_ = false; // Digits shown to their full width with leading zeros
    bool clock_ = false; // Time of hours and minutes in digits, without "am" or "pm"
};

} // namespace rt
