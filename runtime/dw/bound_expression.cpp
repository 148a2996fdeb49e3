/*
 * Compiles an expression once and then tests it against rows in several ways that are meant to
 * agree. The constructor flattens the tree into steps_, works out the constant parts and lists the
 * cells used in cells_. test() answers one row: a plain expression goes through truth(), which
 * reads stored values without an evaluator, and anything else, or a plain one that throws, through
 * run() with one. testKeys() answers a whole range of ids from integer column keys, a block at a
 * time, and may be called only with columns that the public keyed() has accepted.
 */
#include "runtime/dw/bound_expression.h"

#include "runtime/dw/expression_evaluator.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace rt {

namespace {

using Node = Expression::Node;
using Op = Node::Op;

// The match is case-sensitive, so the names passed in must be spelt exactly as f->name holds them.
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
    // Read for Compare and Logic steps alone; elsewhere it keeps this default and means nothing.
    Op op = Op::Eq;
    // Borrowed from the expression's tree, which has to outlive the steps.
    const Node* node = nullptr;
    Value constant;
    // Set when working out the constant ended in an error. The error is then raised at each row
    // that reaches the step, not while binding.
    bool fails = false;
    QString failure;
    int cell = -1;
    int slot = -1; // the cell's place in cells_
    // Indexes into steps_, each lower than the step's own; -1 where there is no such operand. Not
    // uses `a` alone.
    int a = -1, b = -1;
};

BoundExpression::BoundExpression(const Expression& expression, const ExpressionHost& host)
    : expression_(expression), host_(host) {
    // Without a tree there are no steps, and test() falls back to the expression's own test when
    // root_ is negative.
    if (!expression_.root_)
        return;
    rowLocal_ = local(*expression_.root_);
    root_ = compile(*expression_.root_);
    // Has to follow compile(), since it reads the finished steps.
    plain_ = plain(root_);
}

// Defined here, where Step is complete, because destroying the steps needs the whole type.
BoundExpression::~BoundExpression() = default;

// True when no name and no row-dependent function occurs anywhere below the node. In `price > 1 +
// 2` the whole is not constant, but `1 + 2` is. A call without arguments that is not excluded here
// counts as constant, as all_of over nothing is true, so it is evaluated once, at binding.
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

// True when each name below the node is a stored cell and no function looks at other rows. Unlike
// constant(), it accepts cells, and currentrow and gettext do not count against it.
bool BoundExpression::local(const Node& n) const {
    if (n.kind == Node::Kind::Name && host_.cellPlace(n.name) < 0)
        return false;
    if (n.kind == Node::Kind::Call && readsRowSet(n.function))
        return false;
    return std::all_of(n.args.begin(), n.args.end(), [this](const auto& a) { return local(*a); });
}

// Appends the node's step after those of its operands and returns its index, so the root comes
// last. With price and sold as cells, `price > 10 and not sold` gives price 0, 10 1, the
// comparison 2, sold 3, not 4, and 5. The step is built in a local, not in steps_, because the
// recursive calls may reallocate that vector.
int BoundExpression::compile(const Node& n) {
    Step s;
    s.node = &n;
    // Tried before the node is split, so a constant subtree becomes one step however deep it is.
    if (constant(n)) {
        try {
            // Row 0 stands for any row: constant() has ruled out what depends on one.
            ExpressionEvaluator ev(host_, 0);
            s.constant = ev.eval(n);
            s.fails = ev.failed();
            s.failure = ev.error();
            // Set last: if anything above throws, the kind is still Tree and the node is compiled
            // below like one that is not constant.
            s.kind = Step::Kind::Constant;
        } catch (...) {
            // Left to fail as it would have, at each row.
        }
    }
    if (s.kind != Step::Kind::Constant) {
        if (n.kind == Node::Kind::Name) {
            // A name with no stored cell gives a negative place and stays a Tree step for the
            // evaluator.
            s.cell = host_.cellPlace(n.name);
            if (s.cell >= 0) {
                s.kind = Step::Kind::Cell;
                // A cell named twice shares one slot. With cells_ holding 4 and 7, cell 7 gets
                // slot 1, while cell 9 gets slot 2, the index the push below fills. The slot is
                // taken before the push, which may invalidate `at`.
                const auto at = std::find(cells_.begin(), cells_.end(), s.cell);
                s.slot = int(at - cells_.begin());
                if (at == cells_.end())
                    cells_.push_back(s.cell);
            }
        } else if (n.kind == Node::Kind::Binary &&
                   (isComparison(n.op) || n.op == Op::And || n.op == Op::Or)) {
            // Other binary operators stay Tree steps, and their operands get no steps of their
            // own.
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

// Decides whether truth() can answer for a step. A failing constant rules it out, because its
// error must appear only at rows that reach it, which is left to run().
bool BoundExpression::plain(int step) const {
    const Step& s = steps_[size_t(step)];
    switch (s.kind) {
    case Step::Kind::Cell:
        return true;
    case Step::Kind::Constant:
        return !s.fails;
    case Step::Kind::Compare: {
        // Operands must be cells or constants themselves, since stored() reads nothing else: `(a =
        // b) = c` is not plain.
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
        try {
            const Step& s = steps_[size_t(root_)];
            // A bare cell or constant needs no three-valued logic, so condition() both judges it
            // and reports its error.
            if (s.kind == Step::Kind::Cell || s.kind == Step::Kind::Constant)
                return ExpressionEvaluator::condition(*stored(root_, row), error);
            // Points at a message kept by the evaluator, so the text is copied only for a row that
            // fails.
            const QString* failure = nullptr;
            const Truth t = truth(root_, row, &failure);
            if (t == Truth::Failed && error)
                *error = *failure;
            // Unknown counts as not passing and leaves *error alone.
            return t == Truth::True;
        } catch (const std::exception&) {
            // Numbers too large to compare: the walk below fails as the evaluator does.
        }
    }
    // The callback captures nothing, so this object travels as the untyped last argument and is
    // cast back inside.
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
    // The pointer returned may lead into `scratch`, so the caller must keep that alive while using
    // it, and pass it in null, because a missing cell returns it untouched.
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
        // Compare, Logic, Not and Tree steps have no stored value, so their result is computed
        // into `scratch`.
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
        // No truth value, as for a null operand, makes the result null rather than true.
        const auto t = ev.truth(run(s.a, ev));
        if (!t)
            return {};
        return !*t;
    }
    case Step::Kind::Tree:
        break;
    }
    // The same evaluator goes on with the subtree, so its row and any error carry over.
    return ev.eval(*s.node);
}

// The value of a cell or constant step.
const Value* BoundExpression::stored(int step, long row) const {
    // One shared null, so that a missing cell can still be answered by a pointer that outlives the
    // call.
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
        // Checked before the types are compared, so null against a value of another type is
        // unknown, not an error.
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
        // The truth that settles the result alone: false for and, true for or. When the left side
        // gives it, the right is not looked at and cannot fail.
        const Truth stop = s.op == Op::And ? Truth::False : Truth::True;
        const Truth l = truth(s.a, row, failure);
        if (l == Truth::Failed || l == stop)
            return l;
        const Truth r = truth(s.b, row, failure);
        if (r == Truth::Failed || r == stop)
            return r;
        // Neither side is `stop` here, so if neither is unknown both hold the same truth and `l`
        // stands for both. Null and true is unknown, while null and false has already returned
        // false above.
        return l == Truth::Unknown || r == Truth::Unknown ? Truth::Unknown : l;
    }
    case Step::Kind::Not: {
        const Truth t = truth(s.a, row, failure);
        // Unknown and Failed pass through unchanged.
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
    // The local text only signals that condition() failed; *failure has to point at a message that
    // outlives this call.
    if (!error.isEmpty()) {
        *failure = &ExpressionEvaluator::notACondition();
        return Truth::Failed;
    }
    return t ? Truth::True : Truth::False;
}

// --- answers from column keys ----------------------------------------------------------
//
// A step's truth for a block of rows is a byte a row: 0 false, 1 unknown (null), 2 true.
// Keyed steps never fail, so every step is worked out for every row of the block; then
// and is the lesser of two truths, or the greater, and not the other end.

namespace {

// The order of the numbers matters: min, max and 2 - t in keyTruth() depend on it.
constexpr std::uint8_t kFalse = 0, kUnknown = 1, kTrue = 2;
// Bounds the working memory to 256 bytes a step, however many ids are tested.
constexpr size_t kKeyBlock = 256;

// The comparison `b op a` as `a op' b`.
Op mirrored(Op op) {
    switch (op) {
    case Op::Lt:
        return Op::Gt;
    case Op::Gt:
        return Op::Lt;
    case Op::Le:
        return Op::Ge;
    case Op::Ge:
        return Op::Le;
    // Eq and Ne read the same from either side.
    default:
        return op;
    }
}

template <class Holds>
void compareKeys(const std::int64_t* keys, size_t n, std::int64_t c, std::uint8_t* out,
                 Holds holds) {
    // The null key is tested first, as it is an ordinary integer that `holds` would otherwise
    // compare like a value.
    for (size_t j = 0; j < n; ++j)
        out[j] = keys[j] == ColumnKeys::kNull ? kUnknown : holds(keys[j], c) ? kTrue : kFalse;
}

template <class Holds>
void compareKeys(const std::int64_t* a, const std::int64_t* b, size_t n, std::uint8_t* out,
                 Holds holds) {
    for (size_t j = 0; j < n; ++j)
        out[j] = a[j] == ColumnKeys::kNull || b[j] == ColumnKeys::kNull ? kUnknown
                 : holds(a[j], b[j])                                    ? kTrue
                                                                        : kFalse;
}

// Calls f with the comparison of op as a function of two keys.
template <class F> void withHolds(Op op, F f) {
    // The operator is chosen here once a block, and each lambda has its own type, so the loops in
    // compareKeys() do not branch on it for each row.
    switch (op) {
    case Op::Eq:
        return f([](std::int64_t x, std::int64_t y) { return x == y; });
    case Op::Ne:
        return f([](std::int64_t x, std::int64_t y) { return x != y; });
    case Op::Lt:
        return f([](std::int64_t x, std::int64_t y) { return x < y; });
    case Op::Gt:
        return f([](std::int64_t x, std::int64_t y) { return x > y; });
    case Op::Le:
        return f([](std::int64_t x, std::int64_t y) { return x <= y; });
    // Stands for Ge, so only comparison operators may be passed in.
    default:
        return f([](std::int64_t x, std::int64_t y) { return x >= y; });
    }
}

} // namespace

// Ids first to first + n - 1.
struct BoundExpression::KeyBlock {
    size_t first;
    size_t n;
    // A reference: the caller's vector must outlive the block.
    const std::vector<const ColumnKeys::Column*>& columns;
    std::vector<std::uint8_t> truths; // kKeyBlock bytes for each step
};

// The type of a cell or constant's keys: Null when all of them are null.
Value::Type BoundExpression::keyType(int step,
                                     const std::vector<const ColumnKeys::Column*>& columns) const {
    // For a cell, its column must be present; keyed() checks that before asking for the type.
    const Step& s = steps_[size_t(step)];
    if (s.kind == Step::Kind::Constant)
        return s.constant.isNull() ? Value::Type::Null : s.constant.type();
    return columns[size_t(s.slot)]->type;
}

// Decides whether keyTruth() can answer for a step. A null column pointer marks a cell without
// keys, and two keys are compared only when both sides have the same keyable type.
bool BoundExpression::keyed(int step, const std::vector<const ColumnKeys::Column*>& columns) const {
    const Step& s = steps_[size_t(step)];
    const auto operand = [&](int i) {
        const Step& o = steps_[size_t(i)];
        return (o.kind == Step::Kind::Constant && !o.fails) ||
               (o.kind == Step::Kind::Cell && columns[size_t(o.slot)]);
    };
    switch (s.kind) {
    case Step::Kind::Compare: {
        if (!operand(s.a) || !operand(s.b))
            return false;
        const Value::Type a = keyType(s.a, columns), b = keyType(s.b, columns);
        // A null on either side is unknown whatever the other's type.
        return a == Value::Type::Null || b == Value::Type::Null ||
               (a == b && ColumnKeys::keyable(a));
    }
    case Step::Kind::Logic:
        return keyed(s.a, columns) && keyed(s.b, columns);
    case Step::Kind::Not:
        return keyed(s.a, columns);
    case Step::Kind::Cell:
    case Step::Kind::Constant: {
        if (!operand(step))
            return false;
        const Value::Type t = keyType(step, columns);
        // keyTruth() takes any nonzero key as true, which fits booleans only, so a bare cell or
        // constant of another type is refused.
        return t == Value::Type::Null || t == Value::Type::Boolean;
    }
    case Step::Kind::Tree:
        break;
    }
    return false;
}

const std::uint8_t* BoundExpression::keyTruth(int step, KeyBlock& block) const {
    const Step& s = steps_[size_t(step)];
    // Each step writes its own stretch, step 3 from byte 768, so the operands' results stay intact
    // while their parent reads them. The next block overwrites them all.
    std::uint8_t* out = block.truths.data() + size_t(step) * kKeyBlock;
    const size_t n = block.n;
    const auto keysOf = [&](const Step& o) {
        return block.columns[size_t(o.slot)]->keys.data() + block.first;
    };
    switch (s.kind) {
    case Step::Kind::Compare: {
        const Step& a = steps_[size_t(s.a)];
        const Step& b = steps_[size_t(s.b)];
        // Comes first, so that no key is asked of a null constant below.
        if (keyType(s.a, block.columns) == Value::Type::Null ||
            keyType(s.b, block.columns) == Value::Type::Null) {
            std::fill_n(out, n, kUnknown);
        } else if (a.kind == Step::Kind::Cell && b.kind == Step::Kind::Cell) {
            withHolds(s.op, [&](auto holds) { compareKeys(keysOf(a), keysOf(b), n, out, holds); });
        } else if (a.kind == Step::Kind::Cell || b.kind == Step::Kind::Cell) {
            const bool cellFirst = a.kind == Step::Kind::Cell;
            const Step& cell = cellFirst ? a : b;
            const std::int64_t c = ColumnKeys::key((cellFirst ? b : a).constant);
            // compareKeys() puts the column's key on the left, so with the constant first the
            // operator is turned round: `5 < x` is tested as `x > 5`.
            withHolds(cellFirst ? s.op : mirrored(s.op),
                      [&](auto holds) { compareKeys(keysOf(cell), n, c, out, holds); });
        } else {
            // Two constants usually fold into one step; they meet here only when working out the
            // comparison threw at binding. The result is dereferenced unchecked, relying on
            // keyed() to have let through one keyable type.
            const auto order = ExpressionEvaluator::ordering(a.constant, b.constant);
            std::fill_n(out, n, ExpressionEvaluator::holds(s.op, *order) ? kTrue : kFalse);
        }
        return out;
    }
    case Step::Kind::Logic: {
        const std::uint8_t* l = keyTruth(s.a, block);
        const std::uint8_t* r = keyTruth(s.b, block);
        // Null and false is min(1, 0) = 0, false; null or true is max(1, 2) = 2, true.
        if (s.op == Op::And)
            for (size_t j = 0; j < n; ++j)
                out[j] = std::min(l[j], r[j]);
        else
            for (size_t j = 0; j < n; ++j)
                out[j] = std::max(l[j], r[j]);
        return out;
    }
    case Step::Kind::Not: {
        const std::uint8_t* t = keyTruth(s.a, block);
        // Swaps 0 and 2 and leaves unknown as it is, since 2 - 1 = 1.
        for (size_t j = 0; j < n; ++j)
            out[j] = std::uint8_t(kTrue - t[j]);
        return out;
    }
    case Step::Kind::Cell: {
        if (keyType(step, block.columns) == Value::Type::Null) {
            std::fill_n(out, n, kUnknown);
            return out;
        }
        const std::int64_t* keys = keysOf(s);
        for (size_t j = 0; j < n; ++j)
            out[j] = keys[j] == ColumnKeys::kNull ? kUnknown : keys[j] != 0 ? kTrue : kFalse;
        return out;
    }
    // A constant: keyed() refuses Tree steps, so none arrives here.
    default:
        std::fill_n(out, n, s.constant.isNull() ? kUnknown : s.constant.toBool() ? kTrue : kFalse);
        return out;
    }
}

// `columns` must follow the order of cells_, one entry for each cell, because slots index it. A
// true answer also means that no entry is null, which testKeys() relies on.
bool BoundExpression::keyed(const std::vector<const ColumnKeys::Column*>& columns) const {
    return plain_ && root_ >= 0 && columns.size() == cells_.size() && keyed(root_, columns);
}

std::vector<char> BoundExpression::testKeys(const std::vector<const ColumnKeys::Column*>& columns,
                                            size_t ids) const {
    // Every id is answered, whether a row has it or not: the keys are read one after
    // the other, and each row then reads a byte.
    for (const ColumnKeys::Column* c : columns)
        ids = std::min(ids, c->keys.size());
    // May be shorter than asked for: 1000 ids with a column of 900 keys give 900 answers.
    std::vector<char> pass(ids);
    KeyBlock block{0, 0, columns, std::vector<std::uint8_t>(steps_.size() * kKeyBlock)};
    // 600 ids are done as blocks of 256, 256 and 88.
    for (block.first = 0; block.first < ids; block.first += kKeyBlock) {
        block.n = std::min(kKeyBlock, ids - block.first);
        const std::uint8_t* t = keyTruth(root_, block);
        // Unknown becomes 0, not passing, as in test().
        for (size_t j = 0; j < block.n; ++j)
            pass[block.first + j] = char(t[j] == kTrue);
    }
    return pass;
}

Value BoundExpression::compare(const Step& s, ExpressionEvaluator& ev) const {
    // Two scratch values, because `a` may still point into the first while the right operand is
    // worked out.
    Value left, right;
    const Value* a = operand(s.a, ev, left);
    // Stops before the right operand runs, so the left one's error is the one kept.
    if (ev.failed())
        return {};
    const Value* b = operand(s.b, ev, right);
    if (ev.failed())
        return {};
    return ev.comparison(s.op, *a, *b);
}

Value BoundExpression::logic(const Step& s, ExpressionEvaluator& ev) const {
    // The operands are handed over as callables, so the evaluator decides when each is run.
    return ev.logic(
        s.op == Op::And, [&] { return run(s.a, ev); }, [&] { return run(s.b, ev); });
}

} // namespace rt
