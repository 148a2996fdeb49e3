#pragma once

#include "runtime/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <variant>

namespace rt {

// One typed value, possibly null: a host variable, a retrieval argument, a DataWindow
// item or the result of an expression.
class Value {
public:
    enum class Type { Null, String, Long, Decimal, Date, Time, DateTime, Boolean };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const QString& s) : v_(s) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(int i) : v_(qint64(i)) {}
    Value(long i) : v_(qint64(i)) {}
    Value(long long i) : v_(qint64(i)) {}
    Value(const Decimal& d) {
        if (!d.isNull())
            v_ = d;
    }
    Value(const QDate& d) {
        if (d.isValid())
            v_ = d;
    }
    Value(const QTime& t) {
        if (t.isValid())
            v_ = t;
    }
    Value(const QDateTime& t) {
        if (t.isValid())
            v_ = t;
    }
    Value(bool b) : v_(b) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }
    bool isNumber() const { return type() == Type::Long || type() == Type::Decimal; }

    // Conversions: a null or unconvertible value gives the type's null (empty string,
    // 0, null decimal, invalid date or time).
    QString toString() const;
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
    std::variant<std::monostate, QString, qint64, Decimal, QDate, QTime, QDateTime, bool> v_;
};

} // namespace rt
