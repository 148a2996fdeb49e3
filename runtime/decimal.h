#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace rt {

// Exact decimal number for money, rates and unit costs. A value is an integer mantissa
// and a scale (digits after the point, 0..18); it may be null, as a database column
// may. Arithmetic with a null operand gives null. Overflow throws std::overflow_error.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    Decimal() = default; // 0
    Decimal(int v) : m_(v) {}
    Decimal(long v) : m_(v) {}
    Decimal(long long v) : m_(v) {}
    Decimal(unsigned v) : m_(v) {}

    static Decimal null();
    // Parses "1234.5", "-0.005", "1,234.50" (group commas), "+3", ".5". Null when the
    // text is not a number.
    static Decimal fromString(const QString& text);
    static std::optional<Decimal> parse(const QString& text);
    // From a binary floating-point value read back from storage, rounded to `scale`.
    static Decimal fromDouble(double v, int scale);
    static Decimal fromMantissa(__int128 mantissa, int scale);

    bool isNull() const { return null_; }
    bool isZero() const { return !null_ && m_ == 0; }
    int scale() const { return scale_; }
    __int128 mantissa() const { return m_; }

    // Half away from zero.
    Decimal round(int places) const;
    Decimal truncate(int places) const;
    // The same value written with exactly `places` digits after the point (rounded).
    Decimal withScale(int places) const { return round(places).rescaledUp(places); }

    // "1234.50": the value at its own scale; "" when null.
    QString toString() const;
    // Rounded to `places` digits; optional thousands separators.
    QString toString(int places, bool groups = false) const;
    double toDouble() const;
    // Integer part (towards zero); 0 when null.
    long long toLongLong() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Division keeps up to 12 places, rounded half away from zero. Division by zero
    // throws std::domain_error.
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    // Numeric comparison; null compares equal only to null and below every number,
    // so that sorting is total. Use isNull() where SQL's three-valued logic matters.
    bool operator==(const Decimal& o) const;
    std::strong_ordering operator<=>(const Decimal& o) const;

private:
    Decimal rescaledUp(int places) const;
    __int128 m_ = 0;
    int scale_ = 0;
    bool null_ = false;
};

} // namespace rt
