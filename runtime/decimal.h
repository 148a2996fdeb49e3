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
    Decimal(int v) { setM(v); }
    Decimal(long v) { setM(v); }
    Decimal(long long v) { setM(v); }
    Decimal(unsigned v) { setM(v); }

    static Decimal null();
    // Parses "1234.5", "-0.005", "1,234.50" (group commas), "+3", ".5". Null when the
    // text is not a number.
    static Decimal fromString(const QString& text);
    static std::optional<Decimal> parse(const QString& text);
    // From a binary floating-point value read back from storage, rounded to `scale`.
    static Decimal fromDouble(double v, int scale);
    static Decimal fromMantissa(__int128 mantissa, int scale);

    bool isNull() const { return null_; }
    bool isZero() const { return !null_ && lo_ == 0 && hi_ == 0; }
    int scale() const { return scale_; }
    __int128 mantissa() const { return m(); }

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
    // The mantissa in two halves: a plain __int128 member would make every Decimal, and
    // every Value holding one, 16-byte aligned and half again as large.
    __int128 m() const {
        return static_cast<__int128>((static_cast<unsigned __int128>(hi_) << 64) | lo_);
    }
    void setM(__int128 v) {
        lo_ = static_cast<std::uint64_t>(v);
        hi_ = static_cast<std::int64_t>(v >> 64);
    }
    std::uint64_t lo_ = 0;
    std::int64_t hi_ = 0;
    int scale_ = 0;
    bool null_ = false;
};

} // namespace rt
