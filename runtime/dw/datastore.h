#pragma once

// rt::DataStore: the headless DataWindow engine. Every window's DataWindow control and
// every report works through one of these.
//
//   rt::DataStore dw("d_payments_detail");   // or dw.setDataObject("d_...")
//   dw.settransobject(sqlca);
//   long n = dw.retrieve(reservationNumber); // rows, or -1 (dberror raised, box shown)
//   dw.getitemstring(row, "guest_name");     // by name or 1-based number; null if invalid
//   dw.setitem(row, 7, rt::Decimal(...));
//   long r = dw.insertrow(0);                // 0 appends; else inserts before that row
//   dw.deleterow(r);                         // to the delete buffer until update()
//   if (dw.update() == 1) sqlca.commit(); else sqlca.rollback();
//
// Rows are numbered from 1 (long). Buffers: Primary (rows shown), Filter (rows the
// filter hides) and Delete (deleted, not yet written). Row status: New, NewModified,
// NotModified, DataModified; the values read are kept as originals for update(), whose
// WHERE clause uses the key columns' original values. update() only executes statements
// inside sqlca's open transaction: the caller commits or rolls back.
//
// Sorting "col A, col2 D" (unknown names ignored), filtering and find() take
// DataWindow expressions (rt::Expression), which read columns, computed fields and the
// last retrieve's arguments by name. find() returns the row, 0 when none, and a
// negative number for a bad expression (also a value of the wrong type); with
// start > end it searches backwards.
//
// Editing protocol of the current cell (setrow/setcolumn): settext() puts the typed
// text, gettext() reads it, accepttext() checks it (type, edit mask, limit, validation
// rule), raises itemerror (0 reject with a message, 1 reject silently, 2 accept, 3 reject
// and let the focus move) or itemchanged (0 accept, 1 reject, 2 reject but let the focus
// move), and stores the typed value, which wins over one the handler set on the same
// item. accepttext() inside itemchanged/itemerror returns at once.
//
// Events are plain std::function members, raised synchronously inside the call that
// causes them; a handler may call back into the store. rowfocuschanged fires when the
// current row changes: setrow, scrolltorow, retrieve (row 1 becomes current), deleterow
// of the current row, insertrow into an empty store. dberror returning 1 suppresses the
// runtime's own message box ("DataWindow Error" with the database's text).
//
// modify("obj.prop=value ...") returns "" or an error text; describe("obj.prop ...")
// returns the values one a line, "!" for an unknown property. Supported:
// DataWindow.Zoom, DataWindow.Header.Height (and other band heights),
// DataWindow.DataObject, DataWindow.Table.Sort/Filter/Select/UpdateTable,
// DataWindow.Column.Count, <object>.text/.x/.y/.width/.height/.visible/.border/
// .color/.background.color/.format/.alignment/.band, <column>.protect/.validation/
// .validationmsg/.tabsequence/.coltype/.dddw.percentwidth/.id/.name, and any property
// the definition holds.
//
// Drop-down DataWindow columns have child stores (getchild); retrieve() and insertrow()
// retrieve the children that are still empty.
//
// saveas(file, type, headings) writes the primary buffer's rows (xlsx, wk1, dbf, HTML, tab
// or comma separated text): 1, -1 when it cannot, 0 when the file holds the open database.

#include "runtime/dw/column_keys.h"
#include "runtime/dw/dataobject.h"
#include "runtime/dw/expression.h"
#include "runtime/dw/rowstorage.h"
#include "runtime/dw/textblocks.h"
#include "runtime/transaction.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <vector>

namespace rt {

class BoundExpression;

enum class Buffer { Primary, Filter, Delete };
enum class ItemStatus { NotModified, DataModified, New, NewModified };
enum class SaveAsType { Excel, WK1, DBF, HTMLTable, Text, CSV };

// A data object's SELECT as a store runs it: its `:name` arguments become `?`, and `order`
// receives each one's argument index.
QString positionalSql(const QString& sql, const std::vector<ArgumentDef>& args,
                      std::vector<int>* order);

// One key of a sort ("guest_name A, #2 D"): the column or computed field named ("#n" for a
// column by its number) and whether it goes up.
struct SortKey {
    QString name;
    bool ascending = true;
};
std::vector<SortKey> sortKeys(const QString& spec);

class DataStore : public ExpressionHost {
public:
    DataStore();
    explicit DataStore(const QString& dataobject);
    ~DataStore() override;
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // --- binding -------------------------------------------------------------------
    // Drops rows, filter, sort and edits; the data object's own sort and filter apply.
    // 1, or -1 when no such data object exists (the store is then empty).
    int setDataObject(const QString& name);
    // For data objects built on the fly (tests, nested reports).
    int setDataObject(const DataObjectDef& def);
    QString dataobject() const { return def_.name; }
    const DataObjectDef& definition() const { return def_; }
    int settransobject(Transaction& t);
    Transaction* transobject() const { return trans_; }

    // --- retrieving ----------------------------------------------------------------
    // Arguments in the data object's order; extra ones are ignored, missing ones null.
    long retrieve(const std::vector<Value>& args);
    template <class... A> long retrieve(const A&... args) {
        return retrieve(std::vector<Value>{Value(args)...});
    }
    // The arguments of the last retrieve, to read the same rows again.
    const std::vector<Value>& retrievalArguments() const { return lastArgs_; }
    int reset();
    // The memory its rows' values and texts take, kept once they go for the rows read
    // next, until a read needs less.
    std::size_t heldBytes() const { return storage_->slabBytes() + texts_->bytes(); }

    // --- rows ----------------------------------------------------------------------
    long insertrow(long before);
    int deleterow(long row); // 0 = current row
    long rowcount() const { return long(primary_.size()); }
    long filteredcount() const { return long(filter_.size()); }
    long deletedcount() const;
    long modifiedcount() const;
    long getrow() const { return current_; }
    int setrow(long row);
    int scrolltorow(long row);
    int selectrow(long row, bool select); // row 0: every row
    bool isselected(long row) const;
    long getselectedrow(long after) const; // next selected row after `after`, 0 if none
    int setcolumn(int column);
    int setcolumn(const QString& column);
    // Counts the calls of setrow and setcolumn, so that a move can tell whether a
    // handler it ran put the cursor somewhere itself.
    quint64 cursorSets() const { return cursorSets_; }
    int getcolumn() const { return column_; }
    QString getcolumnname() const;

    // --- items ---------------------------------------------------------------------
    Value getitem(long row, int column, Buffer buffer = Buffer::Primary,
                  bool original = false) const;
    Value getitem(long row, const QString& column, Buffer buffer = Buffer::Primary,
                  bool original = false) const;
    QString getitemstring(long row, int column) const;
    QString getitemstring(long row, const QString& column) const;
    // Numbers are exact: a long column gives a decimal of scale 0.
    Decimal getitemnumber(long row, int column) const;
    Decimal getitemnumber(long row, const QString& column) const;
    Decimal getitemdecimal(long row, int column) const { return getitemnumber(row, column); }
    Decimal getitemdecimal(long row, const QString& column) const {
        return getitemnumber(row, column);
    }
    QDate getitemdate(long row, int column) const;
    QDate getitemdate(long row, const QString& column) const;
    QTime getitemtime(long row, int column) const;
    QTime getitemtime(long row, const QString& column) const;
    QDateTime getitemdatetime(long row, int column) const;
    QDateTime getitemdatetime(long row, const QString& column) const;
    // 1, or -1 for an invalid row or column or a value that does not fit the type.
    int setitem(long row, int column, const Value& value);
    int setitem(long row, const QString& column, const Value& value);
    // column 0: the row's status.
    ItemStatus getitemstatus(long row, int column, Buffer buffer = Buffer::Primary) const;
    ItemStatus getitemstatus(long row, const QString& column,
                             Buffer buffer = Buffer::Primary) const;
    int setitemstatus(long row, int column, Buffer buffer, ItemStatus status);
    int setitemstatus(long row, const QString& column, Buffer buffer, ItemStatus status);
    // A computed field's value, or a column's, in a primary row.
    Value evaluateField(const QString& name, long row) const;
    // Display text of a code-table or drop-down DataWindow column's data value.
    QString lookupDisplay(int column, const Value& data) const;
    // The protect flag of a column at a row ("1" or an expression's value).
    bool isProtected(long row, int column) const;

    // --- writing -------------------------------------------------------------------
    int update(bool accept = true, bool resetflags = true);
    // Writes only the removals of stored rows: edits and new rows stay pending for a
    // later update(). With resetflags the removals written are forgotten; nothing else
    // is. 1, or -1 (dberror raised).
    int updatedeleted(bool resetflags = true);
    int resetupdate();
    // True when the last update() was refused because a row it wrote had been changed
    // (or deleted) by another connection since it was read, until the rows are read
    // again; meanwhile the store's database errors are left to the window that saved.
    bool changedmeanwhile() const { return changedMeanwhile_; }
    // True when the row so refused was a removal: its DELETE finds rows by the key alone,
    // so no row is stored under that key any more (deleted, or its key changed).
    bool gonemeanwhile() const { return changedMeanwhile_ && removalRefused_; }
    // True when the last update() was refused by the store's own check before the
    // database saw the row (a figure with more digits than the database keeps, a stored
    // value Lodvane cannot read), and the store has told it in a box titled by the Save
    // it refuses: the window need not tell it again.
    bool toldrefusal() const { return toldRefusal_; }
    static QString rowChangedText() {
        return QStringLiteral("Row changed between retrieve and update.");
    }
    // Why a Save is refused whose `figure` (named by its entry) would hold `value`, more
    // digits before its point than the database keeps; `entry` names what was entered
    // that makes it so, or is empty when that is the figure itself.
    static QString tooLargeText(const QString& entry, const QString& figure, const Value& value,
                                const ColumnType& type);
    // The same without what it means for the Save: the one sentence naming `entry`,
    // `figure` and `value`.
    static QString tooLargeFigureText(const QString& entry, const QString& figure,
                                      const Value& value, const ColumnType& type);
    // Reads the last retrieve's rows again after such a refusal, keeping the operator's
    // work: a changed value is put back where the database still holds the value read
    // before it, new rows are added again and deleted rows deleted again. The columns
    // where another connection's value now stands instead of the operator's are named in
    // `replaced` (a row gone meanwhile names all its changed columns). The row count, or
    // -1 (dberror raised).
    long rereadkeepingedits(QStringList* replaced = nullptr);

    // --- sort, filter, find -------------------------------------------------------------
    int setsort(const QString& spec);
    int sort();
    int setfilter(const QString& expression); // -1 for a bad expression
    int filter();
    long find(const QString& expression, long start, long end) const;

    // --- editing protocol ----------------------------------------------------------
    int settext(const QString& text);
    QString gettext() const;
    int accepttext();
    int setvalidate(int column, const QString& rule);
    int setvalidate(const QString& column, const QString& rule);

    // --- properties ----------------------------------------------------------------
    QString modify(const QString& text);
    QString describe(const QString& text) const;
    // A column as the window names it: by its tag where its field shares a label or has
    // none of its own, else by the label or heading the layout shows for it.
    QString entryName(const QString& column) const;

    // The child store of a drop-down DataWindow column, nullptr when it has none.
    DataStore* getchild(const QString& column);

    // --- save as -------------------------------------------------------------------
    int saveas(const QString& file, SaveAsType type, bool headings);

    // --- events (see the top of this file) ---------------------------------------------
    std::function<void(long currentrow)> rowfocuschanged;
    std::function<int(long currentrow, long newrow)> rowfocuschanging; // 1 prevents
    std::function<int(long row, const QString& column, const QString& data)> itemchanged;
    std::function<int(long row, const QString& column, const QString& data)> itemerror;
    std::function<void(long row, const QString& column)> itemfocuschanged;
    std::function<int()> retrievestart; // 1 cancels, 2 appends to the rows held
    std::function<void(long rowcount)> retrieveend;
    std::function<int(long sqldbcode, const QString& sqlerrtext, const QString& sqlsyntax,
                      Buffer buffer, long row)>
        dberror;
    std::function<int()> updatestart; // 1 cancels the update
    std::function<void(long inserted, long updated, long deleted)> updateend;

    // --- ExpressionHost --------------------------------------------------------------
    bool value(const QString& name, long row, Value* out) const override;
    long rowCount() const override { return rowcount(); }
    long currentRow() const override { return current_; }
    std::pair<long, long> groupRange(int level, long row) const override;
    QString editText() const override { return gettext(); }
    int cellPlace(const QString& name) const override;
    const Value* cell(long row, int place) const override;

    struct Row {
        Row() = default;
        explicit Row(std::pmr::memory_resource* storage) : values(storage) {}
        Row(Row&&) = default;
        Row& operator=(Row&&) = default;
        Row(const Row& o) : values(o.values), isNew(o.isNew), selected(o.selected) {
            if (o.changes)
                changes = std::make_unique<Changes>(*o.changes);
        }
        Row& operator=(const Row& o) {
            if (this != &o)
                *this = Row(o);
            return *this;
        }

        std::pmr::vector<Value> values;
        // The values as retrieved and which of them changed, kept only once a value
        // changes: a list of thousands of rows that are only read holds one copy.
        struct Changes {
            std::vector<Value> originals; // empty until a value is set
            std::vector<bool> modified;   // empty until one is marked
        };
        std::unique_ptr<Changes> changes;
        // The store's name for the row, for its column keys; 0 for none (a copy).
        std::uint32_t id = 0;
        bool isNew = false;
        bool selected = false;

        const Value& original(size_t i) const {
            return changes && !changes->originals.empty() ? changes->originals[i] : values[i];
        }
        bool isModified(size_t i) const {
            return changes && i < changes->modified.size() && changes->modified[i];
        }
        bool anyModified() const {
            return changes && std::find(changes->modified.begin(), changes->modified.end(), true) !=
                                  changes->modified.end();
        }
        void setModified(size_t i, bool on) {
            if (!changes && !on)
                return;
            Changes& c = edits();
            if (c.modified.empty() && on)
                c.modified.assign(values.size(), false);
            if (i < c.modified.size())
                c.modified[i] = on;
        }
        void setAllModified(bool on) {
            if (on)
                edits().modified.assign(values.size(), true);
            else if (changes)
                changes->modified.clear();
        }
        void keepOriginals() {
            Changes& c = edits();
            if (c.originals.empty())
                c.originals.assign(values.begin(), values.end());
        }
        // The original of a value that counts as unchanged again.
        void resetOriginal(size_t i) {
            if (changes && !changes->originals.empty())
                changes->originals[i] = values[i];
        }
        void clearChanges() { changes.reset(); }

    private:
        Changes& edits() {
            if (!changes)
                changes = std::make_unique<Changes>();
            return *changes;
        }
    };

private:
    friend class DataStoreExporter;

    // Called as a call that may change what is shown begins; a view schedules a redraw.
    virtual void changed() {}
    int col(const QString& name) const { return def_.columnNumber(name); }
    bool validColumn(int column) const { return column >= 1 && column <= int(def_.columns.size()); }
    std::vector<Row>& buffer(Buffer b);
    const std::vector<Row>& buffer(Buffer b) const;
    const Row* rowAt(long row, Buffer b = Buffer::Primary) const;
    Row* rowAt(long row, Buffer b = Buffer::Primary);
    Row newRow();
    // Every row gone, with all that is kept about them; their memory is kept for the
    // rows read next.
    void clearRows();
    void changeRow(long newRow, bool force);
    void resetEdit();
    bool raiseDbError(Buffer buffer, long row, const QString& sql);
    // The store's own refusal of a Save (`text`): raised as a database error is, and
    // unless the window keeps it to itself, shown under the Save's title.
    bool refuseUpdate(Buffer buffer, long row, const QString& sql, const QString& text);
    bool parseText(int column, const QString& text, Value* out) const;
    void sortRows(std::vector<Row>& rows) const;
    bool writeRow(const Row& r, Buffer buffer, long row, bool remove, int* kind);
    // False, with the refusal raised, when a number to be written does not fit the database.
    bool numbersFit();
    // update() and updatedeleted(): with removalsOnly the changed and new rows stay.
    int write(bool accept, bool resetflags, bool removalsOnly);
    bool rowPasses(const std::vector<Row>& rows, long index, const Expression& e) const;
    // Which of `rows` the expression lets through; all of them without one. `byId` answers
    // for the rows by id where it can.
    std::vector<char> passing(const std::vector<Row>& rows, const BoundExpression* e,
                              const std::vector<char>& byId) const;
    // By row id, which rows a plain comparison of keyed cells lets through; empty when
    // the expression cannot be answered so.
    std::vector<char> passingById(const BoundExpression& e) const;
    void prepareChildren();
    void retrieveChildren();

    DataObjectDef def_;
    Transaction* trans_ = nullptr;
    // Before the buffers: their rows' values live in it, and their texts in these.
    std::unique_ptr<RowStorage> storage_ = std::make_unique<RowStorage>();
    std::unique_ptr<TextBlocks> texts_ = std::make_unique<TextBlocks>();
    std::vector<Value> lastArgs_;
    bool changedMeanwhile_ = false;
    bool removalRefused_ = false;
    bool toldRefusal_ = false;
    std::vector<Row> primary_, filter_, deleted_;
    // Ids for the rows; 0 once they run out.
    std::uint32_t nextId_ = 1;
    // At least as many as the shown rows selected (hidden and deleted rows never are).
    long selected_ = 0;
    // False while no shown or hidden row can carry a change or be new: saving and
    // resetting need not read them all.
    bool marked_ = false;
    mutable ColumnKeys keys_;
    long current_ = 0;
    int column_ = 0;
    quint64 cursorSets_ = 0;
    QString sortSpec_;
    QString filterSpec_;
    Expression filterExpr_;
    std::vector<Expression> computeExprs_;
    // Expressions ask for names in lower case once per row: column n as n, computed
    // field i as -(i + 1).
    QHash<QString, int> exprNames_;
    QHash<int, Expression> rules_; // column -> validation rule
    QString editText_;
    bool editDirty_ = false;
    int acceptDepth_ = 0;
    // Set while an expression runs over a row vector other than the primary buffer.
    mutable const std::vector<Row>* evalRows_ = nullptr;
    mutable int evalDepth_ = 0;
    std::map<QString, std::unique_ptr<DataStore>> children_;
    int childDepth_ = 0;
};

} // namespace rt
