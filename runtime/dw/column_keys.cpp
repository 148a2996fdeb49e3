#include "runtime/dw/column_keys.h"

#include <QDate>

namespace rt {

std::int64_t ColumnKeys::key(const Value& v) {
    switch (v.type()) {
    case Value::Type::Long:
        return v.toLong();
    case Value::Type::Date:
        return v.toDate().toJulianDay();
    case Value::Type::Boolean:
        return v.toBool() ? 1 : 0;
    default:
        return kNull;
    }
}

bool ColumnKeys::put(Column& c, std::uint32_t id, const Value& v) {
    if (id >= c.keys.size())
        c.keys.resize(size_t(id) + 1, kNull);
    if (v.isNull()) {
        c.keys[id] = kNull;
        return true;
    }
    const Value::Type t = v.type();
    if (!keyable(t) || (c.type != Value::Type::Null && c.type != t))
        return false;
    const std::int64_t k = key(v);
    // The one number that stands for null is no value's key.
    if (k == kNull)
        return false;
    c.type = t;
    c.keys[id] = k;
    return true;
}

void ColumnKeys::set(std::uint32_t id, int place, const Value& v) {
    if (id == 0 || place < 0 || size_t(place) >= entries_.size())
        return;
    Entry& e = entries_[size_t(place)];
    // A changed text has no place among the others yet.
    e.ranks.reset();
    if (e.column && !put(*e.column, id, v)) {
        // A value of another type: the column is read from the rows from now on.
        e.column.reset();
    }
}

ColumnKeys::Entry& ColumnKeys::entry(int place) {
    if (size_t(place) >= entries_.size())
        entries_.resize(size_t(place) + 1);
    return entries_[size_t(place)];
}

} // namespace rt
