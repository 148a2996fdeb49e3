/*
 * Fills in and looks up the parts of a data object's definition, and converts values to a column's
 * declared type. The builder methods of the definition append a column, computed field, text or
 * report to its vector and return a reference to the new element, so that its setters can be
 * chained. Such a reference holds only until the next element of the same kind is added, since the
 * vector may then move its contents. Lookups scan those vectors by name, ignoring case, and the
 * update table and column list are shared by column() and update(), which may come in either
 * order.
 */
#include "runtime/dw/dataobject.h"

#include <limits>
#include <stdexcept>

namespace rt {

QString ColumnType::name() const {
    switch (kind) {
    case Text:
        return QStringLiteral("char(%1)").arg(size);
    case Long:
        return QStringLiteral("long");
    case Decimal:
        return QStringLiteral("decimal(%1)").arg(size);
    case Date:
        return QStringLiteral("date");
    case Time:
        return QStringLiteral("time");
    case DateTime:
        return QStringLiteral("datetime");
    }
    // Reached only when kind holds a number outside the enumerators.
    return {};
}

Value ColumnType::coerce(const Value& v, bool* ok) const {
    // Set before the null test, so a null converts to null and still counts as a success.
    if (ok)
        *ok = true;
    if (v.isNull())
        return {};
    auto fail = [ok]() {
        if (ok)
            *ok = false;
        return Value();
    };
    switch (kind) {
    case Text:
        // The declared size is not applied here: a text longer than the column comes back whole.
        return Value(v.toString());
    case Long: {
        if (v.type() == Value::Type::Long)
            return v;
        // Rounding to no places first makes the mantissa the whole number itself, which can then
        // be checked against the 64-bit range before it is narrowed.
        const rt::Decimal d = v.toDecimal().round(0);
        if (d.isNull() || d.mantissa() < std::numeric_limits<qint64>::min() ||
            d.mantissa() > std::numeric_limits<qint64>::max())
            return fail();
        return Value(qint64(d.toLongLong()));
    }
    case Decimal: {
        rt::Decimal d = v.toDecimal();
        if (d.isNull())
            return fail();
        try {
            return Value(d.withScale(size));
        } catch (const std::overflow_error&) {
            return fail(); // too many digits to hold at the column's places
        }
    }
    case Date: {
        QDate d = v.type() == Value::Type::DateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? Value(d) : fail();
    }
    case Time: {
        QTime t = v.type() == Value::Type::DateTime ? v.toDateTime().time() : v.toTime();
        // A text holding date and time may not parse as a time, so its part after the last space
        // is tried: "2024-01-05 13:45:00" gives "13:45:00".
        if (!t.isValid() && v.type() == Value::Type::String)
            t = Value(v.toString().section(u' ', -1)).toTime(); // "yyyy-MM-dd HH:mm:ss"
        return t.isValid() ? Value(t) : fail();
    }
    case DateTime: {
        // A plain date becomes midnight of that day.
        QDateTime t =
            v.type() == Value::Type::Date ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        return t.isValid() ? Value(t) : fail();
    }
    }
    return fail();
}

// Works on the mantissa, which is the number without its point. Dividing by ten once for each
// place and once for each allowed whole digit leaves zero exactly when the whole part is short
// enough. For decimal(2), 13 whole digits are allowed, so 12.5 (mantissa 125, scale 1) is divided
// 14 times and fits.
bool ColumnType::fitsStored(const Value& v) const {
    if (!isNumber() || !v.isNumber())
        return true;
    const rt::Decimal d = v.toDecimal();
    __int128 whole = d.mantissa() < 0 ? -d.mantissa() : d.mantissa();
    for (int i = 0; i < d.scale() + wholeDigits(); ++i)
        whole /= 10;
    return whole == 0;
}

namespace {
// Keys are stored in lower case; most callers ask in lower case already.
bool lowerCase(const QString& key) {
    for (QChar c : key)
        if (c.isUpper())
            return false;
    return true;
}
} // namespace

// The whole trimmed text must be a number: " 12 " gives 12, while "0\texpression" gives the
// fallback, as a missing key does.
int DwObject::intProp(const QString& key, int fallback) const {
    // Skips making a lowered copy of the key when it has no capitals.
    const auto it = props.constFind(lowerCase(key) ? key : key.toLower());
    if (it == props.cend())
        return fallback;
    bool ok = false;
    const int v = QStringView(*it).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

ColumnDef& ColumnDef::dropdownlist(const QString& storedCodeTable) {
    std::vector<std::pair<QString, QString>> entries;
    // Empty parts are skipped so that the closing slash adds no blank entry. "No\tN/Yes/" gives
    // the pairs No, N and Yes, Yes: an entry without a tab serves as both display and data value.
    for (const QString& entry : storedCodeTable.split(u'/', Qt::SkipEmptyParts)) {
        int tab = entry.indexOf(u'\t');
        if (tab < 0)
            entries.emplace_back(entry, entry);
        else
            entries.emplace_back(entry.left(tab), entry.mid(tab + 1));
    }
    return dropdownlist(std::move(entries));
}

ColumnDef& ColumnDef::dropdownlist(std::vector<std::pair<QString, QString>> entries) {
    edit.kind = EditStyle::DropDownList;
    edit.codeTable = std::move(entries);
    return *this;
}

ColumnDef& ColumnDef::dddw(const QString& dataobject, const QString& displayColumn,
                           const QString& dataColumn, bool allowOutsideValues, int percentWidth) {
    edit.kind = EditStyle::DropDownDW;
    edit.dddwObject = dataobject;
    edit.displayColumn = displayColumn;
    edit.dataColumn = dataColumn;
    edit.allowOutside = allowOutsideValues;
    edit.percentWidth = percentWidth;
    return *this;
}

ColumnDef& ColumnDef::checkbox(const QString& on, const QString& off) {
    edit.kind = EditStyle::CheckBox;
    edit.onValue = on;
    edit.offValue = off;
    return *this;
}

ColumnDef& DataObjectDef::column(const QString& colName, ColumnType t) {
    ColumnDef c;
    c.name = colName;
    c.dbName = colName;
    c.type = t;
    // A text column starts with its declared length as typing limit; limit() or another edit
    // setter called later replaces it.
    if (t.kind == ColumnType::Text && t.size > 0)
        c.edit.limit = t.size;
    // Covers an update() made earlier; columns added before update() are marked there instead.
    // Until a table is named, a new column is not updatable.
    c.isUpdatable =
        !updateTable.isEmpty() &&
        (updateColumns.isEmpty() || updateColumns.contains(colName, Qt::CaseInsensitive));
    columns.push_back(std::move(c));
    return columns.back();
}

ComputeDef& DataObjectDef::compute(const QString& computeName, const QString& expression) {
    ComputeDef c;
    c.name = computeName;
    c.expression = expression;
    computes.push_back(std::move(c));
    return computes.back();
}

TextDef& DataObjectDef::text(const QString& textName, const QString& textValue) {
    TextDef t;
    t.name = textName;
    t.band = Band::Header;
    t.props.insert(QStringLiteral("text"), textValue);
    texts.push_back(std::move(t));
    return texts.back();
}

// Position and width are copied once, at this call, so a column must be placed before its heading
// is made. One without x or width leaves that property unset on the heading.
TextDef& DataObjectDef::heading(const QString& columnName, const QString& textValue) {
    TextDef& t = text(columnName + QStringLiteral("_t"), textValue);
    if (const ColumnDef* c = findColumn(columnName)) {
        if (c->props.contains(QStringLiteral("x")))
            t.set(QStringLiteral("x"), c->prop(QStringLiteral("x")));
        if (c->props.contains(QStringLiteral("width")))
            t.set(QStringLiteral("width"), c->prop(QStringLiteral("width")));
    }
    return t;
}

ReportDef& DataObjectDef::report(const QString& reportName, const QString& dataobject) {
    ReportDef r;
    r.name = reportName;
    r.dataObject = dataobject;
    reports.push_back(std::move(r));
    return reports.back();
}

DataObjectDef& DataObjectDef::bandHeight(Band b, int height, int groupLevel) {
    QString key;
    switch (b) {
    case Band::Header:
        key = QStringLiteral("header.height");
        break;
    case Band::Detail:
        key = QStringLiteral("detail.height");
        break;
    case Band::Summary:
        key = QStringLiteral("summary.height");
        break;
    case Band::Footer:
        key = QStringLiteral("footer.height");
        break;
    case Band::GroupHeader:
        key = QStringLiteral("header.%1.height").arg(groupLevel);
        break;
    case Band::GroupTrailer:
        key = QStringLiteral("trailer.%1.height").arg(groupLevel);
        break;
    // A background has no height property, so the call changes nothing.
    case Band::Background:
        return *this;
    }
    props.insert(key, QString::number(height));
    return *this;
}

DataObjectDef& DataObjectDef::update(const QString& table, const QStringList& updatableColumns) {
    updateTable = table;
    updateColumns = updatableColumns;
    // Recomputes the flag of every column already declared, overriding an earlier updatable() on
    // it.
    for (ColumnDef& c : columns)
        c.isUpdatable =
            updatableColumns.isEmpty() || updatableColumns.contains(c.name, Qt::CaseInsensitive);
    return *this;
}

// With duplicate names the first column wins. The result counts from 1 so that 0 can mean none,
// and callers subtract 1 before indexing.
int DataObjectDef::columnNumber(const QString& colName) const {
    QString n = colName.trimmed();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

const ColumnDef* DataObjectDef::findColumn(const QString& colName) const {
    int n = columnNumber(colName);
    return n ? &columns[size_t(n - 1)] : nullptr;
}

ColumnDef* DataObjectDef::findColumn(const QString& colName) {
    int n = columnNumber(colName);
    return n ? &columns[size_t(n - 1)] : nullptr;
}

const ComputeDef* DataObjectDef::findCompute(const QString& computeName) const {
    for (const ComputeDef& c : computes)
        if (c.name.compare(computeName.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

DwObject* DataObjectDef::findObject(const QString& objectName) {
    // as_const picks the const overload; without it this method would call itself endlessly.
    // Casting const away is sound because this object is not const here.
    return const_cast<DwObject*>(std::as_const(*this).findObject(objectName));
}

const DwObject* DataObjectDef::findObject(const QString& objectName) const {
    QString n = objectName.trimmed();
    // Objects may be left unnamed, and an empty name would otherwise match the first of them.
    if (n.isEmpty())
        return nullptr;
    auto match = [&n](const DwObject& o) {
        return o.name.compare(n, Qt::CaseInsensitive) == 0;
    };
    // Names may repeat across kinds, so the order decides: columns hide computed fields, which
    // hide texts, which hide reports.
    for (const auto& o : columns)
        if (match(o))
            return &o;
    for (const auto& o : computes)
        if (match(o))
            return &o;
    for (const auto& o : texts)
        if (match(o))
            return &o;
    for (const auto& o : reports)
        if (match(o))
            return &o;
    return nullptr;
}

} // namespace rt
