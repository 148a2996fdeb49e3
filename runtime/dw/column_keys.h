#pragma once

#include "runtime/value.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace rt {

// Copies of a store's cells, column by column, as whole numbers that order as the values
// do: whole numbers as they are, dates as day numbers, booleans as 0 and 1. They are
// indexed by the rows' ids, so moving rows between buffers or sorting them leaves them
// right. A filter comparing such cells with constants reads 8 bytes a row from here
// instead of the rows' own values, which lie hundreds of bytes apart.
//
// The store keeps them true: every value it writes to a row with an id goes through
// set(), and it forgets them when its rows or columns are replaced.
class ColumnKeys {
public:
    static constexpr std::int64_t kNull = std::numeric_limits<std::int64_t>::min();

    struct Column {
        // The type of every cell not null; Null while all of them are.
        Value::Type type = Value::Type::Null;
        // By row id; kNull for a null cell and for an id no row has.
        std::vector<std::int64_t> keys;
    };

    // True for the types whose order is the order of their keys.
    static bool keyable(Value::Type t) {
        return t == Value::Type::Long || t == Value::Type::Date || t == Value::Type::Boolean;
    }
    // The key of a value of a keyable type; kNull when it has none.
    static std::int64_t key(const Value& v);

    // The keys of the column at `place`, made from `rows` (each row's id and values) the
    // first time; nullptr when its cells are not all of one keyable type.
    template <class Rows> const Column* column(int place, std::uint32_t ids, const Rows& rows) {
        Entry& e = entry(place);
        if (!e.tried) {
            e.tried = true;
            auto c = std::make_unique<Column>();
            c->keys.assign(ids, kNull);
            const auto fits = [&] {
                for (const auto* buffer : rows)
                    for (const auto& r : *buffer)
                        if (r.id != 0 && !put(*c, r.id, r.values[size_t(place)]))
                            return false;
                return true;
            };
            if (fits())
                e.column = std::move(c);
        }
        return e.column.get();
    }

    // The places of a text column's texts among themselves, by row id (kNoRank for a
    // row without one), as a sort in the locale `order` found them: kept until a cell of
    // the column changes, so that sorting by it again ranks nothing anew.
    static constexpr std::int32_t kNoRank = -1;
    struct Ranks {
        QString order;
        std::vector<std::int32_t> byId;
    };
    const Ranks* ranks(int place) const {
        return size_t(place) < entries_.size() ? entries_[size_t(place)].ranks.get() : nullptr;
    }
    void keepRanks(int place, Ranks ranks) {
        entry(place).ranks = std::make_unique<Ranks>(std::move(ranks));
    }

    // The value now at `place` of row `id`.
    void set(std::uint32_t id, int place, const Value& v);
    // Forgets every column: the rows or the columns are new.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        bool tried = false;
        std::unique_ptr<Column> column;
        std::unique_ptr<Ranks> ranks;
    };
    Entry& entry(int place);
    // False when the value's type does not fit the column.
    static bool put(Column& c, std::uint32_t id, const Value& v);

    std::vector<Entry> entries_;
};

} // namespace rt
