#include "runtime/decimal.h"

#include <cmath>
#include <stdexcept>

namespace rt {

namespace {

using i128 = __int128;

i128 pow10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

i128 checkedMul(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("decimal overflow");
    return r;
}

i128 checkedAdd(i128 a, i128 b) {
    i128 r;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("decimal overflow");
    return r;
}

// Integer division rounding half away from zero.
i128 divRound(i128 num, i128 den) {
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0)
        r = -r;
    i128 d = den < 0 ? -den : den;
    if (2 * r >= d)
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return q;
}

QString digits(i128 v) {
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

Decimal Decimal::null() {
    Decimal d;
    d.null_ = true;
    return d;
}

Decimal Decimal::fromMantissa(__int128 mantissa, int scale) {
    Decimal d;
    d.setM(mantissa);
    d.scale_ = scale;
    return d;
}

std::optional<Decimal> Decimal::parse(const QString& input) {
    QString t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool neg = false;
    int i = 0;
    if (t[0] == '-' || t[0] == '+') {
        neg = t[0] == '-';
        i = 1;
    }
    i128 m = 0;
    int scale = 0;
    bool point = false, any = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c.isDigit()) {
            if (point && scale == MaxScale)
                continue; // digits past the finest scale are dropped
            // More digits than a mantissa holds is no number this type can take.
            if (__builtin_mul_overflow(m, 10, &m) || __builtin_add_overflow(m, c.digitValue(), &m))
                return std::nullopt;
            any = true;
            if (point)
                ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ',' && !point && any) {
            continue; // group separator
        } else {
            return std::nullopt;
        }
    }
    if (!any)
        return std::nullopt;
    return fromMantissa(neg ? -m : m, scale);
}

Decimal Decimal::fromString(const QString& text) {
    auto d = parse(text);
    return d ? *d : null();
}

Decimal Decimal::fromDouble(double v, int scale) {
    if (std::isnan(v) || std::isinf(v))
        return null();
    // Stored amounts nearly always lie within a hair of a value with `scale` places; for
    // them the text round trip below gives exactly that value, so take it directly.
    if (scale >= 0 && scale <= 4 && std::fabs(v) < 1e6) {
        static constexpr double scales[] = {1, 10, 100, 1000, 10000};
        const double r = v * scales[scale];
        const double n = std::nearbyint(r);
        if (std::fabs(r - n) < 1e-9 * scales[scale])
            return fromMantissa(__int128(n), scale);
    }
    // A double holds 15 significant decimal digits faithfully: print that many, so that
    // 0.1 + 0.2 stored as 0.30000000000000004 reads back as 0.3, then round. The
    // exponent comes from the printed digits themselves: a logarithm misjudges values
    // just under a power of ten.
    const QString e = QString::number(v, 'e', 14);
    const qsizetype at = e.indexOf(u'e');
    bool ok = false;
    const int exponent = at < 0 ? 0 : e.mid(at + 1).toInt(&ok);
    auto d = parse(at < 0 ? e : e.left(at));
    if (!d || !ok || exponent > 36 || exponent < -24)
        return d && ok && exponent < -24 ? fromMantissa(0, scale) : null();
    // The digits carry 14 places: move the point by the exponent.
    i128 mant = d->m();
    int places = d->scale_ - exponent;
    if (places < 0) {
        mant = checkedMul(mant, pow10(-places));
        places = 0;
    }
    if (places > MaxScale) {
        mant = divRound(mant, pow10(places - MaxScale));
        places = MaxScale;
    }
    return fromMantissa(mant, places).round(scale);
}

Decimal Decimal::round(int places) const {
    places = std::min(places, int(MaxScale));
    if (null_ || places >= scale_)
        return *this;
    if (places < 0)
        places = 0;
    return fromMantissa(divRound(m(), pow10(scale_ - places)), places);
}

Decimal Decimal::truncate(int places) const {
    if (null_ || places >= scale_)
        return *this;
    if (places < 0)
        places = 0;
    return fromMantissa(m() / pow10(scale_ - places), places);
}

Decimal Decimal::rescaledUp(int places) const {
    // Beyond the finest scale the mantissa could not hold the digits.
    places = std::min(places, int(MaxScale));
    if (null_ || places <= scale_)
        return *this;
    return fromMantissa(checkedMul(m(), pow10(places - scale_)), places);
}

QString Decimal::toString() const {
    if (null_)
        return {};
    i128 a = m() < 0 ? -m() : m();
    QString s = digits(a);
    if (scale_ > 0) {
        while (s.size() <= scale_)
            s.prepend('0');
        s.insert(s.size() - scale_, '.');
    }
    if (m() < 0)
        s.prepend('-');
    return s;
}

QString Decimal::toString(int places, bool groups) const {
    if (null_)
        return {};
    QString s = withScale(places).toString();
    if (groups) {
        int neg = s.startsWith('-') ? 1 : 0;
        int point = s.indexOf('.');
        if (point < 0)
            point = s.size();
        for (int i = point - 3; i > neg; i -= 3)
            s.insert(i, ',');
    }
    return s;
}

double Decimal::toDouble() const {
    return null_ ? 0.0 : toString().toDouble();
}

long long Decimal::toLongLong() const {
    if (null_)
        return 0;
    return static_cast<long long>(m() / pow10(scale_));
}

Decimal Decimal::operator-() const {
    if (null_)
        return *this;
    return fromMantissa(-m(), scale_);
}

Decimal Decimal::operator+(const Decimal& o) const {
    if (null_ || o.null_)
        return null();
    int s = std::max(scale_, o.scale_);
    return fromMantissa(checkedAdd(rescaledUp(s).m(), o.rescaledUp(s).m()), s);
}

Decimal Decimal::operator-(const Decimal& o) const {
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal& o) const {
    if (null_ || o.null_)
        return null();
    Decimal r = fromMantissa(checkedMul(m(), o.m()), scale_ + o.scale_);
    return r.scale_ > MaxScale ? r.round(MaxScale) : r;
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (null_ || o.null_)
        return null();
    if (o.m() == 0)
        throw std::domain_error("division by zero");
    // result scale 12: num * 10^(12 + so - s) / den
    constexpr int target = 12;
    int shift = target + o.scale_ - scale_;
    i128 num = m();
    i128 den = o.m();
    if (shift >= 0)
        num = checkedMul(num, pow10(shift));
    else
        den = checkedMul(den, pow10(-shift));
    return fromMantissa(divRound(num, den), target);
}

bool Decimal::operator==(const Decimal& o) const {
    return (*this <=> o) == std::strong_ordering::equal;
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    if (null_ || o.null_) {
        if (null_ && o.null_)
            return std::strong_ordering::equal;
        return null_ ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    const int s = std::max(scale_, o.scale_);
    i128 a, b;
    if (__builtin_mul_overflow(m(), pow10(s - scale_), &a) ||
        __builtin_mul_overflow(o.m(), pow10(s - o.scale_), &b)) {
        // Too large to bring to one scale: the whole parts, then the fractions, which
        // always can be. A comparison never fails, whatever number was read.
        a = m() / pow10(scale_);
        b = o.m() / pow10(o.scale_);
        if (a == b) {
            a = m() % pow10(scale_) * pow10(s - scale_);
            b = o.m() % pow10(o.scale_) * pow10(s - o.scale_);
        }
    }
    return a < b ? std::strong_ordering::less
                 : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace rt
