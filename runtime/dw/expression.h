#pragma once

#include "runtime/value.h"

#include <QString>
#include <memory>
#include <utility>

namespace rt {

// What an expression may ask of the data it runs on: a DataWindow's rows, or nothing.
// Rows are 1-based.
class ExpressionHost {
public:
    virtual ~ExpressionHost() = default;
    // The value of a column or computed field at `row`; false when no such name exists.
    // Names arrive in lower case, as the expression parsed them.
    virtual bool value(const QString& name, long row, Value* out) const = 0;
    virtual long rowCount() const { return 0; }
    virtual long currentRow() const { return 0; }
    // First and last row of the group of level `level` (1-based) that holds `row`; level
    // 0 means all rows.
    virtual std::pair<long, long> groupRange(int level, long row) const {
        (void)level;
        (void)row;
        return {1, rowCount()};
    }
    virtual long page() const { return 1; }
    virtual long pageCount() const { return 1; }
    // The edit text of the current cell (gettext()).
    virtual QString editText() const { return {}; }
    // For a run over many rows: where the value of `name` is kept as a stored cell,
    // which cell() then reads in place; -1 when only value() can tell.
    virtual int cellPlace(const QString& name) const {
        (void)name;
        return -1;
    }
    // The cell at a place cellPlace() gave, at `row`; nullptr past the rows (a null).
    virtual const Value* cell(long row, int place) const {
        (void)row;
        (void)place;
        return nullptr;
    }
};

// A parsed DataWindow expression: filters, finds, computed fields, validation rules,
// colour, visibility and protect expressions. Parsing never throws: a malformed text
// gives an invalid expression with an error message. Evaluation never throws either.
class Expression {
public:
    Expression();
    ~Expression();
    Expression(const Expression&);
    Expression& operator=(const Expression&);
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    static Expression parse(const QString& text);
    bool isValid() const;
    QString error() const;
    QString text() const;

    // The value at `row`; on a run-time error (type mismatch, unknown name, division by
    // zero) returns null and, when given, sets *error.
    Value evaluate(const ExpressionHost& host, long row, QString* error = nullptr) const;
    // For filters, finds and rules: true only when the value is boolean true (or a
    // non-zero number); null and errors are false. A text, date or time is no condition:
    // false, with *error set.
    bool test(const ExpressionHost& host, long row, QString* error = nullptr) const;

    // The names of columns and computed fields the expression reads, in lower case.
    QStringList names() const;

    struct Node;

private:
    friend class BoundExpression;

    std::shared_ptr<const Node> root_;
    QString text_;
    QString error_;
};

// A text written as an expression string literal, so that a value typed by the
// operator can never become expression code: O'Brien -> 'O~'Brien'.
QString ExpressionLiteral(const QString& text);

} // namespace rt
