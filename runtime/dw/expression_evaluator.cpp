/*
 * Computes the value of a parsed expression by walking its tree for one row of a host. The entry
 * point is run, which limits nesting, creates an evaluator and turns failures and exceptions into
 * a null with a message. Within the walk the first failure is remembered and later calls to eval
 * return null, so callers need not test each step. Nulls in arithmetic and comparisons give null,
 * without an error.
 */
#include "runtime/dw/expression_evaluator.h"

#include "runtime/builtins.h"

#include <exception>

namespace rt {

namespace {

using Node = Expression::Node;
using Op = Node::Op;
using Type = Value::Type;

const char* opText(Op op) {
    switch (op) {
    case Op::Add:
        return "+";
    case Op::Sub:
        return "-";
    case Op::Mul:
        return "*";
    case Op::Div:
        return "/";
    default:
        return "comparison";
    }
}

// A value joined to a text by '+': numbers as written, dates in the default formats.
QString asText(const Value& v) {
    switch (v.type()) {
    case Type::Date:
        return rt::string(v.toDate(), QString());
    case Type::Time:
        return rt::string(v.toTime(), QString());
    case Type::DateTime:
        return rt::string(v.toDateTime(), QString());
    default:
        return v.toString();
    }
}

template <typename T> int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Computed fields read other computed fields through the host; a field that reads
// itself would otherwise recurse without end.
constexpr int MaxNestedEvaluations = 64;
// Counted per thread, because a nested evaluation arrives through the host as a fresh call to run
// and shares no evaluator with the outer one.
thread_local int nestedEvaluations = 0;
// Set when the limit stopped an inner evaluation, whose error the host cannot pass on;
// the outermost evaluation reports it.
thread_local bool runaway = false;

struct NestingGuard {
    NestingGuard() { ++nestedEvaluations; }
    ~NestingGuard() { --nestedEvaluations; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

} // namespace

Value ExpressionEvaluator::run(const ExpressionHost& host, long row, QString* error, Body body,
                               const void* context) {
    auto failWith = [error](const QString& message) {
        if (error)
            *error = message;
        return Value();
    };
    static const QString endless = QStringLiteral("Expressions refer to each other without end");
    // Tested before the guard counts this call, so 64 evaluations may be open at once and the next
    // is refused.
    if (nestedEvaluations >= MaxNestedEvaluations) {
        runaway = true;
        return failWith(endless);
    }
    NestingGuard guard;
    // Only the outermost evaluation clears the mark; an inner one doing so would hide a limit
    // already hit beside it.
    if (nestedEvaluations == 1)
        runaway = false;
    try {
        ExpressionEvaluator ev(host, row);
        Value v = body(ev, context);
        if (ev.failed())
            return failWith(ev.error());
        // The outer walk may have come to a value even though an inner one was cut off, so that
        // value is discarded.
        if (runaway && nestedEvaluations == 1)
            return failWith(endless);
        return v;
    } catch (const std::exception& ex) {
        return failWith(QStringLiteral("Expression failed: %1").arg(QString::fromUtf8(ex.what())));
    } catch (...) {
        return failWith(QStringLiteral("Expression failed"));
    }
}

bool ExpressionEvaluator::condition(const Value& v, QString* error) {
    switch (v.type()) {
    case Type::Boolean:
        return v.toBool();
    case Type::Long:
        return v.toLong() != 0;
    case Type::Decimal:
        return !v.toDecimal().isZero();
    case Type::Null:
        return false;
    default:
        // A message already present is kept, so the string should come in empty: run does not
        // clear it on success.
        if (error && error->isEmpty())
            *error = notACondition();
        return false;
    }
}

// Drops trailing zeros after the decimal point only: 2.500, mantissa 2500 at scale 3, becomes 25
// at scale 1, while 100 at scale 0 stays as it is.
Decimal ExpressionEvaluator::trimmed(const Decimal& d) {
    if (d.isNull())
        return d;
    __int128 m = d.mantissa();
    int scale = d.scale();
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    return Decimal::fromMantissa(m, scale);
}

// Keeps the first message, since later failures may only follow from it. Returns null so that
// callers can return the result directly.
Value ExpressionEvaluator::fail(const QString& message) {
    if (!failed_) {
        failed_ = true;
        error_ = message;
    }
    return {};
}

Value ExpressionEvaluator::eval(const Node& n) {
    if (failed_)
        return {};
    switch (n.kind) {
    case Node::Kind::Literal:
        return n.literal;
    case Node::Kind::Name:
        return name(n);
    case Node::Kind::Negate: {
        const Value v = eval(*n.args[0]);
        if (v.isNull())
            return {};
        // The smallest 64-bit number has no positive counterpart in 64 bits, so it is negated as a
        // Decimal below.
        if (v.type() == Type::Long && v.toLong() != std::numeric_limits<qint64>::min())
            return -v.toLong();
        if (v.isNumber())
            return -v.toDecimal();
        return fail(QStringLiteral("Unary minus needs a number"));
    }
    case Node::Kind::Not: {
        const auto t = truth(eval(*n.args[0]));
        if (!t)
            return {};
        return !*t;
    }
    case Node::Kind::Binary:
        return binary(n);
    case Node::Kind::Call:
        return n.function->call(*this, n);
    }
    return {};
}

// Evaluates a node at another row and then goes back, so the rest of the expression still reads
// its own row.
Value ExpressionEvaluator::evalAt(const Node& n, long row) {
    const long saved = row_;
    row_ = row;
    Value v = eval(n);
    row_ = saved;
    return v;
}

Value ExpressionEvaluator::name(const Node& n) {
    Value v;
    if (!host_.value(n.name, row_, &v))
        return fail(QStringLiteral("Unknown column or computed field '%1'").arg(n.name));
    return v;
}

// No value means null or a failure; failed_ tells them apart. The local string starts empty, so
// any text in it comes from condition.
std::optional<bool> ExpressionEvaluator::truth(const Value& v) {
    if (v.isNull())
        return std::nullopt;
    QString error;
    const bool t = condition(v, &error);
    if (!error.isEmpty()) {
        fail(error);
        return std::nullopt;
    }
    return t;
}

// Gives -1, 0 or 1, or no value when the types do not compare; it records no failure, which
// compare adds. Two whole numbers are compared directly, mixed numbers as Decimal, and a date
// against a datetime as datetimes. Text is case-sensitive, so 'B' sorts before 'a'.
std::optional<int> ExpressionEvaluator::ordering(const Value& a, const Value& b) {
    const Type ta = a.type(), tb = b.type();
    if (ta == Type::Long && tb == Type::Long)
        return order(a.toLong(), b.toLong());
    if (a.isNumber() && b.isNumber())
        return order(a.toDecimal(), b.toDecimal());
    if (ta == Type::String && tb == Type::String) {
        const int c = QAnyStringView::compare(a.textView(), b.textView(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const bool dateA = ta == Type::Date || ta == Type::DateTime;
    const bool dateB = tb == Type::Date || tb == Type::DateTime;
    if (dateA && dateB) {
        if (ta == Type::Date && tb == Type::Date)
            return order(a.toDate(), b.toDate());
        return order(a.toDateTime(), b.toDateTime());
    }
    if (ta == Type::Time && tb == Type::Time)
        return order(a.toTime(), b.toTime());
    if (ta == Type::Boolean && tb == Type::Boolean)
        return order(int(a.toBool()), int(b.toBool()));
    return std::nullopt;
}

std::optional<int> ExpressionEvaluator::compare(const Value& a, const Value& b) {
    const auto c = ordering(a, b);
    if (!c)
        fail(incomparable());
    return c;
}

const QString& ExpressionEvaluator::notACondition() {
    static const QString message = QStringLiteral("A condition must be true or false");
    return message;
}

const QString& ExpressionEvaluator::incomparable() {
    static const QString message = QStringLiteral("Values of different types cannot be compared");
    return message;
}

// The operands are passed as functions, so the right one need not be evaluated when the left one
// decides.
Value ExpressionEvaluator::logic(const Node& n) {
    return logic(
        n.op == Op::And, [&] { return eval(*n.args[0]); }, [&] { return eval(*n.args[1]); });
}

Value ExpressionEvaluator::binary(const Node& n) {
    if (n.op == Op::And || n.op == Op::Or)
        return logic(n);
    const Value a = eval(*n.args[0]);
    const Value b = eval(*n.args[1]);
    if (failed_)
        return {};
    switch (n.op) {
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
        return arithmetic(n.op, a, b);
    default:
        return comparison(n.op, a, b);
    }
}

Value ExpressionEvaluator::comparison(Op op, const Value& a, const Value& b) {
    if (a.isNull() || b.isNull())
        return {};
    const auto c = compare(a, b);
    if (!c)
        return {};
    return holds(op, *c);
}

bool ExpressionEvaluator::holds(Op op, int c) {
    switch (op) {
    case Op::Eq:
        return c == 0;
    case Op::Ne:
        return c != 0;
    case Op::Lt:
        return c < 0;
    case Op::Gt:
        return c > 0;
    case Op::Le:
        return c <= 0;
    case Op::Ge:
        return c >= 0;
    default:
        return false;
    }
}

Value ExpressionEvaluator::arithmetic(Op op, const Value& a, const Value& b) {
    if (a.isNull() || b.isNull())
        return {};
    // Joining is tested before the check for numbers, so '5' + 3 gives '53'. A null on either side
    // has already made the result null.
    if (op == Op::Add && (a.type() == Type::String || b.type() == Type::String))
        return asText(a) + asText(b);
    if (!a.isNumber() || !b.isNumber())
        return fail(QStringLiteral("'%1' needs numbers").arg(QLatin1String(opText(op))));
    // Whole numbers stay whole unless the result overflows 64 bits; then the wrapped r is ignored
    // and the sum is done again as Decimal. Division always goes through Decimal, so 5 / 2 gives
    // 2.5.
    if (a.type() == Type::Long && b.type() == Type::Long && op != Op::Div) {
        const qint64 x = a.toLong(), y = b.toLong();
        qint64 r = 0;
        const bool overflow = op == Op::Add   ? __builtin_add_overflow(x, y, &r)
                              : op == Op::Sub ? __builtin_sub_overflow(x, y, &r)
                                              : __builtin_mul_overflow(x, y, &r);
        if (!overflow)
            return r;
    }
    const Decimal x = a.toDecimal(), y = b.toDecimal();
    switch (op) {
    case Op::Add:
        return x + y;
    case Op::Sub:
        return x - y;
    case Op::Mul:
        return x * y;
    default:
        if (y.isZero())
            return fail(QStringLiteral("Division by zero"));
        return trimmed(x / y);
    }
}

} // namespace rt
