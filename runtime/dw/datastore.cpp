/*
 * Runs a data object's SELECT through a Transaction, turns the cells into typed values and keeps
 * the rows in three vectors: shown, filtered out and deleted. setDataObject installs a definition
 * and parses its expressions, and retrieve needs both that and a transaction from settransobject.
 * Row ids tie the rows to the per-column keys in keys_, so newRow and setitem write value and key
 * together. Requested moves of the current cell update the position and call resetEdit before the
 * focus events are raised, because handlers may call back in. Originals kept per row decide what
 * counts as modified.
 */
#include "runtime/dw/datastore.h"

#include "runtime/dw/dataobjects.h"
#include "runtime/dw/tableexport.h"
#include "runtime/messagebox.h"

#include <QSqlRecord>

namespace rt {

// With arguments `from` and `to`, `d >= :from and d < :to or e = :from` becomes three `?` and
// order 0, 1, 0, so retrieve binds a value once for each place it is used.
QString positionalSql(const QString& sql, const std::vector<ArgumentDef>& args,
                      std::vector<int>* order) {
    QString out;
    QChar quote;
    int plain = 0; // `?` placeholders seen
    for (qsizetype i = 0; i < sql.size(); ++i) {
        QChar c = sql[i];
        // Quoted text is copied untouched, so a colon or question mark in a literal is no
        // placeholder. A doubled quote, as in 'it''s', closes and reopens the quoting and needs no
        // case of its own.
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
            continue;
        }
        // Bare marks are numbered on their own: the first `?` takes argument 0 even when named
        // ones came before it.
        if (c == u'?') {
            order->push_back(plain++);
            out += c;
            continue;
        }
        // `12:30` is passed over because a digit follows the colon. A name that matches no
        // argument is copied with its colon, so a cast such as `::text` survives unless an
        // argument is called text.
        if (c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            QString name = sql.mid(i + 1, j - i - 1);
            int index = -1;
            // The loop runs to the end, so of two arguments with the same name the last one
            // counts.
            for (size_t k = 0; k < args.size(); ++k)
                if (args[k].name.compare(name, Qt::CaseInsensitive) == 0)
                    index = int(k);
            if (index >= 0) {
                order->push_back(index);
                out += u'?';
                // Stops on the name's last character, as the loop's own increment steps past it.
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// A missing second word means ascending, as does one that starts with anything but D: `a desc, b,
// ,c A` gives a down, b up and c up, the blank part being dropped.
std::vector<SortKey> sortKeys(const QString& spec) {
    std::vector<SortKey> keys;
    for (const QString& part : spec.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        if (words.isEmpty() || words.first().isEmpty())
            continue;
        keys.push_back({words.first(),
                        !(words.size() > 1 && words.at(1).startsWith(u'D', Qt::CaseInsensitive))});
    }
    return keys;
}

namespace {

// ISO date and time texts as the databases give them, read from their bytes. Anything
// else is left to the column type's coercion (an invalid result here means "not this form").
int digits(QByteArrayView b, qsizetype at, int count) {
    // Callers check the length first, as the bytes are read here without a bounds test. One byte
    // that is no digit makes the whole result -1.
    int n = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char c = b[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Bytes after the tenth are ignored, so `2024-03-05 10:15:00` reads as 5 March 2024. A month such
// as 13 yields an invalid QDate, and the caller falls back to coercion.
QDate isoDate(QByteArrayView b) {
    if (b.size() < 10 || b[4] != '-' || b[7] != '-')
        return {};
    const int y = digits(b, 0, 4), m = digits(b, 5, 2), d = digits(b, 8, 2);
    return y > 0 && m >= 0 && d >= 0 ? QDate(y, m, d) : QDate();
}

QTime isoTime(QByteArrayView b) {
    // A fraction of a second is read to the second.
    if (b.size() > 9 && b[8] == '.' &&
        std::all_of(b.begin() + 9, b.end(), [](char c) { return c >= '0' && c <= '9'; }))
        b = b.first(8);
    // Accepts hh:mm:ss, or hh:mm with zero seconds. The length is tested before the separators so
    // that the indexing stays within the bytes.
    if ((b.size() != 8 && b.size() != 5) || b[2] != ':' || (b.size() == 8 && b[5] != ':'))
        return {};
    const int h = digits(b, 0, 2), m = digits(b, 3, 2), s = b.size() == 8 ? digits(b, 6, 2) : 0;
    return h >= 0 && m >= 0 && s >= 0 ? QTime(h, m, s) : QTime();
}

// Turns one column's cells into its values: the form each type is usually stored in is
// read straight from the database's bytes, anything else goes through the column type's
// coercion, with the same result either way.
class ColumnReader {
public:
    // Both references must outlive the reader. retrieve makes one reader per column, so repeated_
    // remembers the texts of a single column.
    ColumnReader(const ColumnType& type, TextBlocks& texts) : type_(type), texts_(texts) {}

    Value read(const SqlDialect::Cells& cells, int i) {
        using Kind = SqlDialect::Cells::Kind;
        const Kind kind = cells.kind(i);
        if (kind == Kind::Null)
            return {};
        // Each break leads to the general coercion at the end: the stored form was not the usual
        // one, or it did not parse. A DateTime column has no shortcut and goes there directly.
        switch (type_.kind) {
        case ColumnType::Text:
            if (kind == Kind::Text)
                return text(cells.text(i));
            break;
        case ColumnType::Long:
            if (kind == Kind::Integer)
                return Value(qint64(cells.integer(i)));
            break;
        case ColumnType::Decimal:
            if (kind == Kind::Integer)
                return Value(Decimal(qint64(cells.integer(i))).withScale(type_.size));
            // Rounded once, to the column's places: rounded to four first, 101.0049999
            // would read 101.01.
            if (kind == Kind::Real)
                return type_.coerce(Decimal::fromDouble(cells.real(i), type_.size));
            // A number the server sends as its digits (PostgreSQL's NUMERIC): rounded once,
            // from every place it has.
            if (kind == Kind::Other)
                if (const auto d = Decimal::parse(QString::fromLatin1(cells.text(i))))
                    return type_.coerce(*d);
            break;
        case ColumnType::Date:
            if (kind == Kind::Text)
                if (const QDate d = isoDate(cells.text(i)); d.isValid())
                    return Value(d);
            break;
        case ColumnType::Time:
            if (kind == Kind::Text)
                if (const QTime t = isoTime(cells.text(i)); t.isValid())
                    return Value(t);
            break;
        case ColumnType::DateTime:
            break;
        }
        return type_.coerce(cells.value(i));
    }

private:
    // A text that repeated_ still finds is answered with the Value made for it before, so a column
    // of recurring words does not store each occurrence in texts_ again.
    Value text(QByteArrayView bytes) {
        if (const Value* before = repeated_.find(bytes))
            return *before;
        Value v = texts_.text(bytes);
        repeated_.add(bytes, v);
        return v;
    }

    const ColumnType& type_;
    TextBlocks& texts_;
    RepeatedTexts repeated_;
};

} // namespace

DataStore::DataStore() = default;

// The result is dropped: after an unknown name the store holds a bare definition of that name.
DataStore::DataStore(const QString& dataobject) {
    setDataObject(dataobject);
}

DataStore::~DataStore() = default;

int DataStore::setDataObject(const QString& name) {
    changed();
    auto def = DataObjects::find(name);
    // An unknown name still replaces the old definition and its rows; the caller learns of it from
    // the -1.
    if (!def) {
        setDataObject(DataObjectDef(name.trimmed()));
        return -1;
    }
    return setDataObject(*def);
}

int DataStore::setDataObject(const DataObjectDef& def) {
    changed();
    def_ = def;
    clearRows();
    // One block is sized for one row's values. The old rows, whose values live in this storage,
    // are already gone at this point.
    storage_->setBlockBytes(def_.columns.size() * sizeof(Value));
    // The starting column is the one with the lowest positive tab order, the first of equals:
    // orders 0, 20, 10 pick column 2, then column 3. Without a positive one it is column 1, and 0
    // when there are no columns.
    column_ = 0;
    for (size_t i = 0; i < def_.columns.size(); ++i)
        if (def_.columns[i].tabOrder > 0 &&
            (column_ == 0 || def_.columns[i].tabOrder < def_.columns[size_t(column_ - 1)].tabOrder))
            column_ = int(i) + 1;
    if (column_ == 0 && !def_.columns.empty())
        column_ = 1;
    sortSpec_ = def_.sort;
    filterSpec_ = def_.filter;
    filterExpr_ = filterSpec_.trimmed().isEmpty() ? Expression() : Expression::parse(filterSpec_);
    computeExprs_.clear();
    for (const ComputeDef& c : def_.computes)
        computeExprs_.push_back(Expression::parse(c.expression));
    // The first of two alike names wins, as in the lookups by name.
    exprNames_.clear();
    // Filling backwards lets an earlier entry overwrite a later one, and the columns go in last so
    // that a column wins over a computed field of the same name. The first computed field is
    // stored as -1 and the first column as 1.
    for (size_t i = def_.computes.size(); i-- > 0;)
        exprNames_.insert(def_.computes[i].name.trimmed().toLower(), -int(i) - 1);
    for (size_t i = def_.columns.size(); i-- > 0;)
        exprNames_.insert(def_.columns[i].name.trimmed().toLower(), int(i) + 1);
    rules_.clear();
    for (size_t i = 0; i < def_.columns.size(); ++i)
        if (!def_.columns[i].validation.trimmed().isEmpty())
            rules_.insert(int(i) + 1, Expression::parse(def_.columns[i].validation));
    resetEdit();
    prepareChildren();
    return 1;
}

// Only the address is kept, so the transaction must outlive its use here. Children made later
// receive it in prepareChildren, which lets this call come before or after setDataObject.
int DataStore::settransobject(Transaction& t) {
    trans_ = &t;
    for (auto& [name, child] : children_)
        child->settransobject(t);
    return 1;
}

void DataStore::prepareChildren() {
    children_.clear();
    // The outermost store has depth 0 and stores at depth 4 get no children. Without the bound,
    // setDataObject and prepareChildren would call each other endlessly for such definitions.
    if (childDepth_ >= 4)
        return; // drop-downs that list each other
    for (const ColumnDef& c : def_.columns) {
        if (c.edit.kind != EditStyle::DropDownDW || c.edit.dddwObject.isEmpty())
            continue;
        auto child = std::make_unique<DataStore>();
        // Must be set before setDataObject, which prepares the child's own children and tests this
        // depth.
        child->childDepth_ = childDepth_ + 1;
        if (auto d = DataObjects::find(c.edit.dddwObject))
            child->setDataObject(*d);
        else
            child->setDataObject(DataObjectDef(c.edit.dddwObject));
        if (trans_)
            child->settransobject(*trans_);
        children_[c.name.toLower()] = std::move(child);
    }
}

// A child that already has rows is not read again, so insertrow does not query its list each time.
// One whose query yields no rows is asked again on every call.
void DataStore::retrieveChildren() {
    for (auto& [name, child] : children_)
        if (child->rowcount() == 0 && child->trans_ && !child->def_.sql.isEmpty())
            child->retrieve(std::vector<Value>{});
}

DataStore* DataStore::getchild(const QString& column) {
    auto it = children_.find(column.trimmed().toLower());
    return it == children_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------------
// Retrieving

long DataStore::retrieve(const std::vector<Value>& args) {
    changed();
    // Leaves the rows as they were and raises no event.
    if (!trans_ || def_.sql.isEmpty())
        return -1;
    lastArgs_ = args;
    int start = retrievestart ? retrievestart() : 0;
    if (start == 1)
        return 0;
    const bool append = start == 2;
    const long old = current_;
    // The rows read below write no keys, unlike newRow and setitem, so even when appending the old
    // keys would no longer cover all rows.
    keys_.clear();
    // The rows read now take the memory of those they replace, or of those a reset took
    // away; what they do not reach goes back once they are read.
    struct Held {
        RowStorage& storage;
        TextBlocks& texts;
        Held(RowStorage& s, TextBlocks& t) : storage(s), texts(t) {
            storage.hold(true);
            texts.startRead();
        }
        // Runs on every return below, so the hold also ends when the select fails.
        ~Held() {
            storage.hold(false);
            texts.finishRead();
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
    } held(*storage_, *texts_);
    if (!append) {
        clearRows();
        resetEdit();
    }

    std::vector<int> order;
    QString sql = positionalSql(def_.sql, def_.arguments, &order);
    std::vector<Value> bound;
    for (int index : order) {
        // An argument the caller left out is bound as null: order 0, 1, 0 with the single argument
        // 5 binds 5, null, 5, each coerced to its declared type.
        Value v = size_t(index) < args.size() ? args[size_t(index)] : Value();
        if (size_t(index) < def_.arguments.size())
            v = def_.arguments[size_t(index)].type.coerce(v);
        bound.push_back(v);
    }

    std::vector<Row> fetched;
    // When appending to rows still shown, a swap would take them away, hence the test.
    if (primary_.empty())
        fetched.swap(primary_); // with the room the rows before had
    const size_t ncols = def_.columns.size();
    std::vector<ColumnReader> readers;
    readers.reserve(ncols);
    for (const ColumnDef& c : def_.columns)
        readers.emplace_back(c.type, *texts_);
    trans_->selectCells(sql, bound, [&](const SqlDialect::Cells& cells) {
        Row r(storage_.get());
        // After the largest 32-bit id the counter wraps to 0 and stays there until clearRows, so
        // later rows have no id instead of one already in use.
        r.id = nextId_ != 0 ? nextId_++ : 0;
        r.values.resize(ncols);
        // Columns the result does not deliver stay null, and cells beyond the defined columns are
        // ignored.
        const size_t n = std::min(ncols, size_t(cells.count()));
        for (size_t i = 0; i < n; ++i)
            r.values[i] = readers[i].read(cells, int(i));
        fetched.push_back(std::move(r));
    });
    // A refused save's mark ends with the rows read again. While they are read it keeps
    // their failure to the window that saved, which tells it with the refusal.
    if (trans_->SQLCode != 0) {
        raiseDbError(Buffer::Primary, 0, sql);
        changedMeanwhile_ = false;
        // A fresh retrieve has emptied the store by now, so whoever followed the old row is told
        // there is none. When appending, the old rows and the current row remain.
        if (!append && old != 0 && rowfocuschanged)
            rowfocuschanged(0);
        return -1;
    }
    changedMeanwhile_ = false;
    trans_->SQLNRows = long(fetched.size());

    // The filter in force applies to the rows read; the sort to all rows shown.
    if (filterExpr_.isValid()) {
        for (long i = 0; i < long(fetched.size()); ++i) {
            if (rowPasses(fetched, i, filterExpr_))
                primary_.push_back(std::move(fetched[size_t(i)]));
            else
                filter_.push_back(std::move(fetched[size_t(i)]));
        }
    } else if (primary_.empty()) {
        primary_ = std::move(fetched);
    } else {
        primary_.reserve(primary_.size() + fetched.size());
        for (Row& r : fetched)
            primary_.push_back(std::move(r));
    }
    sortRows(primary_);

    if (!append || current_ == 0)
        current_ = primary_.empty() ? 0 : 1;
    resetEdit();
    retrieveChildren();
    if (retrieveend)
        retrieveend(rowcount());
    // A fresh retrieve makes row 1 current anew; appending moves it only from no row.
    const bool moved = append ? current_ != old : (current_ != 0 || old != 0);
    if (moved && rowfocuschanged)
        rowfocuschanged(current_);
    // Hidden rows are left out here but counted in SQLNRows: a fresh read of 10 rows with 3
    // filtered out returns 7.
    return rowcount();
}

// Definition, sort and filter stay in force, and no focus event is raised although the current row
// becomes 0.
int DataStore::reset() {
    changed();
    clearRows();
    resetEdit();
    return 1;
}

void DataStore::clearRows() {
    // A list read again, after a reset or in another data object of the same columns (a
    // report's other period), is written where this one was, not into memory given back
    // to the system and faulted in and cleared again.
    storage_->hold(true);
    // Has to go together with the rows: ids start again at 1 below, and a leftover key would
    // answer for a new row with the same id.
    keys_.clear();
    primary_.clear();
    filter_.clear();
    deleted_.clear();
    nextId_ = 1;
    selected_ = 0;
    marked_ = false;
    current_ = 0;
}

// Returns whether the handler took the error over by answering 1. While changedMeanwhile_ is set
// the box is left out, yet the result stays false.
bool DataStore::raiseDbError(Buffer buffer, long row, const QString& sql) {
    long code = trans_ ? trans_->SQLDBCode : -1;
    QString text = trans_ ? trans_->SQLErrText : QString();
    int r = dberror ? dberror(code, text, sql, buffer, row) : 0;
    // A row changed meanwhile is told by the window that saved it, with what to do.
    if (r != 1 && !changedMeanwhile_)
        MessageBox(QStringLiteral("DataWindow Error"), text, Exclamation, OK, 1);
    return r == 1;
}

bool DataStore::refuseUpdate(Buffer buffer, long row, const QString& sql, const QString& text) {
    // No statement ran, so the error fields are filled by hand for the handler and for callers
    // that look at the transaction. trans_ must be set when this is called.
    trans_->SQLCode = -1;
    trans_->SQLDBCode = -1;
    trans_->SQLErrText = text;
    const int r = dberror ? dberror(trans_->SQLDBCode, text, sql, buffer, row) : 0;
    if (r == 1)
        return true;
    // No database refused it: the Save did, as the window's other refusals of a Save
    // are titled.
    MessageBox(QStringLiteral("UPDATE"), text, Exclamation, OK, 1);
    toldRefusal_ = true;
    return false;
}

// ---------------------------------------------------------------------------------
// Rows

DataStore::Row DataStore::newRow() {
    Row r(storage_.get());
    r.id = nextId_ != 0 ? nextId_++ : 0;
    const size_t n = def_.columns.size();
    r.values.resize(n);
    for (size_t i = 0; i < n; ++i) {
        r.values[i] = def_.columns[i].type.coerce(def_.columns[i].initial);
        // Keys count columns from 0, whereas the public calls count from 1.
        keys_.set(r.id, int(i), r.values[i]);
    }
    r.isNew = true;
    // Without the mark resetupdate would skip the row buffers and this row would stay new.
    marked_ = true;
    return r;
}

std::vector<DataStore::Row>& DataStore::buffer(Buffer b) {
    return b == Buffer::Primary ? primary_ : b == Buffer::Filter ? filter_ : deleted_;
}

const std::vector<DataStore::Row>& DataStore::buffer(Buffer b) const {
    return b == Buffer::Primary ? primary_ : b == Buffer::Filter ? filter_ : deleted_;
}

// Row 0, a negative row and one past the end all give nullptr, which is how the callers test their
// row argument. The pointer holds only until rows are inserted into or removed from that buffer.
const DataStore::Row* DataStore::rowAt(long row, Buffer b) const {
    const auto& rows = buffer(b);
    return row >= 1 && row <= long(rows.size()) ? &rows[size_t(row - 1)] : nullptr;
}

DataStore::Row* DataStore::rowAt(long row, Buffer b) {
    auto& rows = buffer(b);
    return row >= 1 && row <= long(rows.size()) ? &rows[size_t(row - 1)] : nullptr;
}

long DataStore::insertrow(long before) {
    changed();
    if (before < 0 || before > rowcount())
        return -1;
    // With three rows, 0 gives place 4 and 2 gives place 2; in the second case a current row 2
    // becomes 3 below.
    long at = before == 0 ? rowcount() + 1 : before;
    primary_.insert(primary_.begin() + (at - 1), newRow());
    retrieveChildren(); // a new row's drop-downs list their rows too
    if (current_ >= at)
        ++current_; // the current row keeps its identity
    // Where no row was current the new one becomes so, unless rowfocuschanging refuses it.
    if (current_ == 0)
        changeRow(at, true);
    return at;
}

int DataStore::deleterow(long row) {
    changed();
    if (row == 0)
        row = current_;
    if (!rowAt(row))
        return -1;
    Row r = std::move(primary_[size_t(row - 1)]);
    primary_.erase(primary_.begin() + (row - 1));
    if (r.selected)
        --selected_;
    r.selected = false;
    deleted_.push_back(std::move(r));
    // A row above the current one went: the same row stays current under a number one lower, so no
    // event is due.
    if (current_ > row) {
        --current_;
        return 1;
    }
    if (current_ == row) {
        // The row that followed now has this number. If the last of 5 rows was deleted, min(5, 4)
        // steps back to 4, and an emptied store gives 0. The event is raised even if the number is
        // unchanged, since another row stands there.
        current_ = std::min(current_, rowcount());
        resetEdit();
        if (rowfocuschanged)
            rowfocuschanged(current_);
    }
    return 1;
}

// A row inserted and deleted again before a save sits in deleted_ too, but it has nothing to
// remove in the database and is not counted.
long DataStore::deletedcount() const {
    long n = 0;
    for (const Row& r : deleted_)
        if (!r.isNew)
            ++n;
    return n;
}

// An inserted row nobody has set a value in is not counted, since newRow marks no column as
// modified.
long DataStore::modifiedcount() const {
    long n = 0;
    for (const auto* rows : {&primary_, &filter_})
        for (const Row& r : *rows)
            if (r.anyModified())
                ++n;
    return n;
}

void DataStore::changeRow(long newRow, bool force) {
    changed();
    if (newRow == current_ && !force)
        return;
    if (rowfocuschanging && rowfocuschanging(current_, newRow) == 1)
        return;
    current_ = newRow;
    resetEdit();
    if (rowfocuschanged)
        rowfocuschanged(current_);
    // Position and column are tested anew because the handler just run may have moved the cursor
    // or emptied the store.
    if (itemfocuschanged && current_ > 0 && validColumn(column_))
        itemfocuschanged(current_, getcolumnname());
}

// The 1 says that the row exists, not that it became current: rowfocuschanging may have refused
// the move.
int DataStore::setrow(long row) {
    ++cursorSets_;
    if (!rowAt(row))
        return -1;
    changeRow(row, false);
    return 1;
}

int DataStore::scrolltorow(long row) {
    // Tested before the clamp, whose upper bound would otherwise be 0 and lie below its lower one.
    // With 10 rows, 25 scrolls to 10 and -3 to 1.
    if (primary_.empty())
        return -1;
    row = std::clamp(row, 1L, rowcount());
    changeRow(row, false);
    return 1;
}

int DataStore::selectrow(long row, bool select) {
    changed();
    if (row == 0) {
        // Clearing stops once no row is left selected: a long list with one row
        // highlighted is not read to its end.
        for (Row& r : primary_) {
            if (!select && selected_ == 0)
                break;
            if (r.selected != select)
                select ? ++selected_ : --selected_;
            r.selected = select;
        }
        return 1;
    }
    Row* r = rowAt(row);
    if (!r)
        return -1;
    // The count moves only when the flag does. Selecting a row twice must not count twice, or
    // getselectedrow would lose its early exit once the row is cleared.
    if (r->selected != select)
        select ? ++selected_ : --selected_;
    r->selected = select;
    return 1;
}

bool DataStore::isselected(long row) const {
    const Row* r = rowAt(row);
    return r && r->selected;
}

// Passing each result back in walks the selection: with rows 2 and 5 selected, 0 gives 2, 2 gives
// 5 and 5 gives 0.
long DataStore::getselectedrow(long after) const {
    if (selected_ == 0)
        return 0;
    for (long i = std::max(after, 0L) + 1; i <= rowcount(); ++i)
        if (primary_[size_t(i - 1)].selected)
            return i;
    return 0;
}

int DataStore::setcolumn(int column) {
    ++cursorSets_;
    changed();
    if (!validColumn(column))
        return -1;
    // Returns before resetEdit, so an edit under way in this column is not disturbed.
    if (column == column_)
        return 1;
    column_ = column;
    resetEdit();
    if (itemfocuschanged && current_ > 0)
        itemfocuschanged(current_, getcolumnname());
    return 1;
}

int DataStore::setcolumn(const QString& column) {
    return setcolumn(col(column));
}

QString DataStore::getcolumnname() const {
    return validColumn(column_) ? def_.columns[size_t(column_ - 1)].name : QString();
}

// ---------------------------------------------------------------------------------
// Items

Value DataStore::getitem(long row, int column, Buffer b, bool original) const {
    // A bad row or column gives a null value, which the caller cannot tell from a stored null.
    const Row* r = rowAt(row, b);
    if (!r || !validColumn(column))
        return {};
    return original ? r->original(size_t(column - 1)) : r->values[size_t(column - 1)];
}

Value DataStore::getitem(long row, const QString& column, Buffer b, bool original) const {
    return getitem(row, col(column), b, original);
}

QString DataStore::getitemstring(long row, int column) const {
    Value v = getitem(row, column);
    return v.isNull() ? QString() : v.toString();
}

QString DataStore::getitemstring(long row, const QString& column) const {
    return getitemstring(row, col(column));
}

Decimal DataStore::getitemnumber(long row, int column) const {
    Value v = getitem(row, column);
    // Keeps a null or missing cell apart from a real zero.
    return v.isNull() ? Decimal::null() : v.toDecimal();
}

Decimal DataStore::getitemnumber(long row, const QString& column) const {
    return getitemnumber(row, col(column));
}

QDate DataStore::getitemdate(long row, int column) const {
    return getitem(row, column).toDate();
}

QDate DataStore::getitemdate(long row, const QString& column) const {
    return getitemdate(row, col(column));
}

QTime DataStore::getitemtime(long row, int column) const {
    return getitem(row, column).toTime();
}

QTime DataStore::getitemtime(long row, const QString& column) const {
    return getitemtime(row, col(column));
}

QDateTime DataStore::getitemdatetime(long row, int column) const {
    return getitem(row, column).toDateTime();
}

QDateTime DataStore::getitemdatetime(long row, const QString& column) const {
    return getitemdatetime(row, col(column));
}

int DataStore::setitem(long row, int column, const Value& value) {
    changed();
    Row* r = rowAt(row);
    if (!r || !validColumn(column))
        return -1;
    bool ok = true;
    // Coerced before anything is touched, so a value that does not fit leaves the row, its marks
    // and its keys as they were.
    Value v = def_.columns[size_t(column - 1)].type.coerce(value, &ok);
    if (!ok)
        return -1;
    marked_ = true;
    // Must come before the assignment. The copy is made only when none is held, so after 5 is set
    // to 7 and then to 5 again the comparison is still with the 5 that was read.
    r->keepOriginals();
    const size_t i = size_t(column - 1);
    r->values[i] = v;
    // A key left at the old value would let a comparison by key answer differently from the row
    // itself.
    keys_.set(r->id, column - 1, v);
    // A stored row's value set back to what was read is no change: its update leaves
    // that column alone, so another terminal's change to it stands.
    r->setModified(i, r->isNew || !(v == r->original(i)));
    // A value set from code into the current cell resets its edit, except while acceptDepth_ is
    // raised.
    if (row == current_ && column == column_ && acceptDepth_ == 0)
        resetEdit();
    return 1;
}

int DataStore::setitem(long row, const QString& column, const Value& value) {
    return setitem(row, col(column), value);
}

ItemStatus DataStore::getitemstatus(long row, int column, Buffer b) const {
    const Row* r = rowAt(row, b);
    if (!r)
        return ItemStatus::NotModified;
    const bool any = r->anyModified();
    if (column == 0) {
        if (r->isNew)
            return any ? ItemStatus::NewModified : ItemStatus::New;
        return any ? ItemStatus::DataModified : ItemStatus::NotModified;
    }
    // A single column is never reported as New or NewModified, even in a new row.
    if (!validColumn(column))
        return ItemStatus::NotModified;
    return r->isModified(size_t(column - 1)) ? ItemStatus::DataModified : ItemStatus::NotModified;
}

ItemStatus DataStore::getitemstatus(long row, const QString& column, Buffer b) const {
    return getitemstatus(row, column.isEmpty() ? 0 : col(column), b);
}

int DataStore::setitemstatus(long row, int column, Buffer b, ItemStatus status) {
    Row* r = rowAt(row, b);
    if (!r || (column != 0 && !validColumn(column)))
        return -1;
    marked_ = true;
    if (column != 0) {
        // For one column only the modified mark counts, so New acts like NotModified. Unmarking
        // also makes the present value the original that later setitem calls compare with.
        bool mod = status == ItemStatus::DataModified || status == ItemStatus::NewModified;
        r->setModified(size_t(column - 1), mod);
        if (!mod)
            r->resetOriginal(size_t(column - 1));
        return 1;
    }
    // NotModified drops the originals, so the values now held count as those read. The other cases
    // keep them and change only isNew and the marks of all columns.
    switch (status) {
    case ItemStatus::NotModified:
        r->clearChanges();
        r->isNew = false;
        break;
    case ItemStatus::DataModified:
        r->isNew = false;
        r->setAllModified(true);
        break;
    case ItemStatus::New:
        r->isNew = true;
        r->setAllModified(false);
        break;
    case ItemStatus::NewModified:
        r->isNew = true;
        r->setAllModified(true);
        break;
    }
    return 1;
}

int DataStore::setitemstatus(long row, const QString& column, Buffer b, ItemStatus status) {
    return setitemstatus(row, column.isEmpty() ? 0 : col(column), b, status);
}

int DataStore::resetupdate() {
    // Done outside the test of marked_, because deleterow does not set that flag.
    deleted_.clear();
    if (marked_)
        for (auto* rows : {&primary_, &filter_})
            for (Row& r : *rows) {
                r.clearChanges();
                r.isNew = false;
            }
    marked_ = false;
    return 1;
}

QString DataStore::lookupDisplay(int column, const Value& data) const {
    if (!validColumn(column))
        return {};
    const EditStyle& e = def_.columns[size_t(column - 1)].edit;
    // Code-table values are compared as text, with a null looked up as empty text, and they come
    // before the child store.
    QString text = data.isNull() ? QString() : data.toString();
    for (const auto& [display, value] : e.codeTable)
        if (value == text)
            return display;
    if (e.kind == EditStyle::DropDownDW) {
        auto it = children_.find(def_.columns[size_t(column - 1)].name.toLower());
        if (it != children_.end()) {
            const DataStore& child = *it->second;
            // Only the child's shown rows are searched, and the first match wins. With no match,
            // or a child not yet retrieved, the data's own text is returned.
            for (long r = 1; r <= child.rowcount(); ++r)
                if (child.getitem(r, e.dataColumn) == data)
                    return child.getitemstring(r, e.displayColumn);
        }
    }
    return text;
}

// ---------------------------------------------------------------------------------
// Save as

int DataStore::saveas(const QString& file, SaveAsType type, bool headings) {
    TableExport t;
    for (const ColumnDef& c : def_.columns) {
        t.names << c.name;
        // The heading for guest_name is the text of the object guest_name_t; without one, or with
        // an empty text, the column name stands in.
        const DwObject* heading = def_.findObject(c.name + QStringLiteral("_t"));
        QString text =
            heading ? TableExport::heading(heading->prop(QStringLiteral("text"))) : QString();
        t.headings << (text.isEmpty() ? c.name : text);
        t.types.push_back(c.type);
    }
    // The values are copied into the export in the order shown, so a long list takes extra memory
    // while it is written.
    for (const Row& r : primary_)
        t.rows.emplace_back(r.values.begin(), r.values.end());
    switch (type) {
    case SaveAsType::Excel:
        return t.xlsx(file, headings);
    case SaveAsType::WK1:
        return t.wk1(file, headings);
    case SaveAsType::DBF:
        return t.dbf(file);
    case SaveAsType::HTMLTable:
        return t.html(file, headings);
    case SaveAsType::Text:
        return t.tabText(file, headings);
    case SaveAsType::CSV:
        return t.csv(file, headings);
    }
    return -1;
}

} // namespace rt
