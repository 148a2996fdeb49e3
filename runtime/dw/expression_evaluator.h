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

    // Decimal quotient without the trailing zeros the division pads with.
    static Decimal trimmed(const Decimal& d);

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
