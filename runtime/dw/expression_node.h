#pragma once

#include "runtime/dw/expression.h"

#include <memory>
#include <vector>

namespace rt {

class ExpressionEvaluator;

// A function an expression may call: its arity is checked when the text is parsed, so
// evaluation never sees a call with the wrong number of arguments.
struct ExpressionFunction {
    const char* name; // lower case
    int minArgs;
    int maxArgs;
    bool aggregate;
    Value (*call)(ExpressionEvaluator& ev, const Expression::Node& node);
};

// The function of that (lower-case) name, or nullptr.
const ExpressionFunction* findExpressionFunction(const QString& lowerName);

// One node of a parsed expression. Trees are immutable once parsed and shared between
// copies of an Expression.
struct Expression::Node {
    enum class Kind { Literal, Name, Negate, Not, Binary, Call };
    enum class Op { Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, And, Or };
    // The rows an aggregate runs over.
    enum class Range { All, Group };

    Kind kind = Kind::Literal;
    Op op = Op::Add;
    Value literal;
    QString name; // Name: the column or computed field, lower case
    const ExpressionFunction* function = nullptr;
    std::vector<std::unique_ptr<Node>> args;
    Range range = Range::All;
    int groupLevel = 0;
    int height = 1; // longest path to a leaf, bounded by the parser
};

} // namespace rt
