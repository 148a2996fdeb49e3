// DataStore: expressions over the rows (computed fields, groups), sort, filter, find.
#include "runtime/dw/datastore.h"

#include "runtime/builtins.h"
#include "runtime/dw/bound_expression.h"
#include "runtime/textorder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace rt {

namespace {

// Rows are evaluated against `rows` instead of the primary buffer while this lives.
class EvalScope {
public:
    EvalScope(const std::vector<DataStore::Row>*& slot, const std::vector<DataStore::Row>* rows)
        : slot_(slot), saved_(slot) {
        slot_ = rows;
    }
    ~EvalScope() { slot_ = saved_; }
    EvalScope(const EvalScope&) = delete;
    EvalScope& operator=(const EvalScope&) = delete;

private:
    const std::vector<DataStore::Row>*& slot_;
    const std::vector<DataStore::Row>* saved_;
};

int rank(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return 0;
    case Value::Type::Boolean:
        return 1;
    case Value::Type::Long:
    case Value::Type::Decimal:
        return 2;
    case Value::Type::Date:
    case Value::Type::DateTime:
        return 3;
    case Value::Type::Time:
        return 4;
    case Value::Type::String:
        return 5;
    }
    return 6;
}

// Total order for sorting: nulls first; texts as a person reads them.
int compareValues(const Value& a, const Value& b, const TextOrder& textOrder) {
    int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        return int(a.toBool()) - int(b.toBool());
    case 2: {
        auto c = a.toDecimal() <=> b.toDecimal();
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case 3: {
        // Two dates compare as days: building a local date-time costs a time-zone lookup.
        if (a.type() == Value::Type::Date && b.type() == Value::Type::Date) {
            const QDate x = a.toDate(), y = b.toDate();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 4: {
        QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default: {
        const int c = textOrder.compare(a.textView(), b.textView());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    }
}

bool truthy(const QString& text) {
    QString t = text.trimmed().toLower();
    return t == u"1" || t == u"yes" || t == u"true" || t == u"y";
}

} // namespace

bool DataStore::value(const QString& name, long row, Value* out) const {
    const std::vector<Row>& rows = evalRows_ ? *evalRows_ : primary_;
    // Columns come before computed fields of the same name.
    int c = exprNames_.value(name);
    if (c == 0) {
        const int column = col(name);
        if (column > 0)
            c = column;
    }
    if (c > 0) {
        *out = row >= 1 && row <= long(rows.size()) ? rows[size_t(row - 1)].values[size_t(c - 1)]
                                                    : Value();
        return true;
    }
    size_t i = c < 0 ? size_t(-c - 1) : def_.computes.size();
    if (c == 0)
        for (i = 0; i < def_.computes.size(); ++i)
            if (def_.computes[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                break;
    if (i < def_.computes.size()) {
        if (evalDepth_ > 16 || i >= computeExprs_.size()) {
            *out = Value();
            return true;
        }
        ++evalDepth_;
        *out = computeExprs_[i].evaluate(*this, row);
        --evalDepth_;
        return true;
    }
    // Report headings show the retrieval arguments ("year", "month + '/' + year").
    for (size_t i = 0; i < def_.arguments.size(); ++i) {
        if (def_.arguments[i].name.compare(name.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        *out = i < lastArgs_.size() ? def_.arguments[i].type.coerce(lastArgs_[i]) : Value();
        return true;
    }
    return false;
}

int DataStore::cellPlace(const QString& name) const {
    // As value() reads names: a column before a computed field of the same name.
    const int c = exprNames_.value(name);
    if (c > 0)
        return c - 1;
    if (c == 0)
        if (const int column = col(name); column > 0)
            return column - 1;
    return -1;
}

const Value* DataStore::cell(long row, int place) const {
    const std::vector<Row>& rows = evalRows_ ? *evalRows_ : primary_;
    if (row < 1 || row > long(rows.size()))
        return nullptr;
    return &rows[size_t(row - 1)].values[size_t(place)];
}

Value DataStore::evaluateField(const QString& name, long row) const {
    Value v;
    value(name, row, &v);
    return v;
}

std::pair<long, long> DataStore::groupRange(int level, long row) const {
    const std::vector<Row>& rows = evalRows_ ? *evalRows_ : primary_;
    const long n = long(rows.size());
    if (level <= 0 || n == 0 || row < 1 || row > n)
        return {1, n};
    std::vector<int> cols;
    for (int g = 0; g < level && g < int(def_.groups.size()); ++g)
        for (const QString& by : def_.groups[size_t(g)].by)
            if (int c = col(by))
                cols.push_back(c - 1);
    auto same = [&rows, &cols](long a, long b) {
        for (int c : cols)
            if (!(rows[size_t(a - 1)].values[size_t(c)] == rows[size_t(b - 1)].values[size_t(c)]))
                return false;
        return true;
    };
    long first = row, last = row;
    while (first > 1 && same(first - 1, row))
        --first;
    while (last < n && same(last + 1, row))
        ++last;
    return {first, last};
}

bool DataStore::isProtected(long row, int column) const {
    if (!validColumn(column))
        return true;
    QString p = def_.columns[size_t(column - 1)].protectExpr;
    if (p.trimmed().isEmpty())
        return false;
    int tab = p.indexOf(u'\t');
    QString expr = tab >= 0 ? p.mid(tab + 1) : p;
    QString t = expr.trimmed().toLower();
    if (t == u"0" || t == u"no" || t == u"false" || t == u"1" || t == u"yes" || t == u"true")
        return truthy(t);
    Expression e = Expression::parse(expr);
    if (!e.isValid())
        return truthy(tab >= 0 ? p.left(tab) : p);
    Value v = e.evaluate(*this, row);
    return v.isNumber() ? !v.toDecimal().isZero() : v.toBool() || truthy(v.toString());
}

// ---------------------------------------------------------------------------------
// Sort

namespace {

// Row numbers in the order of the addresses paired with them: a radix sort, a few
// passes over the rows where a comparison sort of a long list costs more than the work
// that follows it.
void sortByAddress(std::vector<std::pair<std::uintptr_t, size_t>>& items) {
    if (items.size() < 256) {
        std::sort(items.begin(), items.end());
        return;
    }
    const auto [low, high] = std::minmax_element(
        items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::uintptr_t base = low->first, range = high->first - base;
    constexpr int kBits = 11;
    constexpr std::size_t kDigits = std::size_t(1) << kBits;
    std::vector<std::pair<std::uintptr_t, size_t>> spare(items.size());
    // Row arrays are aligned to 16 bytes: their lowest bits say nothing.
    for (int shift = 4; shift < 64 && (range >> shift) != 0; shift += kBits) {
        std::array<size_t, kDigits> at{};
        for (const auto& item : items)
            ++at[((item.first - base) >> shift) & (kDigits - 1)];
        size_t sum = 0;
        for (size_t& a : at)
            sum += std::exchange(a, sum);
        for (const auto& item : items)
            spare[at[((item.first - base) >> shift) & (kDigits - 1)]++] = item;
        items.swap(spare);
    }
}

} // namespace

void DataStore::sortRows(std::vector<Row>& rows) const {
    struct Key {
        int column = 0; // 1-based column, or 0 for a computed field
        QString compute;
        bool ascending = true;
    };
    std::vector<Key> keys;
    for (const SortKey& key : sortKeys(sortSpec_)) {
        Key k;
        const QString& name = key.name;
        if (name.startsWith(u'#'))
            k.column = validColumn(name.mid(1).toInt()) ? name.mid(1).toInt() : 0;
        else
            k.column = col(name);
        if (k.column == 0) {
            if (!def_.findCompute(name))
                continue; // unknown names are ignored
            k.compute = name;
        }
        k.ascending = key.ascending;
        keys.push_back(k);
    }
    if (keys.empty() || rows.size() < 2)
        return;

    // One cell a row and key, and the cells of a row side by side. Texts, dates and
    // numbers, the usual keys, compare as whole numbers: a text's rank among the key's
    // texts, a date's day, a number at the key's largest scale. A cell points at its
    // row's value (the rows stay put while their order is found) for any other value, and
    // for a number too large to be one.
    struct Cell {
        std::int64_t number = 0;
        const Value* value = nullptr;
    };
    enum Fast : std::uint8_t { Slow, Text, Day, Number };
    const size_t nk = keys.size();
    const TextOrder textOrder;
    std::vector<Cell> cells(rows.size() * nk);
    std::vector<std::uint8_t> fast(rows.size() * nk, Slow);
    // Computed fields' values, which have no place in the rows.
    std::vector<Value> computed;
    for (const Key& k : keys)
        if (!k.column)
            computed.resize(computed.size() + rows.size());
    // The rows' values stay where they were read, and their texts too, while sorts and
    // filters reorder the rows: a column's cells are read in that first order, side by
    // side in memory, instead of at random over a long list, which costs more than the
    // sort itself. Computed fields are worked out in the rows' order. The rows' ids find
    // the ranks an earlier sort by the same column kept.
    std::vector<std::pair<std::uintptr_t, size_t>> stored(rows.size());
    std::vector<std::uint32_t> ids(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        stored[i] = {reinterpret_cast<std::uintptr_t>(rows[i].values.data()), i};
        ids[i] = rows[i].id;
    }
    // Rows as read are in that order already.
    if (std::is_sorted(stored.begin(), stored.end()))
        std::vector<std::pair<std::uintptr_t, size_t>>().swap(stored);
    else
        sortByAddress(stored);
    const auto nth = [&stored](size_t n) {
        return stored.empty() ? n : stored[n].second;
    };
    const QString locale = textOrder.name();
    {
        EvalScope scope(evalRows_, &rows);
        size_t nextComputed = 0;
        for (size_t k = 0; k < nk; ++k) {
            Value* own = keys[k].column ? nullptr : &computed[nextComputed];
            if (own)
                nextComputed += rows.size();
            const int place = keys[k].column - 1;
            // Numbers at the column's places, or at the largest a computed field gave.
            int scale = 0;
            if (own) {
                for (size_t i = 0; i < rows.size(); ++i) {
                    own[i] = evaluateField(keys[k].compute, long(i) + 1);
                    if (own[i].type() == Value::Type::Decimal)
                        scale = std::max(scale, own[i].toDecimal().scale());
                }
            } else if (def_.columns[size_t(place)].type.kind == ColumnType::Decimal) {
                scale = def_.columns[size_t(place)].type.size;
            }
            const ColumnKeys::Ranks* kept = own ? nullptr : keys_.ranks(place);
            if (kept && kept->order != locale)
                kept = nullptr;
            for (size_t n = 0; n < rows.size(); ++n) {
                const size_t i = own ? n : nth(n);
                Cell& c = cells[i * nk + k];
                std::uint8_t& how = fast[i * nk + k];
                // Where the row's values are, without reading the row itself.
                c.value = own ? &own[i]
                              : (stored.empty() ? rows[i].values.data()
                                                : reinterpret_cast<const Value*>(stored[n].first)) +
                                    place;
                const Value& v = *c.value;
                if (v.type() == Value::Type::String) {
                    how = Text;
                    const std::int32_t r = kept && ids[i] < kept->byId.size() ? kept->byId[ids[i]]
                                                                              : ColumnKeys::kNoRank;
                    if (r == ColumnKeys::kNoRank)
                        kept = nullptr;
                    c.number = r;
                } else if (v.type() == Value::Type::Date) {
                    how = Day;
                    c.number = v.toDate().toJulianDay();
                } else if (v.type() == Value::Type::Long || v.type() == Value::Type::Decimal) {
                    // Whole numbers, or decimals of at most the key's places, as whole
                    // numbers of those places where they fit.
                    const Decimal d = v.toDecimal();
                    if (!d.isNull() && d.scale() <= scale) {
                        __int128 m = d.mantissa();
                        for (int p = d.scale(); p < scale; ++p)
                            m *= 10;
                        if (m >= std::numeric_limits<std::int64_t>::min() &&
                            m <= std::numeric_limits<std::int64_t>::max()) {
                            how = Number;
                            c.number = std::int64_t(m);
                        }
                    }
                }
            }
            if (kept)
                continue;
            // Ranked anew, the texts read in the order they are stored; a column's ranks
            // are kept where every row has an id.
            std::vector<QAnyStringView> texts;
            bool keep = !own;
            std::uint32_t lastId = 0;
            for (size_t n = 0; n < rows.size(); ++n) {
                const size_t i = own ? n : nth(n);
                if (fast[i * nk + k] == Text) {
                    Cell& c = cells[i * nk + k];
                    c.number = std::int64_t(texts.size());
                    texts.push_back(c.value->textView());
                    keep = keep && ids[i] != 0;
                    lastId = std::max(lastId, ids[i]);
                }
            }
            const std::vector<int> rank = textOrder.ranks(texts);
            std::vector<QAnyStringView>().swap(texts);
            ColumnKeys::Ranks ranks;
            if (keep)
                ranks = {locale,
                         std::vector<std::int32_t>(size_t(lastId) + 1, ColumnKeys::kNoRank)};
            for (size_t i = 0; i < rows.size(); ++i)
                if (fast[i * nk + k] == Text) {
                    Cell& c = cells[i * nk + k];
                    c.number = rank[size_t(c.number)];
                    if (keep)
                        ranks.byId[ids[i]] = std::int32_t(c.number);
                }
            if (keep)
                keys_.keepRanks(place, std::move(ranks));
        }
    }
    std::vector<std::pair<std::uintptr_t, size_t>>().swap(stored);
    std::vector<std::uint32_t>().swap(ids);
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < nk; ++k) {
            const size_t x = a * nk + k, y = b * nk + k;
            int c;
            if (fast[x] != Slow && fast[x] == fast[y])
                c = cells[x].number < cells[y].number ? -1 : cells[x].number > cells[y].number;
            else
                c = compareValues(*cells[x].value, *cells[y].value, textOrder);
            if (c != 0)
                return keys[k].ascending ? c < 0 : c > 0;
        }
        return false;
    });
    std::vector<Cell>().swap(cells);
    std::vector<std::uint8_t>().swap(fast);
    std::vector<Value>().swap(computed);
    // The rows put in that order in place, one cycle of the permutation at a time.
    std::vector<bool> placed(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (placed[i] || order[i] == i)
            continue;
        Row held = std::move(rows[i]);
        for (size_t j = i;;) {
            placed[j] = true;
            const size_t from = order[j];
            if (from == i) {
                rows[j] = std::move(held);
                break;
            }
            rows[j] = std::move(rows[from]);
            j = from;
        }
    }
}

int DataStore::setsort(const QString& spec) {
    sortSpec_ = spec;
    return 1;
}

int DataStore::sort() {
    changed();
    resetEdit();
    sortRows(primary_);
    return 1;
}

// ---------------------------------------------------------------------------------
// Filter and find

namespace {

// Whether every name an expression reads is a column, computed field or retrieval
// argument of the data object.
bool namesKnown(const Expression& e, const DataObjectDef& def) {
    for (const QString& n : e.names()) {
        if (def.columnNumber(n) || def.findCompute(n))
            continue;
        const auto& args = def.arguments;
        if (std::none_of(args.begin(), args.end(), [&n](const ArgumentDef& a) {
                return a.name.compare(n, Qt::CaseInsensitive) == 0;
            }))
            return false;
    }
    return true;
}

} // namespace

bool DataStore::rowPasses(const std::vector<Row>& rows, long index, const Expression& e) const {
    EvalScope scope(evalRows_, &rows);
    return e.test(*this, index + 1);
}

int DataStore::setfilter(const QString& expression) {
    if (expression.trimmed().isEmpty()) {
        filterSpec_.clear();
        filterExpr_ = Expression();
        return 1;
    }
    Expression e = Expression::parse(expression);
    if (!e.isValid() || !namesKnown(e, def_))
        return -1;
    filterSpec_ = expression;
    filterExpr_ = e;
    return 1;
}

std::vector<char> DataStore::passingById(const BoundExpression& e) const {
    // Comparisons of whole numbers, dates or booleans are answered from the cells' keys.
    // The keys are made from the buffers, so every row must be in one: the expression
    // must read nothing but a row's own cells.
    if (!e.plain() || !e.rowLocal())
        return {};
    const std::array<const std::vector<Row>*, 3> all{&primary_, &filter_, &deleted_};
    std::vector<const ColumnKeys::Column*> columns;
    for (const int c : e.cells())
        columns.push_back(keys_.column(c, nextId_, all));
    if (!e.keyed(columns))
        return {};
    return e.testKeys(columns, nextId_);
}

std::vector<char> DataStore::passing(const std::vector<Row>& rows, const BoundExpression* e,
                                     const std::vector<char>& byId) const {
    std::vector<char> pass(rows.size(), 1);
    if (!e)
        return pass;
    EvalScope scope(evalRows_, &rows);
    if (!byId.empty()) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::uint32_t id = rows[i].id;
            pass[i] = id != 0 && id < byId.size() ? byId[id] : char(e->test(long(i) + 1));
        }
        return pass;
    }
    // On a long list the wait for memory dominates: the cells a block of rows needs are
    // read first, one after the other, so that their fetches overlap; then the rows are
    // tested on cells at hand.
    constexpr size_t Block = 64;
    for (size_t first = 0; first < rows.size(); first += Block) {
        const size_t end = std::min(rows.size(), first + Block);
        for (size_t i = first; i < end; ++i)
            for (const auto& values = rows[i].values; const int c : e->cells())
                if (size_t(c) < values.size())
                    (void)*reinterpret_cast<const volatile unsigned char*>(&values[size_t(c)]);
        for (size_t i = first; i < end; ++i)
            pass[i] = e->test(long(i) + 1);
    }
    return pass;
}

int DataStore::filter() {
    changed();
    resetEdit();
    const Clock::Hold sameToday;
    std::optional<BoundExpression> e;
    if (filterExpr_.isValid())
        e.emplace(filterExpr_, *this);
    // Shown rows keep their order and those let through again follow them; rows newly
    // hidden go before those hidden already.
    if (e && !e->rowLocal()) {
        // The expression may read other rows or a row's place: it sees all rows as one
        // list, the shown ones first.
        std::vector<Row> all = std::move(primary_);
        all.reserve(all.size() + filter_.size());
        for (Row& r : filter_)
            all.push_back(std::move(r));
        primary_ = {};
        filter_ = {};
        const std::vector<char> pass = passing(all, &*e, {});
        const auto passed = size_t(std::count(pass.begin(), pass.end(), 1));
        primary_.reserve(passed);
        filter_.reserve(all.size() - passed);
        for (size_t i = 0; i < all.size(); ++i) {
            if (pass[i]) {
                primary_.push_back(std::move(all[i]));
            } else {
                if (all[i].selected)
                    --selected_;
                all[i].selected = false;
                filter_.push_back(std::move(all[i]));
            }
        }
    } else {
        // Each row is tested where it stands; only the rows that change buffer, and those
        // after a gap they leave, move.
        const std::vector<char> byId = e ? passingById(*e) : std::vector<char>();
        const std::vector<char> shown = passing(primary_, e ? &*e : nullptr, byId);
        const std::vector<char> back = passing(filter_, e ? &*e : nullptr, byId);
        const auto moveInto = [](Row& to, Row& from) {
            std::destroy_at(&to);
            std::construct_at(&to, std::move(from));
        };
        std::vector<Row> hidden;
        hidden.reserve(size_t(std::count(shown.begin(), shown.end(), 0)));
        size_t kept = 0;
        for (size_t i = 0; i < primary_.size(); ++i) {
            if (!shown[i]) {
                if (primary_[i].selected)
                    --selected_;
                primary_[i].selected = false;
                hidden.push_back(std::move(primary_[i]));
            } else if (kept++ != i) {
                moveInto(primary_[kept - 1], primary_[i]);
            }
        }
        primary_.erase(primary_.begin() + long(kept), primary_.end());
        primary_.reserve(kept + size_t(std::count(back.begin(), back.end(), 1)));
        size_t stay = 0;
        for (size_t i = 0; i < filter_.size(); ++i) {
            if (back[i]) {
                primary_.push_back(std::move(filter_[i]));
                continue;
            }
            if (filter_[i].selected)
                filter_[i].selected = false;
            if (stay++ != i)
                moveInto(filter_[stay - 1], filter_[i]);
        }
        filter_.erase(filter_.begin() + long(stay), filter_.end());
        if (!hidden.empty()) {
            hidden.reserve(hidden.size() + filter_.size());
            for (Row& r : filter_)
                hidden.push_back(std::move(r));
            filter_ = std::move(hidden);
        }
    }
    sortRows(primary_);
    if (current_ > rowcount())
        current_ = rowcount();
    if (current_ == 0 && rowcount() > 0)
        current_ = 1;
    return 1;
}

long DataStore::find(const QString& expression, long start, long end) const {
    Expression e = Expression::parse(expression);
    if (!e.isValid() || !namesKnown(e, def_))
        return -1;
    const long n = rowcount();
    if (n == 0)
        return 0;
    const Clock::Hold sameToday;
    const BoundExpression bound(e, *this);
    // A value of the wrong type (text compared with a number) makes the expression bad.
    QString error;
    auto found = [&bound, &error](long r) {
        return bound.test(r, &error);
    };
    if (start <= end) {
        for (long r = std::max(start, 1L); r <= std::min(end, n) && error.isEmpty(); ++r)
            if (found(r))
                return r;
    } else {
        for (long r = std::min(start, n); r >= std::max(end, 1L) && error.isEmpty(); --r)
            if (found(r))
                return r;
    }
    return error.isEmpty() ? 0 : -1;
}

} // namespace rt
