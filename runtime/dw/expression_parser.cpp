/*
 * Turns the text of an expression into a tree of nodes by recursive descent with one token of
 * lookahead. parse() loads the first token; each parse method starts on the first token of its
 * part and, on success, leaves tok_ on the token after it. From parseOr() control goes down the
 * precedence levels to parsePrimary(), which returns to parseOr() for parentheses and call
 * arguments. A null node means failure and is passed straight up, while error_ keeps the first
 * message. Neither the position, the error nor the depth counters are reset, so one parser object
 * serves one text.
 */
#include "runtime/dw/expression_parser.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {

using Node = Expression::Node;
using Op = Node::Op;

// Deeper trees than this are refused: evaluating and freeing them recurses.
constexpr int MaxDepth = 500;

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

// A minus sign is not among them, so a-b is a subtraction and not one name.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#') || c == QLatin1Char('%');
}

// ASCII digits only; QChar::isDigit() would also accept the digits of other scripts.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Sets the node's height from its arguments'.
void measure(Node& n) {
    // Reads only the direct arguments, whose heights are final because trees are built from the
    // leaves up. A node without arguments gets height 1.
    int h = 0;
    for (const auto& a : n.args)
        h = std::max(h, a->height);
    n.height = h + 1;
}

} // namespace

ExpressionParser::ExpressionParser(const QString& text) : text_(text) {}

std::unique_ptr<Expression::Node> ExpressionParser::parse() {
    advance();
    NodePtr root = parseOr();
    if (!root)
        return nullptr;
    // A complete expression followed by something else is an error: in "1 2" the 2 is still
    // waiting here.
    if (tok_.kind != Tok::End)
        return failAtToken(QStringLiteral("end of expression"));
    return root;
}

// Gives a null node, so a caller can record the error and return in one statement.
ExpressionParser::NodePtr ExpressionParser::fail(const QString& message) {
    if (error_.isEmpty())
        error_ = message;
    return nullptr;
}

ExpressionParser::NodePtr ExpressionParser::failAtToken(const QString& what) {
    // The lexer has already worded what is wrong with the token, which tells more than what was
    // expected in its place.
    if (tok_.kind == Tok::Error)
        return fail(tok_.text);
    if (tok_.kind == Tok::End)
        return fail(QStringLiteral("Expecting %1 at the end of the expression").arg(what));
    return fail(QStringLiteral("Expecting %1 at position %2").arg(what).arg(tok_.pos + 1));
}

void ExpressionParser::advance() {
    tok_ = lex();
}

ExpressionParser::Token ExpressionParser::lex() {
    const int n = text_.size();
    while (at_ < n && text_[at_].isSpace())
        ++at_;
    Token t;
    t.pos = at_;
    // at_ stays at the end, so further calls keep giving the same end token.
    if (at_ >= n)
        return t;
    const QChar c = text_[at_];
    // A point starts a number only when a digit follows, as in .5; a lone point ends up as an
    // unexpected character.
    if (isDigit(c) || (c == QLatin1Char('.') && at_ + 1 < n && isDigit(text_[at_ + 1]))) {
        // The helper may have set its own kind before it failed, so the kind is overwritten here.
        if (!lexNumber(t))
            t.kind = Tok::Error;
        return t;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        if (!lexString(t, c))
            t.kind = Tok::Error;
        return t;
    }
    if (isNameStart(c)) {
        const int start = at_;
        while (at_ < n && isNameChar(text_[at_]))
            ++at_;
        t.kind = Tok::Name;
        // Lower case makes keywords, functions and column names independent of how they were
        // typed.
        t.text = text_.mid(start, at_ - start).toLower();
        return t;
    }
    // Stepped over before the switch, so that the cases for < and > find the following character
    // at at_.
    ++at_;
    switch (c.unicode()) {
    case '(':
        t.kind = Tok::LParen;
        return t;
    case ')':
        t.kind = Tok::RParen;
        return t;
    case ',':
        t.kind = Tok::Comma;
        return t;
    case '+':
    case '-':
    case '*':
    case '/':
    case '=':
        t.kind = Tok::Op;
        t.text = c;
        return t;
    case '<':
        t.kind = Tok::Op;
        t.text = c;
        // Takes the longest operator, so that <= and <> do not fall apart into two tokens.
        if (at_ < n && (text_[at_] == QLatin1Char('>') || text_[at_] == QLatin1Char('=')))
            t.text += text_[at_++];
        return t;
    case '>':
        t.kind = Tok::Op;
        t.text = c;
        if (at_ < n && text_[at_] == QLatin1Char('='))
            t.text += text_[at_++];
        return t;
    default:
        t.kind = Tok::Error;
        t.text = QStringLiteral("Unexpected character '%1' at position %2").arg(c).arg(t.pos + 1);
        return t;
    }
}

// Numbers are exact: whole numbers become longs, others decimals. A text of the form
// yyyy-mm-dd that is a real date is a date.
bool ExpressionParser::lexNumber(Token& t) {
    const int n = text_.size();
    const int start = at_;
    // A date has to be tried first, since its year alone would already pass as a number.
    if (at_ + 10 <= n) {
        const QString s = text_.mid(at_, 10);
        static const QString shape = QStringLiteral("dddd-dd-dd");
        bool dateShape = true;
        for (int i = 0; i < 10 && dateShape; ++i)
            dateShape = shape[i] == QLatin1Char('d') ? isDigit(s[i]) : s[i] == shape[i];
        // The character after the ten must not continue the word: 2024-01-155 is no date but the
        // subtraction 2024 - 01 - 155.
        if (dateShape && (at_ + 10 == n || !isNameChar(text_[at_ + 10]))) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            // A text with the right shape but no such day falls through to the number code:
            // 2024-02-30 yields the number 2024, and the rest is read as subtractions, giving
            // 1992.
            if (d.isValid()) {
                at_ += 10;
                t.kind = Tok::Date;
                t.value = d;
                return true;
            }
        }
    }
    while (at_ < n && isDigit(text_[at_]))
        ++at_;
    bool fraction = false;
    if (at_ < n && text_[at_] == QLatin1Char('.')) {
        fraction = true;
        ++at_;
        while (at_ < n && isDigit(text_[at_]))
            ++at_;
    }
    const QString s = text_.mid(start, at_ - start);
    t.kind = Tok::Number;
    // A whole number too large for 64 bits, such as 9223372036854775808, goes on to become a
    // decimal.
    if (!fraction) {
        bool ok = false;
        const qint64 v = s.toLongLong(&ok);
        if (ok) {
            t.value = v;
            return true;
        }
    }
    // The 30 characters include the point. Longer numbers, and those with more decimals than
    // Decimal keeps, are refused rather than rounded, so that a literal stays exact.
    const Decimal d = s.size() <= 30 ? Decimal::fromString(s) : Decimal::null();
    if (d.isNull() || d.scale() > Decimal::MaxScale) {
        t.text = QStringLiteral("Number out of range at position %1").arg(start + 1);
        return false;
    }
    t.value = d;
    return true;
}

// 'text' or "text"; a tilde escapes the next character (~' ~" ~~), ~n ~t ~r are the
// control characters.
bool ExpressionParser::lexString(Token& t, QChar quote) {
    const int n = text_.size();
    const int start = at_;
    ++at_;
    QString s;
    while (at_ < n) {
        const QChar c = text_[at_++];
        // Only the kind of quote that opened the text closes it; the other kind is an ordinary
        // character.
        if (c == quote) {
            t.kind = Tok::String;
            t.text = s;
            return true;
        }
        if (c != QLatin1Char('~')) {
            s += c;
            continue;
        }
        // A tilde as the very last character has nothing to escape, so the text counts as
        // unterminated.
        if (at_ >= n)
            break;
        const QChar e = text_[at_++];
        switch (e.unicode()) {
        case 'n':
        case 'N':
            s += QLatin1Char('\n');
            break;
        case 't':
        case 'T':
            s += QLatin1Char('\t');
            break;
        case 'r':
        case 'R':
            s += QLatin1Char('\r');
            break;
        default:
            // Quotes, the tilde and any character without a special meaning stand for themselves.
            s += e;
        }
    }
    // What was read so far is dropped; the token's text now carries the message, with the position
    // of the opening quote.
    t.text = QStringLiteral("Unterminated text starting at position %1").arg(start + 1);
    return false;
}

// Looks only at name tokens, so the quoted text 'and' is never taken for the operator.
bool ExpressionParser::isWord(const char* word) const {
    return tok_.kind == Tok::Name && tok_.text == QLatin1String(word);
}

bool ExpressionParser::isOp(const char* op) const {
    return tok_.kind == Tok::Op && tok_.text == QLatin1String(op);
}

// Leaves the height at its default; the caller has to pass the node through checked().
ExpressionParser::NodePtr ExpressionParser::binary(Op op, NodePtr l, NodePtr r) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Binary;
    n->op = op;
    n->args.push_back(std::move(l));
    n->args.push_back(std::move(r));
    return n;
}

// Bounds the height of the finished tree, which depth_ cannot do: a chain like 1+1+1 is built in a
// loop, without recursion, yet each operator adds a level. 500 operands give height 500 and pass,
// 501 are refused.
ExpressionParser::NodePtr ExpressionParser::checked(NodePtr n) {
    measure(*n);
    if (n->height > MaxDepth)
        return fail(QStringLiteral("Expression is nested too deeply"));
    return n;
}

namespace {

// Binary operators by level, loosest first; "not" sits between "and" and the comparisons.
struct Operator {
    const char* text;
    Op op;
};
// The index of a row is its level, and the operands of one level are expressions of the next.
// Reordering rows changes precedence.
const std::vector<std::vector<Operator>> levels = {
    {{"or", Op::Or}},
    {{"and", Op::And}},
    {{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt}, {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}},
    {{"+", Op::Add}, {"-", Op::Sub}},
    {{"*", Op::Mul}, {"/", Op::Div}},
};
// The index of the comparisons row in `levels`; it has to move with that row when levels are added
// above it.
constexpr std::size_t NotLevel = 2;

} // namespace

ExpressionParser::NodePtr ExpressionParser::parseOr() {
    // depth_ bounds the parser's own recursion, here for nested parentheses and calls, and has to
    // be tested before going deeper.
    if (++depth_ > MaxDepth)
        return fail(QStringLiteral("Expression is nested too deeply"));
    NodePtr n = parseLevel(0);
    --depth_;
    return n;
}

// Sends level 2 through parseNot() first, and a level past the end of the table on to the signs
// and primaries.
ExpressionParser::NodePtr ExpressionParser::parseOperand(std::size_t level) {
    if (level == NotLevel)
        return parseNot();
    return level < levels.size() ? parseLevel(level) : parseUnary();
}

// Left-associative operators of one level.
ExpressionParser::NodePtr ExpressionParser::parseLevel(std::size_t level) {
    const auto& ops = levels[level];
    NodePtr left = parseOperand(level + 1);
    // Each round makes the tree so far the left operand, so 10 - 4 - 3 becomes (10 - 4) - 3 = 3.
    while (left && (tok_.kind == Tok::Op || tok_.kind == Tok::Name)) {
        const auto found = std::find_if(ops.begin(), ops.end(), [this](const Operator& o) {
            // Symbols arrive as operator tokens but "and" and "or" as names, so each kind is
            // compared in its own way.
            return tok_.kind == Tok::Op ? isOp(o.text) : isWord(o.text);
        });
        // An operator of another level is left for the callers: in 2 * 3 + 4 the + ends the *
        // level and is picked up one level further out.
        if (found == ops.end())
            break;
        advance();
        NodePtr right = parseOperand(level + 1);
        if (!right)
            return nullptr;
        left = checked(binary(found->op, std::move(left), std::move(right)));
    }
    return left;
}

// The operand of "not" is a whole comparison, so not a = b means not (a = b). Operands of
// comparisons bypass this method, so a = not b is refused unless the "not" stands in parentheses.
ExpressionParser::NodePtr ExpressionParser::parseNot() {
    if (!isWord("not"))
        return parseLevel(NotLevel);
    if (++depth_ > MaxDepth)
        return fail(QStringLiteral("Expression is nested too deeply"));
    advance();
    NodePtr operand = parseNot();
    if (!operand)
        return nullptr;
    --depth_;
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Not;
    n->args.push_back(std::move(operand));
    return checked(std::move(n));
}

// Signs bind tighter than any binary operator: -a * b is (-a) * b. They may be repeated, and each
// one counts towards the depth.
ExpressionParser::NodePtr ExpressionParser::parseUnary() {
    if (!isOp("-") && !isOp("+"))
        return parsePrimary();
    const bool negate = isOp("-");
    if (++depth_ > MaxDepth)
        return fail(QStringLiteral("Expression is nested too deeply"));
    advance();
    NodePtr operand = parseUnary();
    if (!operand)
        return nullptr;
    --depth_;
    // A plus sign leaves no node behind, so it is not checked to stand before a number.
    if (!negate)
        return operand;
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Negate;
    n->args.push_back(std::move(operand));
    return checked(std::move(n));
}

ExpressionParser::NodePtr ExpressionParser::parsePrimary() {
    auto literal = [](const Value& v) {
        auto n = std::make_unique<Node>();
        // The kind is not set because Literal is a node's default.
        n->literal = v;
        return n;
    };
    // A copy, because advance() overwrites tok_ while the text and position are still needed.
    const Token t = tok_;
    switch (t.kind) {
    case Tok::Number:
    case Tok::Date:
        advance();
        return literal(t.value);
    case Tok::String:
        advance();
        return literal(t.text);
    case Tok::LParen: {
        advance();
        NodePtr inner = parseOr();
        if (!inner)
            return nullptr;
        if (tok_.kind != Tok::RParen)
            return failAtToken(QStringLiteral("')'"));
        advance();
        // Parentheses leave no node; the shape of the tree already holds the grouping.
        return inner;
    }
    case Tok::Name: {
        if (t.text == QLatin1String("and") || t.text == QLatin1String("or") ||
            t.text == QLatin1String("not"))
            return failAtToken(QStringLiteral("a value"));
        advance();
        // Tested before true and false, so any name followed by a parenthesis is a call. Without
        // one, a function's name is an ordinary column name.
        if (tok_.kind == Tok::LParen)
            return parseCall(t.text, t.pos);
        if (t.text == QLatin1String("true") || t.text == QLatin1String("false"))
            return literal(t.text == QLatin1String("true"));
        auto n = std::make_unique<Node>();
        n->kind = Node::Kind::Name;
        n->name = t.text;
        return n;
    }
    default:
        return failAtToken(QStringLiteral("a value"));
    }
}

ExpressionParser::NodePtr ExpressionParser::parseCall(const QString& name, int pos) {
    const ExpressionFunction* f = findExpressionFunction(name);
    if (!f)
        return fail(QStringLiteral("Unknown function '%1' at position %2").arg(name).arg(pos + 1));
    // The counter stays raised through calls in between, so sum(if(a, max(b), 0)) is refused,
    // while sum(a) + sum(b) is fine.
    if (f->aggregate && aggregateDepth_ > 0)
        return fail(QStringLiteral("'%1' cannot be used inside another aggregate").arg(name));
    auto call = std::make_unique<Node>();
    call->kind = Node::Kind::Call;
    call->name = name;
    call->function = f;
    advance(); // '('
    if (f->aggregate)
        ++aggregateDepth_;
    // Skipped for an empty list such as today(). After a comma an argument is required, so f(a,)
    // fails in parseOr().
    if (tok_.kind != Tok::RParen) {
        for (;;) {
            NodePtr arg = parseOr();
            if (!arg)
                return nullptr;
            call->args.push_back(std::move(arg));
            // "for" is no operator, so it ends the argument's expression and is still the current
            // token here. In other functions it runs into the error about a missing ')' or ','.
            if (f->aggregate && isWord("for") && !parseAggregateRange(*call))
                return nullptr;
            if (tok_.kind != Tok::Comma)
                break;
            advance();
        }
    }
    // Lowered once the arguments are done, so that a following aggregate is not taken for a nested
    // one.
    if (f->aggregate)
        --aggregateDepth_;
    if (tok_.kind != Tok::RParen)
        return failAtToken(QStringLiteral("')' or ','"));
    advance();
    const int count = int(call->args.size());
    // Checked after the arguments are parsed, so an error inside one of them is reported first.
    if (count < f->minArgs || count > f->maxArgs)
        return fail(QStringLiteral("Wrong number of arguments for '%1' at position %2")
                        .arg(name)
                        .arg(pos + 1));
    return checked(std::move(call));
}

// "for all", "for group N" and "for graph" (taken as all rows the host gives).
bool ExpressionParser::parseAggregateRange(Expression::Node& call) {
    advance(); // for
    if (isWord("all") || isWord("graph")) {
        call.range = Node::Range::All;
        advance();
        return true;
    }
    if (isWord("group")) {
        advance();
        const Value level = tok_.value;
        // The type test refuses 1.0, which is a decimal, and the bounds keep the level within 1 to
        // 100, so the cast to int below loses nothing.
        if (tok_.kind != Tok::Number || level.type() != Value::Type::Long || level.toLong() < 1 ||
            level.toLong() > 100) {
            failAtToken(QStringLiteral("a group number"));
            return false;
        }
        call.range = Node::Range::Group;
        call.groupLevel = int(level.toLong());
        advance();
        return true;
    }
    // The range must be spelled out: a bare "for" before the closing parenthesis is an error.
    failAtToken(QStringLiteral("'all', 'group' or 'graph'"));
    return false;
}

} // namespace rt
