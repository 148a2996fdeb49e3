// DataStore: Modify and Describe of the data object's properties.
#include "runtime/dw/datastore.h"

#include <QRegularExpression>

namespace rt {

namespace {

// Properties an object may be given although its definition does not hold them yet.
const QStringList& objectKeys() {
    // Keys are held in lower case because modify() and describe() lower the requested key before
    // looking it up. The list serves both: modify() lets these keys be added to an object that
    // lacks them, and describe() answers "?" instead of "!" for one that is not set.
    static const QStringList keys = {QStringLiteral("x"),
                                     QStringLiteral("y"),
                                     QStringLiteral("width"),
                                     QStringLiteral("height"),
                                     QStringLiteral("text"),
                                     QStringLiteral("visible"),
                                     QStringLiteral("border"),
                                     QStringLiteral("color"),
                                     QStringLiteral("background.color"),
                                     QStringLiteral("alignment"),
                                     QStringLiteral("format"),
                                     QStringLiteral("font.weight"),
                                     QStringLiteral("font.height"),
                                     QStringLiteral("font.face"),
                                     QStringLiteral("font.italic"),
                                     QStringLiteral("font.underline"),
                                     QStringLiteral("pointer"),
                                     QStringLiteral("tag"),
                                     QStringLiteral("edit.format"),
                                     QStringLiteral("criteria.required")};
    return keys;
}

// Expects a key already in lower case. Values of these keys pass through numberOf() in modify()
// and are kept as whole numbers; the ".height" suffix takes in "font.height" as well as any other
// dotted height.
bool numericKey(const QString& key) {
    return key == u"x" || key == u"y" || key == u"width" || key == u"height" || key == u"border" ||
           key == u"zoom" || key.endsWith(u".height") || key == u"dddw.percentwidth" ||
           key == u"tabsequence";
}

// A whole number from a property value: digits, or an expression such as
// "183*Integer(gd_resize_factor)"; names the store does not know leave the leading
// number ("183").
bool numberOf(const QString& text, const ExpressionHost& host, int* out) {
    // Plain digits are settled here without parsing an expression. toInt() rejects trailing text,
    // so "183*2" goes on to the steps below.
    bool ok = false;
    int n = text.trimmed().toInt(&ok);
    if (ok) {
        *out = n;
        return true;
    }
    // The expression is evaluated against the host's current row, so a value that reads a column
    // depends on which row is current at the time of the call.
    Expression e = Expression::parse(text);
    if (e.isValid()) {
        QString err;
        Value v = e.evaluate(host, host.currentRow(), &err);
        // Both conditions are needed: an evaluation error or a result that is not a number falls
        // through to the leading digits. "183*2" ends here with 366.
        if (err.isEmpty() && v.isNumber()) {
            *out = int(v.toDecimal().round(0).toLongLong());
            return true;
        }
    }
    // Last resort: the digits at the front, with an optional minus. Text such as "abc" has none,
    // so the function returns false and leaves *out untouched.
    static const QRegularExpression lead(QStringLiteral("^\\s*(-?\\d+)"));
    auto m = lead.match(text);
    if (m.hasMatch()) {
        *out = m.captured(1).toInt();
        return true;
    }
    return false;
}

// Strips one pair of matching quotes and resolves the tilde escapes inside it. Text without such a
// pair comes back unchanged, tildes included, so escapes count only within quotes.
QString unquote(const QString& v, bool* quoted) {
    *quoted = false;
    // The size check keeps a lone quote character from being taken as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == u'\'' || v.front() == u'"') && v.back() == v.front()) {
        *quoted = true;
        QString inner = v.mid(1, v.size() - 2);
        QString out;
        for (qsizetype i = 0; i < inner.size(); ++i) {
            // ~t, ~n and ~r become tab, line feed and carriage return; any other escaped character
            // stands for itself, so ~~ gives one tilde. A tilde at the very end has nothing to
            // escape and is kept.
            if (inner[i] == u'~' && i + 1 < inner.size()) {
                QChar n = inner[++i];
                out += n == u't'   ? QChar(u'\t')
                       : n == u'n' ? QChar(u'\n')
                       : n == u'r' ? QChar(u'\r')
                                   : n;
            } else {
                out += inner[i];
            }
        }
        return out;
    }
    return v;
}

// The end of the token that starts at `i`: the first blank outside quotes and
// parentheses. *open is set when a quote is not closed.
qsizetype tokenEnd(const QString& text, qsizetype i, bool* open) {
    // Parentheses are counted only outside quotes. That keeps evaluate('a b', 1) in one token
    // although it holds two blanks.
    int depth = 0;
    QChar quote;
    for (; i < text.size(); ++i) {
        QChar c = text[i];
        if (!quote.isNull()) {
            // Steps over the escaped character, so that ~' inside a quoted text does not close it.
            if (c == u'~')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // Surplus closing parentheses take the depth below zero, which is why the blank test
            // accepts depth <= 0 and not just 0.
            --depth;
        } else if (c.isSpace() && depth <= 0) {
            break;
        }
    }
    *open = !quote.isNull();
    // A tilde as the last character of an unclosed quote pushes i one past the end; the clamp
    // keeps the result a valid position for the callers' mid().
    return std::min(i, text.size());
}

// Splits "a.b = value c.d='x y'" into (lhs, value) pairs; false on a syntax error, with
// the 1-based column in *errorColumn.
bool splitAssignments(const QString& text, std::vector<std::pair<QString, QString>>* out,
                      int* errorColumn) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        // Running out of text between pairs is the normal end, so empty or blank text succeeds
        // with no pairs.
        if (i >= n)
            return true;
        qsizetype start = i;
        while (i < n && !text[i].isSpace() && text[i] != u'=')
            ++i;
        QString lhs = text.mid(start, i - start);
        while (i < n && text[i].isSpace())
            ++i;
        // Here i stands on the character found in place of "=". For "a.b c" that is index 4,
        // reported as column 5.
        if (lhs.isEmpty() || i >= n || text[i] != u'=') {
            *errorColumn = int(i) + 1;
            return false;
        }
        ++i;
        while (i < n && text[i].isSpace())
            ++i;
        bool open = false;
        // The value keeps its quotes for unquote() to remove later. An unquoted value ends at the
        // first blank outside parentheses: in "a.b=1 + 2" the value is "1", and "+" is then read
        // as the next left side, which fails.
        qsizetype vend = tokenEnd(text, i, &open);
        // For an unclosed quote the column reported is where the value starts, not the end of the
        // text.
        if (open) {
            *errorColumn = int(i) + 1;
            return false;
        }
        out->emplace_back(lhs, text.mid(i, vend - i));
        i = vend;
    }
}

// Splits with the same quoting rules as the assignments, but an unclosed quote is no error here:
// the rest of the text becomes the last word.
QStringList splitWords(const QString& text) {
    QStringList words;
    qsizetype i = 0;
    while (true) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i >= text.size())
            return words;
        bool open = false;
        qsizetype end = tokenEnd(text, i, &open);
        words << text.mid(i, end - i);
        i = end;
    }
}

} // namespace

// Returns an empty string on success and a message otherwise. Assignments take effect from left to
// right, and the first bad one ends the call with those before it already applied.
QString DataStore::modify(const QString& text) {
    changed();
    std::vector<std::pair<QString, QString>> items;
    int errorColumn = 0;
    // The whole text is split before anything is assigned, so a syntax error leaves every property
    // as it was.
    if (!splitAssignments(text, &items, &errorColumn))
        return QStringLiteral("Line 1  Column %1: incorrect syntax.").arg(errorColumn);
    for (const auto& [lhs, rawValue] : items) {
        bool quoted = false;
        QString value = unquote(rawValue, &quoted);
        int dot = lhs.indexOf(u'.');
        // Rejects a left side with no dot or with nothing before it. Only the first dot separates
        // object from key: "name.font.height" addresses "font.height" of "name".
        if (dot <= 0)
            return QStringLiteral("Unknown property: %1").arg(lhs);
        QString objectName = lhs.left(dot);
        QString key = lhs.mid(dot + 1).toLower();

        if (objectName.compare(u"DataWindow", Qt::CaseInsensitive) == 0) {
            // This only stores the filter; rows move between buffers when filter() is called. A
            // rejected expression leaves the former filter in force.
            if (key == u"table.filter") {
                if (setfilter(value) != 1)
                    return QStringLiteral("Bad filter: %1").arg(value);
                continue;
            }
            // The specification is stored unchecked and takes effect at the next sort() or
            // filter(); sortRows() skips names it does not know.
            if (key == u"table.sort") {
                setsort(value);
                continue;
            }
            if (!numericKey(key) && !def_.props.contains(key) && key != u"color" &&
                key != u"print.documentname")
                return QStringLiteral("Unknown property: %1").arg(lhs);
            if (numericKey(key)) {
                int n = 0;
                if (!numberOf(value, *this, &n))
                    return QStringLiteral("Bad value for %1: %2").arg(lhs, value);
                // The evaluated number replaces the text, so later reads get "366" and not
                // "183*2".
                value = QString::number(n);
            }
            def_.props.insert(key, value);
            continue;
        }

        DwObject* o = def_.findObject(objectName);
        if (!o)
            return QStringLiteral("Unknown object: %1").arg(objectName);
        // Null for an object that is no column. The column-only keys below then fall through to
        // the general branch, which accepts them only if the object already has such a property.
        ColumnDef* c = def_.findColumn(objectName);
        int number = 0;
        // Converted ahead of the branches so that a bad number is refused before anything is
        // stored.
        if (numericKey(key) && !numberOf(value, *this, &number))
            return QStringLiteral("Bad value for %1: %2").arg(lhs, value);
        if (c && key == u"protect") {
            // May hold a default and an expression separated by a tab, which isProtected() takes
            // apart. Written as '0~tqty > 5', the ~t has become that tab in unquote().
            c->protectExpr = value;
        } else if (c && key == u"validation") {
            if (setvalidate(c->name, value) != 1)
                return QStringLiteral("Bad validation rule: %1").arg(value);
        } else if (c && key == u"validationmsg") {
            c->validationMessage = value;
        } else if (c && key == u"tabsequence") {
            c->tabOrder = number;
        } else if (c && key == u"dddw.percentwidth") {
            c->edit.percentWidth = number;
        } else if (c && key == u"dddw.allowedit") {
            c->edit.allowOutside = value.trimmed().toLower() == u"yes";
        } else if (c && key == u"edit.limit") {
            c->edit.limit = value.toInt();
        } else if (key == u"visible") {
            // Scripts write "visible = FALSE" as well as "visible = 0".
            const QString flag = value.trimmed().toLower();
            // The words are normalised so that describe() gives back 0 or 1; anything else, such
            // as an expression, is kept as written.
            o->props.insert(key, flag == u"false" || flag == u"no"   ? QStringLiteral("0")
                                 : flag == u"true" || flag == u"yes" ? QStringLiteral("1")
                                                                     : value);
        } else if (objectKeys().contains(key) || o->props.contains(key)) {
            o->props.insert(key, numericKey(key) ? QString::number(number) : value);
        } else {
            return QStringLiteral("Unknown property: %1").arg(lhs);
        }
    }
    return {};
}

// Gives one answer for each word, in order and joined by line feeds. "!" means the word was not
// understood, "?" that the property is known but has no value.
QString DataStore::describe(const QString& text) const {
    QStringList answers;
    for (const QString& word : splitWords(text)) {
        QString answer = QStringLiteral("!");
        QString lower = word.toLower();
        // The back reference makes the closing quote match the opening one, so the other kind may
        // appear freely inside the expression. The row number must be plain digits.
        static const QRegularExpression evaluate(
            QStringLiteral("^evaluate\\(\\s*(['\"])(.*)\\1\\s*,\\s*(\\d+)\\s*\\)$"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        auto m = evaluate.match(word);
        int dot = word.indexOf(u'.');
        // Tested before the dot, since an expression can itself contain one, as in evaluate('qty *
        // 1.5', 3).
        if (m.hasMatch()) {
            bool quoted = false;
            // The quotes are put back around the captured text because unquote() resolves tilde
            // escapes only inside a quoted pair.
            Expression e =
                Expression::parse(unquote(m.captured(1) + m.captured(2) + m.captured(1), &quoted));
            answer = e.isValid() ? e.evaluate(*this, m.captured(3).toLong()).toString()
                                 : QStringLiteral("!");
        } else if (dot > 0 && word.left(dot).compare(u"DataWindow", Qt::CaseInsensitive) == 0) {
            QString key = lower.mid(dot + 1);
            if (key == u"dataobject" || key == u"name")
                answer = def_.name;
            else if (key == u"table.select")
                answer = def_.sql;
            else if (key == u"table.sort")
                answer = sortSpec_.isEmpty() ? QStringLiteral("?") : sortSpec_;
            else if (key == u"table.filter")
                answer = filterSpec_.isEmpty() ? QStringLiteral("?") : filterSpec_;
            else if (key == u"table.updatetable")
                answer = def_.updateTable.isEmpty() ? QStringLiteral("?") : def_.updateTable;
            else if (key == u"column.count")
                answer = QString::number(def_.columns.size());
            else if (key == u"zoom")
                answer = def_.props.value(key, QStringLiteral("100"));
            else if (def_.props.contains(key))
                answer = def_.props.value(key);
            else if (numericKey(key))
                answer = QStringLiteral("0");
        } else if (dot > 0) {
            // One name may be found in all three lookups. The layout object supplies the general
            // properties, while the other two decide its type and add their own.
            const DwObject* o = def_.findObject(word.left(dot));
            const ColumnDef* c = def_.findColumn(word.left(dot));
            const ComputeDef* comp = def_.findCompute(word.left(dot));
            QString key = lower.mid(dot + 1);
            if (o) {
                // Properties set on the object win over the answers derived below, so an explicit
                // "visible" hides the default of 1.
                if (o->props.contains(key))
                    answer = o->props.value(key);
                else if (key == u"name")
                    answer = o->name;
                else if (key == u"type")
                    answer = c      ? QStringLiteral("column")
                             : comp ? QStringLiteral("compute")
                                    : QStringLiteral("text");
                else if (key == u"visible")
                    answer = QStringLiteral("1");
                else if (comp && key == u"expression")
                    answer = comp->expression;
                else if (objectKeys().contains(key))
                    answer = QStringLiteral("?");
            }
            // Not an else: a column is described even without a layout object, and for the keys
            // listed here its answer replaces the one found above. Other keys leave that answer
            // alone.
            if (c) {
                const int id = def_.columnNumber(c->name);
                if (key == u"id")
                    answer = QString::number(id);
                else if (key == u"coltype")
                    answer = c->type.name();
                else if (key == u"dbname")
                    answer = def_.updateTable.isEmpty() ? c->dbName
                                                        : def_.updateTable + u'.' + c->dbName;
                else if (key == u"key")
                    answer = c->isKey ? QStringLiteral("yes") : QStringLiteral("no");
                else if (key == u"update")
                    answer = c->isUpdatable ? QStringLiteral("yes") : QStringLiteral("no");
                else if (key == u"protect")
                    answer = c->protectExpr.isEmpty() ? QStringLiteral("0") : c->protectExpr;
                else if (key == u"tabsequence")
                    answer = QString::number(c->tabOrder);
                else if (key == u"validation")
                    answer = c->validation.isEmpty() ? QStringLiteral("?") : c->validation;
                else if (key == u"validationmsg")
                    answer =
                        c->validationMessage.isEmpty() ? QStringLiteral("?") : c->validationMessage;
                else if (key == u"edit.limit")
                    answer = QString::number(c->edit.limit);
                else if (key == u"dddw.name")
                    answer =
                        c->edit.dddwObject.isEmpty() ? QStringLiteral("?") : c->edit.dddwObject;
                else if (key == u"dddw.displaycolumn")
                    answer = c->edit.displayColumn.isEmpty() ? QStringLiteral("?")
                                                             : c->edit.displayColumn;
                else if (key == u"dddw.datacolumn")
                    answer =
                        c->edit.dataColumn.isEmpty() ? QStringLiteral("?") : c->edit.dataColumn;
                else if (key == u"dddw.percentwidth")
                    answer = QString::number(c->edit.percentWidth);
                else if (key == u"dddw.allowedit")
                    answer = c->edit.allowOutside ? QStringLiteral("yes") : QStringLiteral("no");
                else if (key == u"values") {
                    // Each entry is display text, tab, data value and a closing slash: Yes/1 and
                    // No/0 give "Yes<tab>1/No<tab>0/". An empty table gives an empty string.
                    QString v;
                    for (const auto& [display, data] : c->edit.codeTable)
                        v += display + u'\t' + data + u'/';
                    answer = v;
                }
            }
        }
        answers << answer;
    }
    return answers.join(u'\n');
}

QString DataStore::entryName(const QString& column) const {
    // A field that shares its label with others, or has none of its own, is named by its
    // tag; any other by the label or heading the layout shows for it.
    const QString tag = describe(column + QStringLiteral(".tag"));
    // "?" means no tag was set and "!" that the name or property is unknown; both, like an empty
    // tag, lead on to the labels.
    if (tag != QLatin1String("?") && tag != QLatin1String("!") && !tag.isEmpty())
        return tag;
    // Labels are named after the column, or after the table column it shows.
    QStringList labels{column};
    if (const ColumnDef* c = definition().findColumn(column); c && !c->dbName.isEmpty())
        labels << c->dbName;
    // The column's own name is tried before its database name, so "qty" looks for "qty_t" first. A
    // heading spread over several lines is joined into one, and colons are dropped: "Order  no:"
    // becomes "Order no".
    for (const QString& label : labels) {
        const QString heading = describe(label + QStringLiteral("_t.text"));
        if (heading != QLatin1String("!") && !heading.isEmpty())
            return heading.simplified().remove(QLatin1Char(':'));
    }
    // With no tag or heading the name itself serves, "unit_price" shown as "unit price".
    return QString(column).replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace rt
