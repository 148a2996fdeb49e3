/*
 * Sorts a mask into one of a few kinds once, at construction, and lets that kind decide how text
 * is checked, shown and turned into a value. While typing goes on, acceptsPartial() asks only
 * whether the text could still become an entry. normalize() then demands a complete one and
 * returns its display form, and value() builds on that form. text() goes the other way, from a
 * value to what the field shows. After construction nothing changes, so calls may come in any
 * order.
 */
#include "runtime/dwui/editmask.h"

#include "runtime/builtins.h"
#include "runtime/dwui/monthyear.h"

#include <QRegularExpression>

namespace rt {

namespace {
// Compiled once: masks are made for every edit mask control and cell editor.
const QRegularExpression numberMask(QStringLiteral("^[#0,]+(\\.[#0]+)?$"));
const QRegularExpression placeChar(QStringLiteral("[#0]"));
// The patterns used while typing accept an empty or unfinished text; whether an entry is complete
// is decided in normalize().
const QRegularExpression digits(QStringLiteral("^\\d*$"));
const QRegularExpression monthYear(QStringLiteral("^\\d*/?\\d*$"));
const QRegularExpression number(QStringLiteral("^-?(\\d*)(\\.(\\d*))?$"));
// The start of a date in one of the forms a date is read in: 12/14/2026, 2026-12-14,
// 14 Dec 2026 (or 14-Dec-2026) and Dec 14, 2026. A letter has a place only in a month's
// name, so none follows a whole 12/14/2026.
const QRegularExpression
    dateStart(QStringLiteral("^\\s*(?:\\d{0,2}(?:/\\d{0,2}(?:/\\d{0,4})?)?"
                             "|\\d{3,4}(?:-\\d{0,2}(?:-\\d{0,2})?)?"
                             "|\\d{1,2}[- ][A-Za-z]{0,9}(?:[- ]\\d{0,4})?"
                             "|[A-Za-z]{1,9}(?:[ /]\\d{0,2}(?:,?(?:[ /]\\d{0,4})?)?)?)\\s*$"));
const QRegularExpression timeChars(QStringLiteral("^[\\d: apmAPM]*$"));
// A mask of hours and minutes takes digits alone: "1400" is 14:00, "930" 09:30.
const QRegularExpression clockChars(QStringLiteral("^[\\d:]*$"));
const QRegularExpression clockDigits(QStringLiteral("^(\\d{1,2})(\\d{2})$"));
const QString dateForm = QStringLiteral("mm/dd/yyyy");
const QString timeForm = QStringLiteral("hh:mm");
} // namespace

// The order of the tests matters: "##/####" would also pass as a Pattern, so it is caught earlier.
// A Pattern needs a digit place and a fixed character; "XXXX" has neither and falls to Text.
EditMask::EditMask(const QString& mask) : mask_(mask) {
    const QString m = mask.trimmed().toLower();
    if (m == QLatin1String("[date]") || m == QLatin1String("mm/dd/yyyy") ||
        m == QLatin1String("[shortdate]"))
        kind_ = Kind::Date;
    else if (m == QLatin1String("[time]") || m.startsWith(QLatin1String("hh:mm"))) {
        kind_ = Kind::Time;
        // Only these two forms refuse letters; "[time]" still lets "am" and "pm" be typed.
        clock_ = m == QLatin1String("hh:mm") || m == QLatin1String("hh:mm:ss");
    } else if (m == QLatin1String("##/####"))
        kind_ = Kind::MonthYear;
    else if (!m.isEmpty() && numberMask.match(m).hasMatch()) {
        // "###,###.##" gives 6 digits before the point, 2 after it and grouping, hence Number;
        // "###" has neither point nor comma and is Digits.
        const qsizetype point = m.indexOf('.');
        const QString intPart = point < 0 ? m : m.left(point);
        intDigits_ = int(intPart.count('#') + intPart.count('0'));
        places_ = point < 0 ? 0 : int(m.size() - point - 1);
        groups_ = intPart.contains(',');
        kind_ = (places_ > 0 || groups_) ? Kind::Number : Kind::Digits;
        zeros_ = kind_ == Kind::Digits && !intPart.contains('#');
    } else if (m.contains(placeChar) &&
               std::any_of(mask.begin(), mask.end(), [](QChar c) { return !isPlace(c); }))
        kind_ = Kind::Pattern;
    else
        kind_ = Kind::Text;
}

bool EditMask::isPlace(QChar m) {
    return m == '#' || m == '0' || m == 'X' || m == 'x' || m == 'a' || m == '!' || m == '^';
}

// The places "X", "x", "!" and "^" take any character; for the last two laid() changes the case
// instead of refusing it.
bool EditMask::fits(QChar m, QChar c) {
    if (m == '#' || m == '0')
        return c.isDigit();
    if (m == 'a')
        return c.isLetterOrNumber();
    return true;
}

// Under "00/0000", "12/2027" becomes "122027". A typed "0" stays although the mask contains it,
// because there it marks a place. Characters foreign to the mask stay too, so that fits() can
// refuse them.
QString EditMask::bare(const QString& text) const {
    QString out;
    for (QChar c : text)
        if (!mask_.contains(c) || isPlace(c))
            out += c;
    return out;
}

// Stops as soon as the characters run out, so no fixed character trails: under "00/0000", "12"
// stays "12" and "122" becomes "12/2". Characters beyond the last place would be dropped silently,
// so callers check acceptsPartial() first.
QString EditMask::laid(const QString& bare) const {
    QString out;
    qsizetype next = 0;
    for (QChar m : mask_) {
        if (next >= bare.size())
            break;
        if (!isPlace(m)) {
            out += m;
            continue;
        }
        const QChar c = bare[next++];
        out += m == '!' ? c.toUpper() : m == '^' ? c.toLower() : c;
    }
    return out;
}

int EditMask::maxLength() const {
    switch (kind_) {
    case Kind::Text:
        return int(mask_.size());
    case Kind::Digits:
        return intDigits_;
    case Kind::MonthYear:
        return 7;
    case Kind::Pattern:
        return int(mask_.size());
    case Kind::Number:
        // Room for a sign, the digits, the commas, and the point with its places: "###,###.##"
        // allows 1 + 6 + 2 + 3 = 12.
        return 1 + intDigits_ + intDigits_ / 3 + (places_ > 0 ? places_ + 1 : 0);
    default:
        return 0;
    }
}

bool EditMask::acceptsPartial(const QString& text) const {
    switch (kind_) {
    case Kind::Text:
        // Without the second test an empty mask, whose length is 0, would refuse every typed
        // character.
        return text.size() <= maxLength() || mask_.isEmpty();
    case Kind::Digits:
        return text.size() <= intDigits_ && digits.match(text).hasMatch();
    case Kind::MonthYear:
        return text.size() <= 7 && monthYear.match(text).hasMatch();
    case Kind::Number: {
        // Commas are ignored wherever they stand, and the sign does not count towards the digits.
        const QString bare = QString(text).remove(',');
        const auto m = number.match(bare);
        return m.hasMatch() && m.captured(1).size() <= intDigits_ &&
               m.captured(3).size() <= places_;
    }
    case Kind::Pattern: {
        // Compares place by place with the fixed characters left out on both sides, so it makes no
        // difference whether the operator types them.
        const QString b = bare(text);
        QString places;
        for (QChar m : mask_)
            if (isPlace(m))
                places += m;
        if (b.size() > places.size())
            return false;
        for (qsizetype i = 0; i < b.size(); ++i)
            if (!fits(places[i], b[i]))
                return false;
        return true;
    }
    case Kind::Date:
        return dateStart.match(text).hasMatch();
    case Kind::Time:
        return (clock_ ? clockChars : timeChars).match(text).hasMatch();
    }
    return false;
}

// An empty result and no result differ: a blank text is a valid entry that clears the field, while
// nullopt means the text was refused.
std::optional<QString> EditMask::normalize(const QString& typed) const {
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QString();
    switch (kind_) {
    case Kind::Text:
        if (!mask_.isEmpty() && t.size() > mask_.size())
            return std::nullopt;
        return typed;
    case Kind::MonthYear:
        if (!acceptsPartial(t))
            return std::nullopt;
        return MonthYear::normalize(t);
    case Kind::Pattern:
        if (!acceptsPartial(t))
            return std::nullopt;
        // A partly filled pattern counts as an entry. Laying out a text already in the mask's form
        // gives the same text again.
        return laid(bare(t));
    case Kind::Date:
        if (!isdate(t))
            return std::nullopt;
        return string(date(t), dateForm);
    case Kind::Time: {
        if (!acceptsPartial(t))
            return std::nullopt;
        // Three digits split as one and two: "930" becomes "9:30", and the time form then makes it
        // "09:30". The local name hides the file's own digits pattern.
        const QRegularExpressionMatch digits = clockDigits.match(t);
        const QString at =
            digits.hasMatch() ? digits.captured(1) + QLatin1Char(':') + digits.captured(2) : t;
        if (!istime(at))
            return std::nullopt;
        return string(time(at), timeForm);
    }
    case Kind::Digits:
    case Kind::Number: {
        if (!acceptsPartial(t))
            return std::nullopt;
        // The partial check lets beginnings such as "-" through, so a text that gives no number is
        // refused here.
        const Decimal d = Decimal::fromString(t);
        if (d.isNull())
            return std::nullopt;
        // This cannot loop: text() calls normalize() only for Pattern, and that branch never calls
        // text().
        return text(Value(d));
    }
    }
    return std::nullopt;
}

Value EditMask::value(const QString& text) const {
    const auto n = normalize(text);
    // Refused and empty texts both end as null here; a caller that must tell them apart has to ask
    // normalize().
    if (!n || n->isEmpty())
        return Value();
    switch (kind_) {
    case Kind::Date:
        return Value(date(*n));
    case Kind::Time:
        return Value(time(*n));
    case Kind::Digits:
        return Value(qint64(integer(*n)));
    case Kind::Number:
        return Value(Decimal::fromString(*n));
    case Kind::Pattern:
        return Value(bare(*n));
    default:
        return Value(*n);
    }
}

QString EditMask::text(const Value& v) const {
    if (v.isNull())
        return {};
    switch (kind_) {
    case Kind::Date:
        return string(v.toDate(), dateForm);
    case Kind::Time:
        return string(v.toTime(), timeForm);
    case Kind::MonthYear:
        return MonthYear::normalize(v.toString());
    case Kind::Pattern:
        // A stored value that does not fit the pattern is shown as it is instead of as a blank.
        return normalize(v.toString()).value_or(v.toString());
    case Kind::Digits: {
        const QString digits = v.toDecimal().round(0).toString(0, false);
        // Padding only widens: under "00", 4 shows "04" and 123 stays "123". Negative numbers are
        // left alone, since zeros would land before the minus sign.
        return zeros_ && !digits.startsWith('-') ? digits.rightJustified(intDigits_, '0') : digits;
    }
    case Kind::Number:
        return v.toDecimal().toString(places_, groups_);
    case Kind::Text:
        return v.toString();
    }
    return {};
}

} // namespace rt
