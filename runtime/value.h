#pragma once

#include "runtime/decimal.h"

#include <QAnyStringView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>
#include <cstdint>

namespace rt {

// One typed value, possibly null: a host variable, a retrieval argument, a DataWindow
// item or the result of an expression.
//
// A value takes 16 bytes: a long list holds one per cell, so its size is the list's.
// A text keeps a share of its string's data, or, read into a list as plain ASCII, a share
// of a block of one byte a character (half the memory); a decimal whose mantissa fits 64
// bits is held in place, a larger one on the heap.
class Value {
public:
    enum class Type : std::uint8_t { Null, String, Long, Decimal, Date, Time, DateTime, Boolean };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const QString& s) { setString(s); }
    // Takes over the string's share of its characters.
    Value(QString&& s) { setString(std::move(s)); }
    Value(const char* s) { setString(QString::fromUtf8(s)); }
    // A text of plain ASCII characters, one byte each, in a block of such texts: takes
    // over one reference to the block, whose header lies within 64 KB before them.
    static Value ascii(QArrayData* block, const char* chars, std::uint32_t size);
    Value(int i) : Value(qint64(i)) {}
    Value(long i) : Value(qint64(i)) {}
    Value(long long i) {
        a_.i = i;
        type_ = Type::Long;
    }
    Value(const Decimal& d) { setDecimal(d); }
    Value(const QDate& d) {
        if (d.isValid()) {
            a_.i = d.toJulianDay();
            type_ = Type::Date;
        }
    }
    Value(const QTime& t) {
        if (t.isValid()) {
            a_.i = t.msecsSinceStartOfDay();
            type_ = Type::Time;
        }
    }
    Value(const QDateTime& t) {
        if (t.isValid()) {
            new (a_.dateTime) QDateTime(t);
            type_ = Type::DateTime;
        }
    }
    Value(bool b) {
        a_.i = b ? 1 : 0;
        type_ = Type::Boolean;
    }

    Value(const Value& o) { copyFrom(o); }
    Value(Value&& o) noexcept { stealFrom(o); }
    Value& operator=(const Value& o) {
        if (this != &o) {
            Value copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) {
            release();
            stealFrom(o);
        }
        return *this;
    }
    ~Value() { release(); }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Long || type_ == Type::Decimal; }

    // Conversions: a null or unconvertible value gives the type's null (empty string,
    // 0, null decimal, invalid date or time).
    QString toString() const;
    // A text's characters without a string of their own, for reading many of them: valid
    // while this value lives unchanged. Empty for any other type.
    QAnyStringView textView() const;
    qint64 toLong() const;
    Decimal toDecimal() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    bool toBool() const;

    // Equality by value: numbers compare numerically across long and decimal; text
    // compares exactly. Null equals only null.
    bool operator==(const Value& o) const;

private:
    enum Flag : std::uint8_t { NullText = 1, BoxedDecimal = 2, Ascii = 4 };

    void setString(const QString& s);
    void setString(QString&& s);
    void setDecimal(const Decimal& d);
    QString string() const;
    Decimal decimal() const;
    void copyFrom(const Value& o);
    void stealFrom(Value& o) noexcept {
        a_ = o.a_;
        size_ = o.size_;
        offset_ = o.offset_;
        flags_ = o.flags_;
        type_ = o.type_;
        o.type_ = Type::Null;
    }
    void release() noexcept {
        if (type_ != Type::Null && type_ != Type::Long && type_ != Type::Date &&
            type_ != Type::Time && type_ != Type::Boolean)
            releaseShared();
        type_ = Type::Null;
    }
    void releaseShared() noexcept;

    // A text: its string's shared header (null for an empty text), the characters'
    // distance from it in bytes and their count. A decimal held in place: its mantissa
    // and scale. Long, date (Julian day), time (milliseconds) and boolean: the number.
    union Payload {
        qint64 i;
        QArrayData* text;
        Decimal* boxed;
        alignas(QDateTime) unsigned char dateTime[sizeof(QDateTime)];
    };
    static_assert(sizeof(QDateTime) <= sizeof(qint64));
    Payload a_{.i = 0};
    std::uint32_t size_ = 0;
    std::uint16_t offset_ = 0;
    std::uint8_t flags_ = 0;
    Type type_ = Type::Null;
};

static_assert(sizeof(Value) == 16);

} // namespace rt
