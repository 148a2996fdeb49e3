#include "runtime/dw/expression.h"

#include "runtime/dw/expression_evaluator.h"
#include "runtime/dw/expression_parser.h"

#include <QStringList>
#include <functional>

namespace rt {

namespace {

// Computed fields read other computed fields through the host; a field that reads
// itself would otherwise recurse without end.
constexpr int MaxNestedEvaluations = 64;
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

void collectNames(const Expression::Node& n, QStringList* out) {
    if (n.kind == Expression::Node::Kind::Name && !out->contains(n.name))
        out->append(n.name);
    for (const auto& a : n.args)
        collectNames(*a, out);
}

} // namespace

Expression::Expression() : error_(QStringLiteral("Empty expression")) {}
Expression::~Expression() = default;
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression Expression::parse(const QString& text) {
    Expression e;
    e.text_ = text;
    try {
        ExpressionParser parser(text);
        std::unique_ptr<Node> root = parser.parse();
        if (root) {
            e.root_ = std::move(root);
            e.error_.clear();
        } else {
            e.error_ = parser.error();
        }
    } catch (const std::exception& ex) {
        e.error_ = QString::fromUtf8(ex.what());
    } catch (...) {
        e.error_ = QStringLiteral("Expression could not be read");
    }
    return e;
}

bool Expression::isValid() const {
    return root_ != nullptr;
}

QString Expression::error() const {
    return error_;
}

QString Expression::text() const {
    return text_;
}

Value Expression::evaluate(const ExpressionHost& host, long row, QString* error) const {
    auto failWith = [error](const QString& message) {
        if (error)
            *error = message;
        return Value();
    };
    if (!root_)
        return failWith(error_);
    static const QString endless = QStringLiteral("Expressions refer to each other without end");
    if (nestedEvaluations >= MaxNestedEvaluations) {
        runaway = true;
        return failWith(endless);
    }
    NestingGuard guard;
    if (nestedEvaluations == 1)
        runaway = false;
    try {
        ExpressionEvaluator ev(host, row);
        Value v = ev.eval(*root_);
        if (ev.failed())
            return failWith(ev.error());
        if (runaway && nestedEvaluations == 1)
            return failWith(endless);
        return v;
    } catch (const std::exception& ex) {
        return failWith(QStringLiteral("Expression failed: %1").arg(QString::fromUtf8(ex.what())));
    } catch (...) {
        return failWith(QStringLiteral("Expression failed"));
    }
}

bool Expression::test(const ExpressionHost& host, long row, QString* error) const {
    const Value v = evaluate(host, row, error);
    switch (v.type()) {
    case Value::Type::Boolean:
        return v.toBool();
    case Value::Type::Long:
        return v.toLong() != 0;
    case Value::Type::Decimal:
        return !v.toDecimal().isZero();
    case Value::Type::Null:
        return false;
    default:
        if (error && error->isEmpty())
            *error = QStringLiteral("A condition must be true or false");
        return false;
    }
}

QStringList Expression::names() const {
    QStringList out;
    if (root_)
        collectNames(*root_, &out);
    return out;
}

QString ExpressionLiteral(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('~'), QLatin1String("~~"));
    s.replace(QLatin1Char('\''), QLatin1String("~'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace rt
