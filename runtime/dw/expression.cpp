/*
 * Turns expression text into a parse tree and runs that tree against the rows of a host. Parsing
 * leaves either a tree or an error message, and evaluation hands the tree to
 * ExpressionEvaluator::run, which turns exceptions into errors. Copies share one tree, which is
 * const and so can serve them all.
 */
#include "runtime/dw/expression.h"

#include "runtime/dw/expression_evaluator.h"
#include "runtime/dw/expression_parser.h"

#include <QStringList>

namespace rt {

namespace {

// Walks the tree depth first, so names come out in order of first use, without duplicates.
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
    if (!root_) {
        if (error)
            *error = error_;
        return {};
    }
    // The tree travels as the untyped context pointer because the lambda captures nothing.
    return ExpressionEvaluator::run(
        host, row, error,
        [](ExpressionEvaluator& ev, const void* root) {
            return ev.eval(*static_cast<const Node*>(root));
        },
        root_.get());
}

bool Expression::test(const ExpressionHost& host, long row, QString* error) const {
    // The evaluation finishes before condition looks at the error string, so its message is kept.
    return ExpressionEvaluator::condition(evaluate(host, row, error), error);
}

QStringList Expression::names() const {
    QStringList out;
    if (root_)
        collectNames(*root_, &out);
    return out;
}

QString ExpressionLiteral(const QString& text) {
    QString s = text;
    // Tildes are doubled first; done after the quotes, this would double the tildes that escape
    // them. The text a~b'c becomes 'a~~b~'c'.
    s.replace(QLatin1Char('~'), QLatin1String("~~"));
    s.replace(QLatin1Char('\''), QLatin1String("~'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace rt
