#include "runtime/dw/bound_expression.h"

#include "runtime/dw/expression_evaluator.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

using Node = Expression::Node;
using Op = Node::Op;

bool named(const ExpressionFunction* f, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [f](const char* n) { return std::strcmp(f->name, n) == 0; });
}

// Functions that read beyond the row's own cells: other rows, or its place among them.
bool readsRowSet(const ExpressionFunction* f) {
    return f->aggregate || named(f, {"getrow", "page", "pagecount"});
}

bool isComparison(Op op) {
    return op == Op::Eq || op == Op::Ne || op == Op::Lt || op == Op::Gt || op == Op::Le ||
           op == Op::Ge;
}

} // namespace

// One piece of the prepared expression; `a` and `b` are the indexes of its operands.
struct BoundExpression::Step {
    enum class Kind {
        Constant, // worked out once: `constant`, or the error `failure`
        Cell,     // a stored cell, read in place
        Tree,     // anything else: the evaluator walks `node`
        Compare,
        Logic,
        Not,
    };
    Kind kind = Kind::Tree;
    Op op = Op::Eq;
    const Node* node = nullptr;
    Value constant;
    bool fails = false;
    QString failure;
    int cell = -1;
    int a = -1, b = -1;
};

BoundExpression::BoundExpression(const Expression& expression, const ExpressionHost& host)
    : expression_(expression), host_(host) {
    if (!expression_.root_)
        return;
    rowLocal_ = local(*expression_.root_);
    root_ = compile(*expression_.root_);
    plain_ = plain(root_);
}

BoundExpression::~BoundExpression() = default;

bool BoundExpression::constant(const Node& n) const {
    switch (n.kind) {
    case Node::Kind::Literal:
        return true;
    case Node::Kind::Name:
        return false;
    case Node::Kind::Call:
        // Only what stays the same for every row of one run.
        if (readsRowSet(n.function) || named(n.function, {"currentrow", "gettext"}))
            return false;
        break;
    default:
        break;
    }
    return std::all_of(n.args.begin(), n.args.end(),
                       [this](const auto& a) { return constant(*a); });
}

bool BoundExpression::local(const Node& n) const {
    if (n.kind == Node::Kind::Name && host_.cellPlace(n.name) < 0)
        return false;
    if (n.kind == Node::Kind::Call && readsRowSet(n.function))
        return false;
    return std::all_of(n.args.begin(), n.args.end(), [this](const auto& a) { return local(*a); });
}

int BoundExpression::compile(const Node& n) {
    Step s;
    s.node = &n;
    if (constant(n)) {
        try {
            ExpressionEvaluator ev(host_, 0);
            s.constant = ev.eval(n);
            s.fails = ev.failed();
            s.failure = ev.error();
            s.kind = Step::Kind::Constant;
        } catch (...) {
            // Left to fail as it would have, at each row.
        }
    }
    if (s.kind != Step::Kind::Constant) {
        if (n.kind == Node::Kind::Name) {
            s.cell = host_.cellPlace(n.name);
            if (s.cell >= 0) {
                s.kind = Step::Kind::Cell;
                if (std::find(cells_.begin(), cells_.end(), s.cell) == cells_.end())
                    cells_.push_back(s.cell);
            }
        } else if (n.kind == Node::Kind::Binary &&
                   (isComparison(n.op) || n.op == Op::And || n.op == Op::Or)) {
            s.kind = isComparison(n.op) ? Step::Kind::Compare : Step::Kind::Logic;
            s.op = n.op;
            s.a = compile(*n.args[0]);
            s.b = compile(*n.args[1]);
        } else if (n.kind == Node::Kind::Not) {
            s.kind = Step::Kind::Not;
            s.a = compile(*n.args[0]);
        }
    }
    steps_.push_back(std::move(s));
    return int(steps_.size()) - 1;
}

bool BoundExpression::plain(int step) const {
    const Step& s = steps_[size_t(step)];
    switch (s.kind) {
    case Step::Kind::Cell:
        return true;
    case Step::Kind::Constant:
        return !s.fails;
    case Step::Kind::Compare: {
        const auto value = [this](int i) {
            const Step& o = steps_[size_t(i)];
            return o.kind == Step::Kind::Cell || (o.kind == Step::Kind::Constant && !o.fails);
        };
        return value(s.a) && value(s.b);
    }
    case Step::Kind::Logic:
        return plain(s.a) && plain(s.b);
    case Step::Kind::Not:
        return plain(s.a);
    case Step::Kind::Tree:
        break;
    }
    return false;
}

bool BoundExpression::test(long row, QString* error) const {
    if (root_ < 0)
        return expression_.test(host_, row, error);
    if (plain_) {
        const Step& s = steps_[size_t(root_)];
        if (s.kind == Step::Kind::Cell || s.kind == Step::Kind::Constant)
            return ExpressionEvaluator::condition(*stored(root_, row), error);
        const QString* failure = nullptr;
        const Truth t = truth(root_, row, &failure);
        if (t == Truth::Failed && error)
            *error = *failure;
        return t == Truth::True;
    }
    const Value v = ExpressionEvaluator::run(
        host_, row, error,
        [](ExpressionEvaluator& ev, const void* self) {
            const auto* me = static_cast<const BoundExpression*>(self);
            return me->run(me->root_, ev);
        },
        this);
    return ExpressionEvaluator::condition(v, error);
}

// The value of a step, in place where it has one; else in `scratch`.
const Value* BoundExpression::operand(int step, ExpressionEvaluator& ev, Value& scratch) const {
    const Step& s = steps_[size_t(step)];
    switch (s.kind) {
    case Step::Kind::Cell:
        if (const Value* v = host_.cell(ev.row(), s.cell))
            return v;
        return &scratch;
    case Step::Kind::Constant:
        if (s.fails)
            ev.fail(s.failure);
        return s.fails ? &scratch : &s.constant;
    default:
        scratch = run(step, ev);
        return &scratch;
    }
}

// Every step runs only while no error occurred, as the evaluator's walk does.
Value BoundExpression::run(int step, ExpressionEvaluator& ev) const {
    const Step& s = steps_[size_t(step)];
    switch (s.kind) {
    case Step::Kind::Constant:
    case Step::Kind::Cell: {
        Value scratch;
        return *operand(step, ev, scratch);
    }
    case Step::Kind::Compare:
        return compare(s, ev);
    case Step::Kind::Logic:
        return logic(s, ev);
    case Step::Kind::Not: {
        const auto t = ev.truth(run(s.a, ev));
        if (!t)
            return {};
        return !*t;
    }
    case Step::Kind::Tree:
        break;
    }
    return ev.eval(*s.node);
}

// The value of a cell or constant step.
const Value* BoundExpression::stored(int step, long row) const {
    static const Value null;
    const Step& s = steps_[size_t(step)];
    if (s.kind == Step::Kind::Constant)
        return &s.constant;
    const Value* v = host_.cell(row, s.cell);
    return v ? v : &null;
}

// A plain step as a three-valued condition, as the evaluator would find it; on an
// error, *failure is its message.
BoundExpression::Truth BoundExpression::truth(int step, long row, const QString** failure) const {
    const Step& s = steps_[size_t(step)];
    switch (s.kind) {
    case Step::Kind::Compare: {
        const Value& a = *stored(s.a, row);
        const Value& b = *stored(s.b, row);
        if (a.isNull() || b.isNull())
            return Truth::Unknown;
        const auto c = ExpressionEvaluator::ordering(a, b);
        if (!c) {
            *failure = &ExpressionEvaluator::incomparable();
            return Truth::Failed;
        }
        return ExpressionEvaluator::holds(s.op, *c) ? Truth::True : Truth::False;
    }
    case Step::Kind::Logic: {
        const Truth stop = s.op == Op::And ? Truth::False : Truth::True;
        const Truth l = truth(s.a, row, failure);
        if (l == Truth::Failed || l == stop)
            return l;
        const Truth r = truth(s.b, row, failure);
        if (r == Truth::Failed || r == stop)
            return r;
        return l == Truth::Unknown || r == Truth::Unknown ? Truth::Unknown : l;
    }
    case Step::Kind::Not: {
        const Truth t = truth(s.a, row, failure);
        return t == Truth::True ? Truth::False : t == Truth::False ? Truth::True : t;
    }
    default:
        break;
    }
    const Value& v = *stored(step, row);
    if (v.isNull())
        return Truth::Unknown;
    QString error;
    const bool t = ExpressionEvaluator::condition(v, &error);
    if (!error.isEmpty()) {
        *failure = &ExpressionEvaluator::notACondition();
        return Truth::Failed;
    }
    return t ? Truth::True : Truth::False;
}

Value BoundExpression::compare(const Step& s, ExpressionEvaluator& ev) const {
    Value left, right;
    const Value* a = operand(s.a, ev, left);
    if (ev.failed())
        return {};
    const Value* b = operand(s.b, ev, right);
    if (ev.failed())
        return {};
    return ev.comparison(s.op, *a, *b);
}

Value BoundExpression::logic(const Step& s, ExpressionEvaluator& ev) const {
    return ev.logic(
        s.op == Op::And, [&] { return run(s.a, ev); }, [&] { return run(s.b, ev); });
}

} // namespace rt
