#pragma once

#include "runtime/dw/column_keys.h"
#include "runtime/dw/expression.h"

#include <vector>

namespace rt {

class ExpressionEvaluator;

// An expression made ready for one run over many rows of one host, as a filter or a
// find makes it: the names of stored cells are looked up once and their cells compared
// in place, and what does not depend on the row (literals, today()) is worked out once.
// test() answers exactly as Expression::test() on the same host, errors included.
//
// It holds for one run only: the host's columns, and the clock (hold it, Clock::Hold),
// must stay as they were when it was made.
class BoundExpression {
public:
    BoundExpression(const Expression& expression, const ExpressionHost& host);
    ~BoundExpression();
    BoundExpression(const BoundExpression&) = delete;
    BoundExpression& operator=(const BoundExpression&) = delete;

    bool test(long row, QString* error = nullptr) const;

    // True when a row's answer depends on nothing but that row's stored cells: no
    // computed field, retrieval argument, aggregate, getrow() or page number is read. Such
    // an expression gives the same answer for a row wherever the row stands.
    bool rowLocal() const { return rowLocal_; }
    // The cell places it reads, for fetching them ahead.
    const std::vector<int>& cells() const { return cells_; }
    // Only comparisons of cells and constants, joined by and, or and not.
    bool plain() const { return plain_; }

    // Whether testKeys() can answer from the keys of the cells it reads (`columns`
    // beside cells(), nullptr for a column without keys): not when it compares values
    // whose order is not their keys', or could fail.
    bool keyed(const std::vector<const ColumnKeys::Column*>& columns) const;
    // By row id, for ids below `ids`, from those keys: 1 for a row the expression lets
    // through, 0 for one it does not. Ids past its end have no keys; test() answers them.
    std::vector<char> testKeys(const std::vector<const ColumnKeys::Column*>& columns,
                               size_t ids) const;

private:
    struct Step;
    enum class Truth : char { False, True, Unknown, Failed };

    int compile(const Expression::Node& n);
    bool constant(const Expression::Node& n) const;
    bool local(const Expression::Node& n) const;
    Value run(int step, ExpressionEvaluator& ev) const;
    const Value* operand(int step, ExpressionEvaluator& ev, Value& scratch) const;
    Value compare(const Step& s, ExpressionEvaluator& ev) const;
    Value logic(const Step& s, ExpressionEvaluator& ev) const;
    bool plain(int step) const;
    const Value* stored(int step, long row) const;
    Truth truth(int step, long row, const QString** failure) const;
    Value::Type keyType(int step, const std::vector<const ColumnKeys::Column*>& columns) const;
    bool keyed(int step, const std::vector<const ColumnKeys::Column*>& columns) const;
    struct KeyBlock;
    const std::uint8_t* keyTruth(int step, KeyBlock& block) const;

    Expression expression_;
    const ExpressionHost& host_;
    std::vector<Step> steps_;
    int root_ = -1;
    bool rowLocal_ = false;
    // Only comparisons of cells and constants, joined by and, or and not: no walk of
    // the evaluator is needed.
    bool plain_ = false;
    std::vector<int> cells_;
};

} // namespace rt
