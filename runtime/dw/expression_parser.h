#pragma once

#include "runtime/dw/expression_node.h"

namespace rt {

// Turns the text of a DataWindow expression into a tree. Never throws: on a malformed
// text parse() returns nullptr and error() says what is wrong and where.
class ExpressionParser {
public:
    explicit ExpressionParser(const QString& text);

    std::unique_ptr<Expression::Node> parse();
    QString error() const { return error_; }

private:
    enum class Tok { End, Number, String, Date, Name, LParen, RParen, Comma, Op, Error };
    struct Token {
        Tok kind = Tok::End;
        QString text; // Name: lower case; Op: the operator; String: the unescaped text
        Value value;  // Number and Date
        int pos = 0;
    };

    using NodePtr = std::unique_ptr<Expression::Node>;

    Token lex();
    bool lexNumber(Token& t);
    bool lexString(Token& t, QChar quote);
    void advance();
    bool isWord(const char* word) const;
    bool isOp(const char* op) const;
    NodePtr fail(const QString& message);
    NodePtr failAtToken(const QString& what);

    NodePtr parseOr();
    NodePtr parseLevel(std::size_t level);
    NodePtr parseOperand(std::size_t level);
    NodePtr parseNot();
    NodePtr parseUnary();
    NodePtr parsePrimary();
    NodePtr parseCall(const QString& name, int pos);
    bool parseAggregateRange(Expression::Node& call);

    NodePtr checked(NodePtr n);
    static NodePtr binary(Expression::Node::Op op, NodePtr l, NodePtr r);

    QString text_;
    int at_ = 0;
    Token tok_;
    QString error_;
    int depth_ = 0;
    int aggregateDepth_ = 0;
};

} // namespace rt
