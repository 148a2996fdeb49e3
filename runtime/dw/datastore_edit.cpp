// DataStore: the edit value of the current cell and its acceptance.
#include "runtime/dw/datastore.h"

#include "runtime/builtins.h"
#include "runtime/messagebox.h"
#include "runtime/textfold.h"

#include <array>
#include <exception>

namespace rt {

namespace {

// The store's rows with one item replaced by the value being validated, and the
// typed text as gettext().
class ValidationHost : public ExpressionHost {
public:
    ValidationHost(const DataStore& store, const QString& column, const Value& v,
                   const QString& text)
        : store_(store), column_(column), value_(v), text_(text) {}
    bool value(const QString& name, long row, Value* out) const override {
        if (row == store_.getrow() && name.compare(column_, Qt::CaseInsensitive) == 0) {
            *out = value_;
            return true;
        }
        return store_.value(name, row, out);
    }
    long rowCount() const override { return store_.rowCount(); }
    long currentRow() const override { return store_.currentRow(); }
    std::pair<long, long> groupRange(int level, long row) const override {
        return store_.groupRange(level, row);
    }
    QString editText() const override { return text_; }

private:
    const DataStore& store_;
    QString column_;
    Value value_;
    QString text_;
};

bool isMaskSlot(QChar m) {
    return m == u'#' || m == u'0' || m == u'X' || m == u'x' || m == u'a' || m == u'!' || m == u'^';
}

// A text typed through a string edit mask: literals of the mask are not stored. A literal
// typed where the mask has it is the mask's own and closes what comes before it, so
// "12/28" and "12/2028" through "XX/XXXX" are 1228 and 122028; the bare characters
// ("122028") are taken too.
bool applyStringMask(const QString& mask, const QString& text, QString* out) {
    QString result;
    qsizetype at = 0; // the mask's place for the next typed character
    for (QChar c : text) {
        while (at < mask.size() && !isMaskSlot(mask[at])) {
            if (c == mask[at])
                break;
            ++at; // a literal not typed: the character goes to the place after it
        }
        if (at >= mask.size())
            return false;
        const QChar m = mask[at++];
        if (!isMaskSlot(m))
            continue; // the literal itself, typed at its place
        if ((m == u'#' || m == u'0') && !c.isDigit() && c != u' ')
            return false;
        if (m == u'a' && !c.isLetterOrNumber() && c != u' ')
            return false;
        if (m == u'!')
            c = c.toUpper();
        if (m == u'^')
            c = c.toLower();
        result += c;
    }
    *out = result;
    return true;
}

int placesKept(const ColumnDef& c) {
    return c.type.kind == ColumnType::Long ? 0 : c.type.size;
}

// Whether every digit past `places` is a zero. Compared digit by digit: the value rounded
// and scaled back up could be too large to hold.
bool keepsPlaces(const Decimal& d, int places) {
    __int128 unit = 1;
    for (int i = places; i < d.scale(); ++i)
        unit *= 10;
    return d.mantissa() % unit == 0;
}

// What a number typed with more decimal places than its column keeps is refused for.
QString placesRefused(const ColumnDef& c, const QString& text) {
    if (c.type.kind != ColumnType::Long && c.type.kind != ColumnType::Decimal)
        return {};
    const int places = placesKept(c);
    const auto d = Decimal::parse(text.trimmed());
    // A larger number would be refused at Save, or on SQLite stored rounded as a
    // floating-point number.
    if (d && !c.type.fitsStored(Value(*d)))
        return QStringLiteral("\nThis item takes at most %1 digits before the decimal point.")
            .arg(c.type.wholeDigits());
    if (!d || keepsPlaces(*d, places))
        return {};
    return places == 0 ? QStringLiteral("\nThis item takes whole numbers only.")
                       : QStringLiteral("\nThis item takes at most %1 decimal places.").arg(places);
}

// The entry that `typed` names of `count`, whose texts (display and data value)
// `texts(i)` gives: one spelled as typed, else the same text without regard to case, so
// that the entry is stored as the list spells it; -1 when none does.
template <class Texts> int entryNamed(const QString& typed, int count, const Texts& texts) {
    for (const bool exact : {true, false})
        for (int i = 0; i < count; ++i)
            for (const QString& entry : texts(i))
                if (exact ? entry == typed : rt::sameText(typed, entry))
                    return i;
    return -1;
}

using ItemHandler = std::function<int(long row, const QString& column, const QString& data)>;

// A window's answer to a typed text. A handler that fails (a sum too large to hold) refuses
// the text with the failure's message, as a wrong entry is refused, and the program goes on.
int answer(const ItemHandler& handler, const QString& where, long row, const QString& column,
           const QString& text) {
    if (!handler)
        return 0;
    try {
        return handler(row, column, text);
    } catch (const std::exception& e) {
        MessageBox(QStringLiteral("Application Error"),
                   QStringLiteral("Error in %1:\n%2").arg(where, QString::fromUtf8(e.what())),
                   StopSign);
    }
    return 1;
}

} // namespace

void DataStore::resetEdit() {
    editText_.clear();
    editDirty_ = false;
}

int DataStore::settext(const QString& text) {
    changed();
    if (!rowAt(current_) || !validColumn(column_))
        return -1;
    editText_ = text;
    editDirty_ = true;
    return 1;
}

QString DataStore::gettext() const {
    if (editDirty_)
        return editText_;
    Value v = getitem(current_, column_);
    return v.isNull() ? QString() : v.toString();
}

bool DataStore::parseText(int column, const QString& typed, Value* out) const {
    const ColumnDef& c = def_.columns[size_t(column - 1)];
    QString text = typed;
    // A mask's literals are not stored: its column's length is checked after them.
    if (c.edit.kind != EditStyle::EditMask && c.edit.limit > 0 && text.size() > c.edit.limit)
        return false;

    // Lists: the display value typed or picked stands for its data value, in any case.
    if (!c.edit.codeTable.empty()) {
        const auto& table = c.edit.codeTable;
        const int at = entryNamed(text, int(table.size()), [&table](int i) {
            return std::array{table[size_t(i)].first, table[size_t(i)].second};
        });
        if (at >= 0)
            text = table[size_t(at)].second;
        else if (c.edit.kind == EditStyle::DropDownList && !c.edit.allowOutside && !text.isEmpty())
            return false;
    }
    if (c.edit.kind == EditStyle::DropDownDW && !text.isEmpty()) {
        auto it = children_.find(c.name.toLower());
        if (it != children_.end() && it->second->rowcount() > 0) {
            const DataStore& child = *it->second;
            const EditStyle& e = c.edit;
            const int at = entryNamed(text, int(child.rowcount()), [&child, &e](int i) {
                return std::array{child.getitemstring(i + 1, e.displayColumn),
                                  child.getitemstring(i + 1, e.dataColumn)};
            });
            if (at >= 0)
                text = child.getitemstring(at + 1, e.dataColumn);
            else if (!e.allowOutside)
                return false;
        }
    }
    if (c.edit.kind == EditStyle::CheckBox && text.isEmpty())
        text = c.edit.offValue;

    const QString trimmed = text.trimmed();
    switch (c.type.kind) {
    case ColumnType::Text: {
        QString stored = text;
        const QString& mask = c.edit.mask;
        if (c.edit.kind == EditStyle::EditMask && !mask.isEmpty() && !mask.startsWith(u'[') &&
            !applyStringMask(mask, text, &stored))
            return false;
        if (c.type.size > 0 && stored.size() > c.type.size)
            return false;
        *out = Value(stored);
        return true;
    }
    case ColumnType::Long:
    case ColumnType::Decimal: {
        if (trimmed.isEmpty()) {
            *out = Value();
            return true;
        }
        // More places than the column keeps is refused, never rounded away unseen, and
        // so is a number too large for it.
        auto d = Decimal::parse(trimmed);
        if (!d || !keepsPlaces(*d, placesKept(c)) || !c.type.fitsStored(Value(*d)))
            return false;
        bool fits = false;
        *out = c.type.coerce(Value(*d), &fits);
        return fits;
    }
    case ColumnType::Date:
        if (trimmed.isEmpty()) {
            *out = Value();
            return true;
        }
        if (!isdate(trimmed))
            return false;
        *out = Value(date(trimmed));
        return true;
    case ColumnType::Time:
        if (trimmed.isEmpty()) {
            *out = Value();
            return true;
        }
        if (!istime(trimmed))
            return false;
        *out = Value(time(trimmed));
        return true;
    case ColumnType::DateTime: {
        if (trimmed.isEmpty()) {
            *out = Value();
            return true;
        }
        QString d = trimmed.section(u' ', 0, 0), t = trimmed.section(u' ', 1);
        if (!isdate(d) || (!t.isEmpty() && !istime(t)))
            return false;
        *out = Value(datetime(date(d), t.isEmpty() ? QTime(0, 0) : time(t)));
        return true;
    }
    }
    return false;
}

int DataStore::accepttext() {
    if (acceptDepth_ > 0 || !editDirty_)
        return 1; // nothing pending, or called from inside itemchanged/itemerror
    const long row = current_;
    const int column = column_;
    if (!rowAt(row) || !validColumn(column)) {
        resetEdit();
        return 1;
    }
    const QString text = editText_;
    const QString name = def_.columns[size_t(column - 1)].name;

    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(acceptDepth_);

    Value v;
    bool typeOk = parseText(column, text, &v);
    bool ok = typeOk;
    if (ok && rules_.contains(column))
        ok = rules_.value(column).test(ValidationHost(*this, name, v, text), row);

    if (!ok) {
        int r = answer(itemerror, dataobject() + QStringLiteral(".itemerror"), row, name, text);
        if (r == 2 && typeOk) {
            if (rowAt(row)) // the handler may have emptied the store
                setitem(row, column, v);
            resetEdit();
            return 1;
        }
        if (r == 3) {
            resetEdit();
            return -1;
        }
        if (r != 1) {
            // The handler may have given the store another data object.
            QString msg = validColumn(column) ? def_.columns[size_t(column - 1)].validationMessage
                                              : QString();
            if (msg.isEmpty())
                msg = QStringLiteral("Item '%1' does not pass validation test.").arg(text) +
                      (validColumn(column) ? placesRefused(def_.columns[size_t(column - 1)], text)
                                           : QString());
            MessageBox(QStringLiteral("DataWindow Error"), msg, Exclamation, OK, 1);
        }
        return -1;
    }

    int r = answer(itemchanged, dataobject() + QStringLiteral(".itemchanged"), row, name, text);
    if (r == 1)
        return -1;
    if (r == 2) {
        resetEdit();
        return 1;
    }
    // The typed value wins over anything the handler put into the same item.
    if (rowAt(row))
        setitem(row, column, v);
    resetEdit();
    return 1;
}

int DataStore::setvalidate(int column, const QString& rule) {
    if (!validColumn(column))
        return -1;
    def_.columns[size_t(column - 1)].validation = rule;
    if (rule.trimmed().isEmpty()) {
        rules_.remove(column);
        return 1;
    }
    Expression e = Expression::parse(rule);
    if (!e.isValid())
        return -1;
    rules_.insert(column, e);
    return 1;
}

int DataStore::setvalidate(const QString& column, const QString& rule) {
    return setvalidate(col(column), rule);
}

} // namespace rt
