#include "runtime/value.h"

namespace rt {

namespace {
int digits2(const QString& s, int at) {
    const QChar a = s[at], b = s[at + 1];
    return (a.isDigit() && b.isDigit()) ? a.digitValue() * 10 + b.digitValue() : -1;
}

// "HH:mm:ss" or "HH:mm", as the database keeps times; read by hand because QTime's
// format parser dominates reading long lists.
QTime isoTime(const QString& s) {
    if ((s.size() != 8 && s.size() != 5) || s[2] != u':' || (s.size() == 8 && s[5] != u':'))
        return {};
    const int h = digits2(s, 0), m = digits2(s, 3), sec = s.size() == 8 ? digits2(s, 6) : 0;
    if (h < 0 || m < 0 || sec < 0)
        return {};
    return QTime(h, m, sec);
}
} // namespace

QString Value::toString() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::String:
        return std::get<QString>(v_);
    case Type::Long:
        return QString::number(std::get<qint64>(v_));
    case Type::Decimal:
        return std::get<Decimal>(v_).toString();
    case Type::Date:
        return std::get<QDate>(v_).toString(Qt::ISODate);
    case Type::Time:
        return std::get<QTime>(v_).toString(QStringLiteral("HH:mm:ss"));
    case Type::DateTime:
        return std::get<QDateTime>(v_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Type::Boolean:
        return std::get<bool>(v_) ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

qint64 Value::toLong() const {
    switch (type()) {
    case Type::Long:
        return std::get<qint64>(v_);
    case Type::Decimal:
        return std::get<Decimal>(v_).toLongLong();
    case Type::String:
        return Decimal::fromString(std::get<QString>(v_)).toLongLong();
    case Type::Boolean:
        return std::get<bool>(v_) ? 1 : 0;
    default:
        return 0;
    }
}

Decimal Value::toDecimal() const {
    switch (type()) {
    case Type::Long:
        return Decimal(std::get<qint64>(v_));
    case Type::Decimal:
        return std::get<Decimal>(v_);
    case Type::String:
        return Decimal::fromString(std::get<QString>(v_));
    default:
        return Decimal::null();
    }
}

QDate Value::toDate() const {
    switch (type()) {
    case Type::Date:
        return std::get<QDate>(v_);
    case Type::DateTime:
        return std::get<QDateTime>(v_).date();
    case Type::String:
        return QDate::fromString(std::get<QString>(v_).left(10), Qt::ISODate);
    default:
        return {};
    }
}

QTime Value::toTime() const {
    switch (type()) {
    case Type::Time:
        return std::get<QTime>(v_);
    case Type::DateTime:
        return std::get<QDateTime>(v_).time();
    case Type::String:
        return isoTime(std::get<QString>(v_));
    default:
        return {};
    }
}

QDateTime Value::toDateTime() const {
    switch (type()) {
    case Type::DateTime:
        return std::get<QDateTime>(v_);
    case Type::Date:
        return QDateTime(std::get<QDate>(v_), QTime(0, 0));
    case Type::String: {
        QString s = std::get<QString>(v_);
        s.replace('T', ' ');
        QDateTime t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
        return std::get<bool>(v_);
    case Type::Long:
        return std::get<qint64>(v_) != 0;
    default:
        return false;
    }
}

bool Value::operator==(const Value& o) const {
    if (isNull() || o.isNull())
        return isNull() && o.isNull();
    if (isNumber() && o.isNumber())
        return toDecimal() == o.toDecimal();
    return v_ == o.v_;
}

} // namespace rt
