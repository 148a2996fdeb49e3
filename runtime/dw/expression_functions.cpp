// The functions DataWindow expressions may call. Each takes the call's node and
// evaluates its own arguments, so that if() and the aggregates decide what runs.
// Unless said otherwise a null argument gives a null result.

#include "runtime/builtins.h"
#include "runtime/dw/expression_evaluator.h"

#include <algorithm>
#include <array>

namespace rt {

namespace {

using Node = Expression::Node;
using Type = Value::Type;
using Ev = ExpressionEvaluator;

// Argument readers: false (with the evaluator's error set) on a wrong type, true with
// `null` set when the argument is null.
struct Args {
    // Both are references, so an Args lives no longer than the call it reads for.
    Ev& ev;
    const Node& n;
    // Sticky over all reads: once one argument is null it stays set, so a function can read its
    // arguments in turn and test this once at the end.
    bool null = false;

    // Evaluates the argument anew at each call, so a function reads each argument once and keeps
    // the value.
    Value at(std::size_t i) {
        Value v = ev.arg(n, i);
        null = null || v.isNull();
        return v;
    }
    // Gives false so that a reader can report and return in one statement. The message names the
    // function as it stands in the call node.
    bool bad(const char* what) {
        ev.fail(QStringLiteral("'%1' needs %2").arg(n.name, QLatin1String(what)));
        return false;
    }
    // The same for functions that return a Value instead of a reader's flag.
    Value badValue(const char* what) {
        bad(what);
        return {};
    }
    // For a null argument this returns true and leaves *out untouched, so the caller has to test
    // `null` before it uses the text.
    bool text(std::size_t i, QString* out) {
        const Value v = at(i);
        if (v.isNull())
            return true;
        if (v.type() != Type::String)
            return bad("a text");
        *out = v.toString();
        return true;
    }
    bool number(std::size_t i, Decimal* out) {
        const Value v = at(i);
        if (v.isNull())
            return true;
        if (!v.isNumber())
            return bad("a number");
        *out = v.toDecimal();
        return true;
    }
    // Rounds a fraction rather than refusing it. `null` may stem from an earlier argument, in
    // which case this one reads as 0 too; callers then give null and never use it.
    bool whole(std::size_t i, qint64* out) {
        Decimal d;
        if (!number(i, &d))
            return false;
        *out = null ? 0 : d.round(0).toLongLong();
        return true;
    }
    // A DateTime loses its time part and a text is converted. The result may be an invalid QDate,
    // which callers that compute with it have to check.
    bool date(std::size_t i, QDate* out) {
        const Value v = at(i);
        switch (v.type()) {
        case Type::Null:
            return true;
        case Type::Date:
        case Type::DateTime:
            *out = v.toDate();
            return true;
        case Type::String:
            *out = rt::date(v.toString());
            return true;
        default:
            return bad("a date");
        }
    }
    // Optional argument i, when the call has it.
    bool has(std::size_t i) const { return n.args.size() > i; }
};

// Evaluates only the chosen branch, so an error in the other one cannot arise. An unknown
// condition takes the else branch instead of giving null.
Value f_if(Ev& ev, const Node& n) {
    const auto t = ev.truth(ev.arg(n, 0));
    return ev.arg(n, t.value_or(false) ? 1 : 2);
}

// An exception to the null rule: a null argument is the case it answers with true.
Value f_isnull(Ev& ev, const Node& n) {
    return ev.arg(n, 0).isNull();
}

Value f_today(Ev&, const Node&) {
    return rt::today();
}

Value f_now(Ev&, const Node&) {
    return rt::now();
}

Value f_date(Ev& ev, const Node& n) {
    Args a{ev, n};
    if (n.args.size() == 3) {
        qint64 y = 0, m = 0, d = 0;
        if (!a.whole(0, &y) || !a.whole(1, &m) || !a.whole(2, &d) || a.null)
            return {};
        // The clamps let 64-bit input fit QDate's ints. The bounds for month and day lie one step
        // outside the valid range, so bad input stays invalid: date(2024, 15, 1) is tried with
        // month 13, is refused, and ends as 1900-01-01.
        const QDate result(int(std::clamp<qint64>(y, 0, 9999)), int(std::clamp<qint64>(m, 0, 13)),
                           int(std::clamp<qint64>(d, 0, 32)));
        return result.isValid() ? result : QDate(1900, 1, 1);
    }
    QDate d;
    if (!a.date(0, &d) || a.null)
        return {};
    return d;
}

// The shared body of year(), month() and day(); the table picks the part by template argument. A
// text that converts to no valid date gives null, not an error.
template <int (*part)(const QDate&)> Value f_datePart(Ev& ev, const Node& n) {
    Args a{ev, n};
    QDate d;
    if (!a.date(0, &d) || a.null || !d.isValid())
        return {};
    return part(d);
}

// Takes texts as well as dates, since both go through Args::date(); an invalid date on either side
// gives null.
Value f_daysafter(Ev& ev, const Node& n) {
    Args a{ev, n};
    QDate from, to;
    if (!a.date(0, &from) || !a.date(1, &to) || a.null || !from.isValid() || !to.isValid())
        return {};
    return rt::daysafter(from, to);
}

Value f_relativedate(Ev& ev, const Node& n) {
    Args a{ev, n};
    QDate d;
    qint64 days = 0;
    if (!a.date(0, &d) || !a.whole(1, &days) || a.null || !d.isValid())
        return {};
    // The offset can be any 64-bit number, so it is bounded to roughly 10,950 years either way
    // before the date arithmetic sees it.
    if (days > 4000000 || days < -4000000)
        return ev.fail(QStringLiteral("'relativedate' is out of range"));
    return rt::relativedate(d, days);
}

Value f_string(Ev& ev, const Node& n) {
    Args a{ev, n};
    // Read without a type check because any type can be formatted; the switch below sorts them
    // out.
    const Value v = a.at(0);
    QString format;
    if (a.has(1) && !a.text(1, &format))
        return {};
    if (a.null)
        return {};
    // `format` is still empty here when the call has one argument. Types without a case of their
    // own, such as texts, ignore the format.
    switch (v.type()) {
    case Type::Long:
        return rt::string(qint64(v.toLong()), format);
    case Type::Decimal:
        return rt::string(v.toDecimal(), format);
    case Type::Date:
        return rt::string(v.toDate(), format);
    case Type::Time:
        return rt::string(v.toTime(), format);
    case Type::DateTime:
        return rt::string(v.toDateTime(), format);
    default:
        return v.toString();
    }
}

// number(), dec(): a text that is no number gives 0, as the original's conversions did.
Value f_number(Ev& ev, const Node& n) {
    Args a{ev, n};
    const Value v = a.at(0);
    if (v.isNull())
        return {};
    if (v.type() == Type::String)
        return Ev::trimmed(rt::dec(v.toString()));
    if (!v.isNumber())
        return a.badValue("a number or a text");
    // A number passes through unchanged, so a long stays a long; f_dec() builds on this and
    // converts.
    return v;
}

// The null test covers a failed conversion as well, where f_number() has already set the error.
Value f_dec(Ev& ev, const Node& n) {
    const Value v = f_number(ev, n);
    return v.isNull() ? v : Value(v.toDecimal());
}

// integer(), long(): a text gives its leading whole number; a number is rounded.
Value f_integer(Ev& ev, const Node& n) {
    Args a{ev, n};
    const Value v = a.at(0);
    if (v.isNull())
        return {};
    if (v.type() == Type::String)
        return rt::integer(v.toString());
    if (!v.isNumber())
        return a.badValue("a number or a text");
    // So the number 2.7 gives 3, while the text '2.7' gives its leading 2.
    return v.toDecimal().round(0).toLongLong();
}

// The shared body of upper(), lower() and trim(), which differ only in the function given as
// template argument.
template <QString (*fn)(const QString&)> Value f_text(Ev& ev, const Node& n) {
    Args a{ev, n};
    QString s;
    if (!a.text(0, &s) || a.null)
        return {};
    return fn(s);
}

Value f_len(Ev& ev, const Node& n) {
    Args a{ev, n};
    QString s;
    if (!a.text(0, &s) || a.null)
        return {};
    return rt::len(s);
}

// The shared body of left() and right(). The count is handed on as it is, negative values
// included.
template <QString (*fn)(const QString&, qint64)> Value f_side(Ev& ev, const Node& n) {
    Args a{ev, n};
    QString s;
    qint64 count = 0;
    if (!a.text(0, &s) || !a.whole(1, &count) || a.null)
        return {};
    return fn(s, count);
}

Value f_mid(Ev& ev, const Node& n) {
    Args a{ev, n};
    QString s;
    qint64 start = 0, count = -1;
    if (!a.text(0, &s) || !a.whole(1, &start) || (a.has(2) && !a.whole(2, &count)) || a.null)
        return {};
    // Positions count from 1; a smaller start gives an empty text, not null.
    if (start < 1)
        return QString();
    // Passes -1 only when the call has no third argument. An explicit negative count becomes 0, so
    // mid(s, 2) hands on -1 but mid(s, 2, -5) hands on 0.
    return rt::mid(s, start, count < 0 && !a.has(2) ? -1 : std::max<qint64>(count, 0));
}

Value f_pos(Ev& ev, const Node& n) {
    Args a{ev, n};
    QString s, what;
    // Without a third argument the search starts at the first character.
    qint64 start = 1;
    if (!a.text(0, &s) || !a.text(1, &what) || (a.has(2) && !a.whole(2, &start)) || a.null)
        return {};
    return rt::pos(s, what, start);
}

Value f_rgb(Ev& ev, const Node& n) {
    Args a{ev, n};
    qint64 c[3] = {};
    for (std::size_t i = 0; i < 3; ++i)
        if (!a.whole(i, &c[i]))
            return {};
    if (a.null)
        return {};
    auto byte = [](qint64 v) {
        return std::clamp<qint64>(v, 0, 255);
    };
    // The first component goes into the lowest byte: rgb(255, 128, 0) is 255 + 128 * 256 = 33023.
    // Out-of-range components are clamped first, so they cannot spill into a neighbour's byte.
    return byte(c[0]) + byte(c[1]) * 256 + byte(c[2]) * 65536;
}

Value f_gettext(Ev& ev, const Node&) {
    return ev.host().editText();
}

// The row being evaluated, which inside an aggregate's argument is the row the aggregate has
// reached; currentrow() asks the host instead.
Value f_getrow(Ev& ev, const Node&) {
    return ev.row();
}

Value f_currentrow(Ev& ev, const Node&) {
    return ev.host().currentRow();
}

Value f_page(Ev& ev, const Node&) {
    return ev.host().page();
}

Value f_pagecount(Ev& ev, const Node&) {
    return ev.host().pageCount();
}

// Aggregates run their argument over the rows of their range and skip nulls.
enum class Agg { Sum, Count, Avg, Max, Min };

// One loop serves the five aggregates, with `if constexpr` keeping only the code each kind needs.
// The argument node is evaluated afresh for each row of the range.
template <Agg kind> Value f_aggregate(Ev& ev, const Node& n) {
    const long rows = ev.host().rowCount();
    auto [first, last] = n.range == Node::Range::Group
                             ? ev.host().groupRange(n.groupLevel, ev.row())
                             : std::pair<long, long>{1, rows};
    // The host's group range is cut to existing rows. When that leaves last below first, as with
    // no rows at all, the loop does not run: sum and count give 0, the others null.
    first = std::max(first, 1L);
    last = std::min(last, rows);
    qint64 count = 0, longSum = 0;
    Decimal sum(0);
    bool allLong = true;
    Value best;
    for (long r = first; r <= last && !ev.failed(); ++r) {
        const Value v = ev.evalAt(*n.args[0], r);
        if (v.isNull())
            continue;
        // Counted before any type check, so count() accepts values of every type.
        ++count;
        if constexpr (kind == Agg::Sum || kind == Agg::Avg) {
            if (!v.isNumber())
                return ev.fail(QStringLiteral("'%1' needs numbers").arg(n.name));
            // Longs are added as integers as long as no other number type turns up, which keeps a
            // sum of longs a long.
            if (allLong && v.type() == Type::Long &&
                !__builtin_add_overflow(longSum, v.toLong(), &longSum))
                continue;
            // The first decimal value moves the running total over: for 2, 3 and 0.5 the 5
            // gathered so far becomes a Decimal, then 0.5 is added. From then on longs are added
            // as decimals too.
            if (allLong) {
                sum = Decimal(static_cast<long long>(longSum));
                allLong = false;
            }
            sum += v.toDecimal();
        } else if constexpr (kind == Agg::Max || kind == Agg::Min) {
            if (best.isNull()) {
                best = v;
                continue;
            }
            // Values of types that cannot be compared set the evaluator's error, which ends the
            // loop at its next test. On a tie the earlier value stays.
            const auto c = ev.compare(v, best);
            if (c && (kind == Agg::Max ? *c > 0 : *c < 0))
                best = v;
        }
    }
    // Tested before any result is built, so a partial count or total never gets out.
    if (ev.failed())
        return {};
    if constexpr (kind == Agg::Count)
        return count;
    if constexpr (kind == Agg::Max || kind == Agg::Min)
        return best;
    const Value total = allLong ? Value(longSum) : Value(sum);
    if constexpr (kind == Agg::Sum)
        return total;
    if (count == 0)
        return {};
    // The division pads its quotient with zeros, hence the trimming: the average of 1 and 2 comes
    // out as 1.5.
    return Ev::trimmed(total.toDecimal() / Decimal(static_cast<long long>(count)));
}

// The largest argument count of mid() and pos(), whose third argument is optional.
constexpr int Many = 3;

// The numbers are the least and most arguments. The parser enforces them, which is why the
// functions index required arguments without checking. The flag marks aggregates: only they accept
// a "for" range, and they cannot be nested.
const std::array functions{
    ExpressionFunction{"if", 3, 3, false, f_if},
    ExpressionFunction{"isnull", 1, 1, false, f_isnull},
    ExpressionFunction{"today", 0, 0, false, f_today},
    ExpressionFunction{"now", 0, 0, false, f_now},
    ExpressionFunction{"date", 1, 3, false, f_date},
    ExpressionFunction{"year", 1, 1, false, f_datePart<rt::year>},
    ExpressionFunction{"month", 1, 1, false, f_datePart<rt::month>},
    ExpressionFunction{"day", 1, 1, false, f_datePart<rt::day>},
    ExpressionFunction{"daysafter", 2, 2, false, f_daysafter},
    ExpressionFunction{"relativedate", 2, 2, false, f_relativedate},
    ExpressionFunction{"string", 1, 2, false, f_string},
    ExpressionFunction{"number", 1, 1, false, f_number},
    ExpressionFunction{"integer", 1, 1, false, f_integer},
    ExpressionFunction{"long", 1, 1, false, f_integer},
    ExpressionFunction{"dec", 1, 1, false, f_dec},
    ExpressionFunction{"upper", 1, 1, false, f_text<rt::upper>},
    ExpressionFunction{"lower", 1, 1, false, f_text<rt::lower>},
    ExpressionFunction{"trim", 1, 1, false, f_text<rt::trim>},
    ExpressionFunction{"len", 1, 1, false, f_len},
    ExpressionFunction{"left", 2, 2, false, f_side<rt::left>},
    ExpressionFunction{"right", 2, 2, false, f_side<rt::right>},
    ExpressionFunction{"mid", 2, Many, false, f_mid},
    ExpressionFunction{"pos", 2, Many, false, f_pos},
    ExpressionFunction{"rgb", 3, 3, false, f_rgb},
    ExpressionFunction{"gettext", 0, 0, false, f_gettext},
    ExpressionFunction{"getrow", 0, 0, false, f_getrow},
    ExpressionFunction{"currentrow", 0, 0, false, f_currentrow},
    ExpressionFunction{"page", 0, 0, false, f_page},
    ExpressionFunction{"pagecount", 0, 0, false, f_pagecount},
    ExpressionFunction{"sum", 1, 1, true, f_aggregate<Agg::Sum>},
    ExpressionFunction{"count", 1, 1, true, f_aggregate<Agg::Count>},
    ExpressionFunction{"avg", 1, 1, true, f_aggregate<Agg::Avg>},
    ExpressionFunction{"max", 1, 1, true, f_aggregate<Agg::Max>},
    ExpressionFunction{"min", 1, 1, true, f_aggregate<Agg::Min>},
};

} // namespace

// The match is exact, so the name must be lower case already, as the lexer makes it. The pointer
// leads into a constant table that lasts as long as the program, so nodes may keep it.
const ExpressionFunction* findExpressionFunction(const QString& lowerName) {
    for (const auto& f : functions)
        if (lowerName == QLatin1String(f.name))
            return &f;
    return nullptr;
}

} // namespace rt
