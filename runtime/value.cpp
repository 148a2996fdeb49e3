/*
 * Stores one typed value in a 16-byte cell and converts it on request. The setters choose a
 * representation once, at construction: shared text characters, an in-place or heap-held decimal,
 * or a date-time built inside the payload bytes. The readers must then follow the type and flags
 * chosen there. Copying adds a share or clones what is owned, and release gives it back, so each
 * reference taken is dropped once. The conversions switch on the type and fall back to a null,
 * zero or false result instead of failing.
 */
#include "runtime/value.h"

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <utility>

namespace rt {

namespace {
// Gives -1 unless both characters are digits. The caller must have checked that at + 1 lies inside
// the string.
int digits2(const QString& s, int at) {
    const QChar a = s[at], b = s[at + 1];
    return (a.isDigit() && b.isDigit()) ? a.digitValue() * 10 + b.digitValue() : -1;
}

// "HH:mm:ss" or "HH:mm", as the database keeps times, or "HH:mm:ss.ff" with a fraction
// of a second, which is read to the second; read by hand because QTime's format parser
// dominates reading long lists. An hour of one digit ("9:05"), as an import or a person
// writes it, is the same hour.
QTime isoTime(QString s) {
    if (s.size() > 1 && s[1] == u':')
        s.prepend(u'0');
    // "09:05:07.25" becomes "09:05:07"; a bare trailing point, with no digit after it, is left on
    // and fails the length test below.
    if (s.size() > 9 && s[8] == u'.' &&
        std::all_of(s.begin() + 9, s.end(), [](QChar c) { return c.isDigit(); }))
        s.truncate(8);
    // The length is tested first, so the fixed positions read here and below exist.
    if ((s.size() != 8 && s.size() != 5) || s[2] != u':' || (s.size() == 8 && s[5] != u':'))
        return {};
    const int h = digits2(s, 0), m = digits2(s, 3), sec = s.size() == 8 ? digits2(s, 6) : 0;
    if (h < 0 || m < 0 || sec < 0)
        return {};
    // Numbers out of range, such as hour 25, give an invalid QTime, the same answer as malformed
    // text.
    return QTime(h, m, sec);
}
// A string taking over one reference to a text's shared characters.
QString adopt(QArrayData* header, std::uint16_t offset, std::uint32_t size) {
    // The offset counts bytes, not characters, hence the step through char*. No reference is added
    // here: the caller must have one to give away.
    auto* chars = reinterpret_cast<char16_t*>(reinterpret_cast<char*>(header) + offset);
    return QString(QString::DataPointer(static_cast<QTypedArrayData<char16_t>*>(header), chars,
                                        qsizetype(size)));
}
} // namespace

// ---------------------------------------------------------------------------------
// Storage

void Value::setString(const QString& s) {
    // Relies on a freshly constructed value, since the early returns leave the payload and size at
    // their zero defaults.
    type_ = Type::String;
    const QString::DataPointer& p = s.data_ptr();
    // A null string stays distinct from an empty one through this flag, though the value itself is
    // of type String and not null.
    if (!p.ptr) {
        flags_ = NullText;
        return;
    }
    if (p.size == 0)
        return;
    const auto* header = reinterpret_cast<const char*>(p.d);
    // A string over a literal has no header and gets -1. One with 40000 characters cut from its
    // front may start 80000 bytes past its header, too far for 16 bits.
    const std::ptrdiff_t offset = p.d ? reinterpret_cast<const char*>(p.ptr) - header : -1;
    if (offset < 0 || offset > 0xFFFF || p.size > 0xFFFFFFFF) {
        // Characters the string does not own, or far from its header: a copy of its own.
        setString(QString(s.constData(), s.size()));
        return;
    }
    p.d->ref();
    a_.text = p.d;
    offset_ = std::uint16_t(offset);
    size_ = std::uint32_t(p.size);
}

void Value::setString(QString&& s) {
    QString::DataPointer& p = s.data_ptr();
    const std::ptrdiff_t offset =
        p.d ? reinterpret_cast<const char*>(p.ptr) - reinterpret_cast<const char*>(p.d) : -1;
    if (p.size == 0 || offset < 0 || offset > 0xFFFF || p.size > 0xFFFFFFFF) {
        // as_const picks the sharing overload; without it this call would choose itself again.
        setString(std::as_const(s));
        return;
    }
    type_ = Type::String;
    a_.text = p.d;
    offset_ = std::uint16_t(offset);
    size_ = std::uint32_t(p.size);
    // The string's reference is this value's now.
    p.d = nullptr;
    // Leaves the source a null string, so its destructor neither drops the reference nor points at
    // characters it no longer holds.
    p.ptr = nullptr;
    p.size = 0;
}

Value Value::ascii(QArrayData* block, const char* chars, std::uint32_t size) {
    Value v;
    v.type_ = Type::String;
    v.flags_ = Ascii;
    v.a_.text = block;
    v.offset_ = std::uint16_t(chars - reinterpret_cast<const char*>(block));
    v.size_ = size;
    return v;
}

QString Value::string() const {
    if (flags_ & NullText)
        return {};
    if (!a_.text)
        return QStringLiteral("");
    if (flags_ & Ascii)
        return QString::fromLatin1(reinterpret_cast<const char*>(a_.text) + offset_,
                                   qsizetype(size_));
    // adopt() consumes a reference, so one is added for the returned string; otherwise its
    // destruction would take away this value's own share.
    a_.text->ref();
    return adopt(a_.text, offset_, size_);
}

QAnyStringView Value::textView() const {
    if (type_ != Type::String || (flags_ & NullText))
        return {};
    if (!a_.text)
        return QStringView(u"", 0);
    const char* chars = reinterpret_cast<const char*>(a_.text) + offset_;
    if (flags_ & Ascii)
        return QLatin1StringView(chars, qsizetype(size_));
    return QStringView(reinterpret_cast<const char16_t*>(chars), qsizetype(size_));
}

void Value::setDecimal(const Decimal& d) {
    if (d.isNull())
        return;
    type_ = Type::Decimal;
    const __int128 m = d.mantissa();
    // Mantissa 1234 with scale 2 is held as a_.i = 1234 and size_ = 2; only a mantissa beyond 64
    // bits costs an allocation.
    if (m >= std::numeric_limits<qint64>::min() && m <= std::numeric_limits<qint64>::max()) {
        a_.i = qint64(m);
        size_ = std::uint32_t(d.scale());
        return;
    }
    a_.boxed = new Decimal(d);
    flags_ = BoxedDecimal;
}

Decimal Value::decimal() const {
    return (flags_ & BoxedDecimal) ? *a_.boxed : Decimal::fromMantissa(a_.i, int(size_));
}

// Copies the raw fields first, then repairs those that own something. The target must hold
// nothing, as its old payload is overwritten without release.
void Value::copyFrom(const Value& o) {
    a_ = o.a_;
    size_ = o.size_;
    offset_ = o.offset_;
    flags_ = o.flags_;
    type_ = o.type_;
    switch (type_) {
    case Type::String:
        if (a_.text)
            a_.text->ref();
        break;
    case Type::Decimal:
        if (flags_ & BoxedDecimal)
            a_.boxed = new Decimal(*o.a_.boxed);
        break;
    case Type::DateTime:
        // The bytes copied above are not a live QDateTime, so one is constructed over them, not
        // assigned.
        new (a_.dateTime) QDateTime(*reinterpret_cast<const QDateTime*>(o.a_.dateTime));
        break;
    default:
        break;
    }
}

void Value::releaseShared() noexcept {
    switch (type_) {
    // A temporary with the matching character width, one byte for ASCII and two otherwise, drops
    // the reference in its destructor and frees the block if it was the last.
    case Type::String:
        // The reference this value holds passes to a string that lets it go.
        if (a_.text && (flags_ & Ascii))
            QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(a_.text),
                                               reinterpret_cast<char*>(a_.text) + offset_,
                                               qsizetype(size_)));
        else if (a_.text)
            adopt(a_.text, offset_, size_);
        break;
    case Type::Decimal:
        if (flags_ & BoxedDecimal)
            delete a_.boxed;
        break;
    case Type::DateTime:
        // The object was built by placement new in the union, which never destroys it by itself.
        reinterpret_cast<QDateTime*>(a_.dateTime)->~QDateTime();
        break;
    default:
        break;
    }
    a_.i = 0;
    size_ = 0;
    offset_ = 0;
    flags_ = 0;
}

// ---------------------------------------------------------------------------------
// Conversions

QString Value::toString() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::String:
        return string();
    case Type::Long:
        return QString::number(a_.i);
    case Type::Decimal:
        return decimal().toString();
    case Type::Date:
        return toDate().toString(Qt::ISODate);
    case Type::Time:
        return toTime().toString(QStringLiteral("HH:mm:ss"));
    case Type::DateTime:
        return toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Type::Boolean:
        return a_.i ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

qint64 Value::toLong() const {
    switch (type()) {
    case Type::Long:
        return a_.i;
    case Type::Decimal:
        return decimal().toLongLong();
    case Type::String:
        return Decimal::fromString(string()).toLongLong();
    case Type::Boolean:
        return a_.i ? 1 : 0;
    default:
        return 0;
    }
}

Decimal Value::toDecimal() const {
    switch (type()) {
    case Type::Long:
        return Decimal(a_.i);
    case Type::Decimal:
        return decimal();
    case Type::String:
        return Decimal::fromString(string());
    // A boolean ends here as null, although toLong() gives 1 or 0 for it.
    default:
        return Decimal::null();
    }
}

QDate Value::toDate() const {
    switch (type()) {
    case Type::Date:
        return QDate::fromJulianDay(a_.i);
    case Type::DateTime:
        return reinterpret_cast<const QDateTime*>(a_.dateTime)->date();
    case Type::String:
        // Ten characters cover the date part, so "2024-03-05 10:15:00" is read as its date.
        return QDate::fromString(string().left(10), Qt::ISODate);
    default:
        return {};
    }
}

QTime Value::toTime() const {
    switch (type()) {
    case Type::Time:
        return QTime::fromMSecsSinceStartOfDay(int(a_.i));
    case Type::DateTime:
        return reinterpret_cast<const QDateTime*>(a_.dateTime)->time();
    case Type::String:
        return isoTime(string());
    default:
        return {};
    }
}

QDateTime Value::toDateTime() const {
    switch (type()) {
    case Type::DateTime:
        return *reinterpret_cast<const QDateTime*>(a_.dateTime);
    case Type::Date:
        return QDateTime(toDate(), QTime(0, 0));
    case Type::String: {
        QString s = string();
        s.replace('T', ' ');
        // "2024-03-05T10:15:30.250" has become "2024-03-05 10:15:30" by the cut to 19 characters.
        QDateTime t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Text whose time part is absent or does not fit the format counts as midnight of its
        // date; without a readable date the result stays invalid.
        if (!t.isValid())
            t = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
        return t;
    }
    default:
        return {};
    }
}

bool Value::toBool() const {
    switch (type()) {
    case Type::Boolean:
    case Type::Long:
        return a_.i != 0;
    // Decimals and texts are false whatever they hold, even the text "true".
    default:
        return false;
    }
}

bool Value::operator==(const Value& o) const {
    if (isNull() || o.isNull())
        return isNull() && o.isNull();
    // Must precede the type test, since a long 5 and a decimal of mantissa 500 and scale 2 differ
    // in type and payload.
    if (isNumber() && o.isNumber())
        return toDecimal() == o.toDecimal();
    if (type_ != o.type_)
        return false;
    switch (type_) {
    case Type::String:
        // Views let one-byte and two-byte texts compare without building strings; a null text
        // equals an empty one here.
        return textView() == o.textView();
    case Type::DateTime:
        return toDateTime() == o.toDateTime();
    default:
        // Dates, times and booleans are fully described by their number.
        return a_.i == o.a_.i;
    }
}

} // namespace rt
