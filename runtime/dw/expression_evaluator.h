#pragma once

#include "runtime/dw/expression_node.h"

#include <optional>

namespace rt {

// Walks a parsed expression for one row of a host. The first run-time error is kept;
// once one occurred the result is null.
class ExpressionEvaluator {
public:
    ExpressionEvaluator(const ExpressionHost& host, long row) : host_(host), row_(row) {}

    Value eval(const Expression::Node& n);
    // Argument i of a call.
    Value arg(const Expression::Node& call, std::size_t i) { return eval(*call.args[i]); }
    // `n` evaluated at another row (aggregates).
    Value evalAt(const Expression::Node& n, long row);

    // Records the error (the first one wins) and gives null.
    Value fail(const QString& message);
    bool failed() const { return failed_; }
    QString error() const { return error_; }

    const ExpressionHost& host() const { return host_; }
    long row() const { return row_; }

    // Boolean truth of a condition: true, false, or unknown (null).
    std::optional<bool> truth(const Value& v);
    // Orders two values of comparable types; nullopt (with an error) when they are not.
    std::optional<int> compare(const Value& a, const Value& b);
    // The same without an evaluator: nullopt when the types cannot be compared.
    static std::optional<int> ordering(const Value& a, const Value& b);
    // The comparison `op` of two operands' values: null when either is null.
    Value comparison(Expression::Node::Op op, const Value& a, const Value& b);
    // Whether comparison `op` holds for two values in the order `c` (-1, 0, 1).
    static bool holds(Expression::Node::Op op, int c);
    // The errors of a value that is no condition, and of values that cannot be compared.
    static const QString& notACondition();
    static const QString& incomparable();
    // Three-valued and/or: false and unknown is false, true or unknown is true. `left`
    // and `right` give the operands' values; the right one is read only when needed.
    template <class Left, class Right> Value logic(bool isAnd, Left left, Right right) {
        const auto l = truth(left());
        if (failed_)
            return {};
        if (l && *l != isAnd)
            return *l;
        const auto r = truth(right());
        if (failed_)
            return {};
        if (r && *r != isAnd)
            return *r;
        if (!l || !r)
            return {};
        return isAnd;
    }

    // Decimal quotient without the trailing zeros the division pads with.
    static Decimal trimmed(const Decimal& d);

    // Runs `body` as the evaluation of a whole expression at `row`: computed fields that
    // read each other without end are stopped, and an exception becomes the error. On an
    // error gives null and, when given, sets *error.
    using Body = Value (*)(ExpressionEvaluator& ev, const void* context);
    static Value run(const ExpressionHost& host, long row, QString* error, Body body,
                     const void* context);
    // A whole expression's value as a condition (see Expression::test).
    static bool condition(const Value& v, QString* error);

private:
    Value name(const Expression::Node& n);
    Value binary(const Expression::Node& n);
    Value arithmetic(Expression::Node::Op op, const Value& a, const Value& b);
    Value logic(const Expression::Node& n);

    const ExpressionHost& host_;
    long row_;
    bool failed_ = false;
    QString error_;
};

} // namespace rt
