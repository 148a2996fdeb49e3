#pragma once

#include "runtime/value.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace rt {

// A result column's type as the data object declares it.
struct ColumnType {
    enum Kind { Text, Long, Decimal, Date, Time, DateTime };
    Kind kind = Text;
    int size = 0; // characters of a text, places of a decimal

    static ColumnType text(int length) { return {Text, length}; }
    static ColumnType number() { return {Long, 0}; }
    static ColumnType decimal(int scale) { return {Decimal, scale}; }
    static ColumnType date() { return {Date, 0}; }
    static ColumnType time() { return {Time, 0}; }
    static ColumnType datetime() { return {DateTime, 0}; }

    bool isNumber() const { return kind == Long || kind == Decimal; }
    // "char(35)", "long", "decimal(2)", "date", "time", "datetime".
    QString name() const;
    // `v` converted to this type (decimals rounded to their scale); null when it does
    // not convert. *ok (when given) is false for a non-null value that does not convert.
    Value coerce(const Value& v, bool* ok = nullptr) const;

    // The database keeps numbers of at most this many digits, places included.
    static constexpr int kStoredDigits = 15;
    // The digits a number of this column may have before its point.
    int wholeDigits() const { return kStoredDigits - (kind == Decimal ? size : 0); }
    // Whether `v` has no more digits before its point than the database keeps at this
    // column's places; true for anything but a number.
    bool fitsStored(const Value& v) const;
};

enum class Band { Header, Detail, Summary, Footer, GroupHeader, GroupTrailer, Background };

enum class Presentation { Grid, Tabular, Freeform, Graph, Composite };

enum class Alignment { Left = 0, Right = 1, Center = 2 };

// What every drawn object of a data object has: a name, a band and a property table
// (x, y, width, height, text, visible, border, alignment, format, color,
// background.color, font.weight, font.height ...), keys in lower case. Colours and other
// conditional properties may hold "default\texpression" as the original stored them.
// The engine does not draw; the on-screen control and the report renderer read these.
struct DwObject {
    QString name;
    Band band = Band::Detail;
    int group = 0; // group level for group header/trailer bands
    QMap<QString, QString> props;

    QString prop(const QString& key, const QString& fallback = QString()) const {
        return props.value(key.toLower(), fallback);
    }
    int intProp(const QString& key, int fallback = 0) const;
    int x() const { return intProp(QStringLiteral("x")); }
    int y() const { return intProp(QStringLiteral("y")); }
    int width() const { return intProp(QStringLiteral("width")); }
    int height() const { return intProp(QStringLiteral("height")); }
    bool visible() const { return prop(QStringLiteral("visible"), QStringLiteral("1")) != u"0"; }
};

// Chainable setters shared by columns, computed fields, texts and nested reports.
template <class Self> struct DwObjectSetters : DwObject {
    Self& set(const QString& key, const QString& value) {
        props.insert(key.toLower(), value);
        return self();
    }
    Self& at(int x, int y, int width, int height = 64) {
        set(QStringLiteral("x"), QString::number(x));
        set(QStringLiteral("y"), QString::number(y));
        set(QStringLiteral("width"), QString::number(width));
        return set(QStringLiteral("height"), QString::number(height));
    }
    Self& in(Band b, int groupLevel = 0) {
        band = b;
        group = groupLevel;
        return self();
    }
    Self& format(const QString& f) { return set(QStringLiteral("format"), f); }
    Self& align(Alignment a) { return set(QStringLiteral("alignment"), QString::number(int(a))); }
    Self& border(int style) { return set(QStringLiteral("border"), QString::number(style)); }
    Self& color(const QString& c) { return set(QStringLiteral("color"), c); }
    Self& background(const QString& c) { return set(QStringLiteral("background.color"), c); }
    Self& bold(bool on = true) {
        return set(QStringLiteral("font.weight"),
                   on ? QStringLiteral("700") : QStringLiteral("400"));
    }
    Self& fontSize(int points) {
        return set(QStringLiteral("font.height"), QString::number(-points));
    }
    Self& hidden() { return set(QStringLiteral("visible"), QStringLiteral("0")); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// How a column is edited.
struct EditStyle {
    enum Kind { Edit, EditMask, DropDownList, DropDownDW, CheckBox, MultiLineEdit };
    Kind kind = Edit;
    QString mask;  // edit mask: "XX/XXXX", "##,###.00", "[date]", "hh:mm"
    int limit = 0; // characters, 0 = none
    // Code table of a drop-down list (and of an edit with one): display and data values.
    std::vector<std::pair<QString, QString>> codeTable;
    // Drop-down DataWindow: the data object listed, its display and data columns.
    QString dddwObject, displayColumn, dataColumn;
    bool allowOutside = false; // values not in the list may be typed
    // A secret: typed hidden, never shown; the cell shows a fixed mask when it holds a value.
    bool secret = false;
    int percentWidth = 100;
    // Check box: the values stored when checked and unchecked.
    QString onValue, offValue;
};

struct ColumnDef : DwObjectSetters<ColumnDef> {
    QString dbName; // name in the update table (defaults to the column's name)
    ColumnType type;
    Value initial;
    bool isKey = false;
    bool isUpdatable = false;
    int tabOrder = 0; // 0: cannot be entered
    EditStyle edit;
    QString validation;        // rule expression
    QString validationMessage; // shown when the rule fails
    QString protectExpr;       // "1", "0" or "default\texpression"

    ColumnDef& db(const QString& name) {
        dbName = name;
        return *this;
    }
    ColumnDef& key() {
        isKey = true;
        return *this;
    }
    ColumnDef& updatable(bool on = true) {
        isUpdatable = on;
        return *this;
    }
    ColumnDef& init(const Value& v) {
        initial = v;
        return *this;
    }
    ColumnDef& tab(int order) {
        tabOrder = order;
        return *this;
    }
    ColumnDef& limit(int chars) {
        edit.limit = chars;
        return *this;
    }
    ColumnDef& mask(const QString& m) {
        edit.kind = EditStyle::EditMask;
        edit.mask = m;
        return *this;
    }
    // An edit whose typing is hidden and whose value is never shown (a password).
    ColumnDef& secret(int chars) {
        edit.kind = EditStyle::Edit;
        edit.limit = chars;
        edit.secret = true;
        return *this;
    }
    ColumnDef& multiline(int chars) {
        edit.kind = EditStyle::MultiLineEdit;
        edit.limit = chars;
        return *this;
    }
    // "No\tNo/Yes\tYes/" as stored, or display/data pairs.
    ColumnDef& dropdownlist(const QString& storedCodeTable);
    ColumnDef& dropdownlist(std::vector<std::pair<QString, QString>> entries);
    ColumnDef& dddw(const QString& dataobject, const QString& displayColumn,
                    const QString& dataColumn, bool allowOutsideValues = false,
                    int percentWidth = 100);
    ColumnDef& checkbox(const QString& on, const QString& off);
    ColumnDef& validate(const QString& rule, const QString& message = QString()) {
        validation = rule;
        validationMessage = message;
        return *this;
    }
    ColumnDef& protect(const QString& expr = QStringLiteral("1")) {
        protectExpr = expr;
        return *this;
    }
};

struct ComputeDef : DwObjectSetters<ComputeDef> {
    QString expression;
};

struct TextDef : DwObjectSetters<TextDef> {};

// A nested report of a composite data object.
struct ReportDef : DwObjectSetters<ReportDef> {
    QString dataObject;
    QStringList arguments; // expressions giving its retrieval arguments
};

struct GroupDef {
    QStringList by; // columns whose change starts a new group
    int headerHeight = 0;
    int trailerHeight = 0;
    bool newPage = false;
};

struct ArgumentDef {
    QString name;
    ColumnType type;
};

// A data object: what a DataWindow retrieves, how its rows are shown and how they are
// written back. Declared once in C++ by the library that owns it (see RT_DATAOBJECT).
struct DataObjectDef {
    QString name;
    // SELECT with `?` placeholders in argument order, or `:name` for named arguments.
    QString sql;
    std::vector<ArgumentDef> arguments;
    std::vector<ColumnDef> columns; // in result-set order
    std::vector<ComputeDef> computes;
    std::vector<TextDef> texts;
    std::vector<ReportDef> reports;
    std::vector<GroupDef> groups; // level 1 first
    Presentation style = Presentation::Grid;
    QString sort;   // initial sort: "col A, col2 D"
    QString filter; // initial filter expression
    QString updateTable;
    QStringList updateColumns; // named by update(); empty: every column
    // The WHERE clause of an UPDATE names the key columns and the changed columns, as
    // they were read, so that a row another terminal changed meanwhile is not
    // overwritten unseen (the update then fails as a changed row); or the key columns
    // only.
    enum class UpdateWhere { Key, KeyAndModified };
    UpdateWhere updateWhere = UpdateWhere::KeyAndModified;
    // Band heights ("header.height", "detail.height", "summary.height", "footer.height"),
    // zoom, graph settings and other DataWindow-level properties, keys in lower case.
    QMap<QString, QString> props;

    DataObjectDef() = default;
    explicit DataObjectDef(QString n) : name(std::move(n)) {}

    DataObjectDef& select(const QString& s) {
        sql = s;
        return *this;
    }
    DataObjectDef& argument(const QString& argName, ColumnType t) {
        arguments.push_back({argName, t});
        return *this;
    }
    ColumnDef& column(const QString& colName, ColumnType t);
    ComputeDef& compute(const QString& computeName, const QString& expression);
    TextDef& text(const QString& textName, const QString& text);
    // The heading `<column>_t` in the header band, placed over its column (same x and
    // width) when the column has been placed.
    TextDef& heading(const QString& columnName, const QString& text);
    ReportDef& report(const QString& reportName, const QString& dataobject);
    DataObjectDef& group(QStringList by, int headerHeight = 0, int trailerHeight = 0) {
        groups.push_back({std::move(by), headerHeight, trailerHeight, false});
        return *this;
    }
    DataObjectDef& sortBy(const QString& s) {
        sort = s;
        return *this;
    }
    DataObjectDef& filterBy(const QString& f) {
        filter = f;
        return *this;
    }
    DataObjectDef& presentation(Presentation p) {
        style = p;
        return *this;
    }
    DataObjectDef& bandHeight(Band b, int height, int groupLevel = 0);
    DataObjectDef& setProp(const QString& key, const QString& value) {
        props.insert(key.toLower(), value);
        return *this;
    }
    // Update properties: the table and the columns written (all when none are named),
    // whether the columns are declared before or after. Key columns are marked with
    // ColumnDef::key().
    DataObjectDef& update(const QString& table, const QStringList& updatableColumns = {});
    DataObjectDef& whereKeyAndModified() {
        updateWhere = UpdateWhere::KeyAndModified;
        return *this;
    }
    DataObjectDef& whereKeyOnly() {
        updateWhere = UpdateWhere::Key;
        return *this;
    }

    // 1-based column number of a column name (case-insensitive), 0 when none.
    int columnNumber(const QString& colName) const;
    const ColumnDef* findColumn(const QString& colName) const;
    ColumnDef* findColumn(const QString& colName);
    const ComputeDef* findCompute(const QString& computeName) const;
    // Any drawn object (column, computed field, text, report) by name.
    DwObject* findObject(const QString& objectName);
    const DwObject* findObject(const QString& objectName) const;
};

} // namespace rt
