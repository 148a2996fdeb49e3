#include "globals/schema/duplicatenames.h"

#include "globals/schema/schemadefinition.h"
#include "runtime/textfold.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace schema {

namespace {

// A kind of name: the list it stands in, what the operator calls that list, and the
// columns of other tables that name it.
struct NameKind {
    const char* table;
    const char* column;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> namedBy;
};

const std::vector<NameKind>& nameKinds() {
    static const std::vector<NameKind> all = {
        {"rate_type_tb",
         "rate_type",
         "Rate Types",
         {{"room_rate_tb", "rate_type"}, {"reservations_tb", "rate_type"}}},
        {"occupancy_tb",
         "occupancy_type",
         "Occupancy Types",
         {{"room_rate_tb", "occupancy_type"}, {"reservations_tb", "occupancy"}}},
        {"season_tb",
         "season_name",
         "Season Names",
         {{"room_rate_tb", "season_name"}, {"reservations_tb", "season"}}},
        {"discount_tb", "discount_code", "Discount Codes", {{"reservations_tb", "discount_code"}}},
        {"service_tb", "service_type", "Service Types", {{"charges_tb", "service_type"}}},
        {"credit_card_tb",
         "credit_card_name",
         "Credit Cards",
         {{"payments_tb", "payment_method"}, {"checkout_tb", "credit_card_name"}}},
        {"company_tb", "company_name", "Company", {}},
        {"agents_tb", "name", "Agents", {{"reservations_tb", "agent_name"}}},
        {"user_tb", "user_name", "Users", {}},
        {"access_tb", "window_name", "Access Levels", {}},
        {"color_tb", "window_name", "Window Colours", {}},
    };
    return all;
}

// The kind a rate row's text key names.
const NameKind* kindNamedBy(const QString& table, const QString& column) {
    for (const NameKind& kind : nameKinds())
        for (const auto& [t, c] : kind.namedBy)
            if (table == QLatin1String(t) && column == QLatin1String(c))
                return &kind;
    return nullptr;
}

int columnLength(const char* table, const QString& column) {
    for (const Table& t : tables())
        if (qstrcmp(t.name, table) == 0)
            for (const Column& c : t.columns)
                if (column == QLatin1String(c.name))
                    return c.length;
    return 0;
}

// The tables whose text keys are looked at: the lists first, so that the rate rows
// that follow a list's renamed name are no longer stored twice.
std::vector<const Table*> keyedTables() {
    std::vector<const Table*> lists, rows;
    for (const Table& t : tables()) {
        if (keyColumns(t, true).isEmpty())
            continue;
        (keyColumns(t).size() == 1 ? lists : rows).push_back(&t);
    }
    lists.insert(lists.end(), rows.begin(), rows.end());
    return lists;
}

struct Row {
    qint64 rowid;
    std::vector<rt::Value> keys;
};

bool sameKey(const Row& a, const Row& b) {
    for (size_t i = 0; i < a.keys.size(); ++i) {
        const rt::Value &x = a.keys[i], &y = b.keys[i];
        if (x.isNumber() || y.isNumber() ? !(x == y) : !rt::sameText(x.toString(), y.toString()))
            return false;
    }
    return true;
}

// Whether two of the rate rows' keys may be one: only where a column holds two spellings
// of one name. Each column's few spellings, grouped by their classes under the fold.
bool mayHoldListedDuplicates(rt::Transaction& t, const Table& table, bool* may) {
    *may = false;
    for (const QString& k : keyColumns(table, true)) {
        long found = 0;
        if (t.selectInto(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM (SELECT DISTINCT %1 "
                                        "AS n FROM %2) s GROUP BY %3 HAVING count(*) > 1 LIMIT "
                                        "1) g")
                             .arg(t.dialect().exactText(k), QLatin1String(table.name),
                                  t.dialect().foldClass(QStringLiteral("n"))),
                         {}, {&found}) != 0)
            return false;
        if (found > 0) {
            *may = true;
            return true;
        }
    }
    return true;
}

// Whether some keys of `table` may be one without regard to case: the fold's classes
// narrow it to the few that may, through their index, without reading the rows.
bool mayHoldDuplicates(rt::Transaction& t, const Table& table, bool* may) {
    if (!keyLists(table).isEmpty())
        return mayHoldListedDuplicates(t, table, may);
    QStringList grouped;
    const QStringList text = keyColumns(table, true);
    for (const QString& k : keyColumns(table))
        grouped << (text.contains(k) ? t.dialect().foldClass(k) : k);
    long found = 0;
    const long rc =
        t.selectInto(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 GROUP BY "
                                    "%2 HAVING count(*) > 1 LIMIT 1) g")
                         .arg(QLatin1String(table.name), grouped.join(QStringLiteral(", "))),
                     {}, {&found});
    *may = found > 0;
    return rc == 0;
}

// The rows of `table` whose keys are one without regard to case, in groups, each in the
// order stored. One read in key order, which the connection's NOCASE gives by the fold.
bool duplicateGroups(rt::Transaction& t, const Table& table,
                     std::vector<std::vector<Row>>* groups) {
    bool may = false;
    if (!mayHoldDuplicates(t, table, &may))
        return false;
    if (!may)
        return true;
    const QStringList keys = keyColumns(table);
    std::vector<Row> rows;
    if (t.selectRows(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %1")
                         .arg(keys.join(QStringLiteral(", ")), QLatin1String(table.name)),
                     {}, [&rows](std::vector<rt::Value>& v) {
                         rows.push_back({v[0].toLong(), {v.begin() + 1, v.end()}});
                     }) != 0)
        return false;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i + 1;
        while (end < rows.size() && sameKey(rows[i], rows[end]))
            ++end;
        if (end - i > 1) {
            std::vector<Row> group(rows.begin() + qsizetype(i), rows.begin() + qsizetype(end));
            std::sort(group.begin(), group.end(),
                      [](const Row& a, const Row& b) { return a.rowid < b.rowid; });
            groups->push_back(std::move(group));
        }
        i = end;
    }
    return true;
}

class Renamer {
public:
    explicit Renamer(rt::Transaction& t) : t_(t) {}

    bool run(QStringList* renamed) {
        for (const Table* table : keyedTables()) {
            std::vector<std::vector<Row>> groups;
            if (!duplicateGroups(t_, *table, &groups))
                return false;
            for (const std::vector<Row>& group : groups)
                for (size_t i = 1; i < group.size(); ++i)
                    if (!renameRow(*table, group[0], group[i], renamed))
                        return false;
        }
        return true;
    }

private:
    // A list's own name, or the first of a rate row's names spelled otherwise than the
    // row kept; the rows that name a list's name by its spelling follow it.
    bool renameRow(const Table& table, const Row& kept, const Row& row, QStringList* renamed) {
        const QStringList keys = keyColumns(table);
        const QStringList text = keyColumns(table, true);
        int at = -1;
        for (int i = 0; i < int(keys.size()) && at < 0; ++i)
            if (text.contains(keys[i]) &&
                kept.keys[size_t(i)].toString() != row.keys[size_t(i)].toString())
                at = i;
        if (at < 0)
            at = int(keys.indexOf(text.first()));
        const QString column = keys[at];
        const QString spelling = row.keys[size_t(at)].toString();
        const NameKind* kind =
            keys.size() == 1 ? listKind(table) : kindNamedBy(QLatin1String(table.name), column);
        const int length = columnLength(table.name, column);
        QString name;
        const QString known =
            QLatin1String(table.name) + QLatin1Char('.') + column + QLatin1Char('\n') + spelling;
        if (keys.size() > 1 && given_.contains(known)) {
            name = given_.value(known);
        } else if (!freeName(kind, table, column, spelling, length, &name)) {
            return false;
        }
        // The rate row's new name stands in its list first, where the operator finds it
        // and where the rate row's check looks for it.
        if (keys.size() > 1 && kind && !given_.contains(known) &&
            t_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                           .arg(QLatin1String(kind->table), QLatin1String(kind->column)),
                       {name}) != 0)
            return false;
        if (t_.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                           .arg(QLatin1String(table.name), column),
                       {name, row.rowid}) != 0)
            return false;
        if (keys.size() == 1 && kind) {
            for (const auto& [other, named] : kind->namedBy)
                if (t_.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                   .arg(QLatin1String(other), QLatin1String(named),
                                        t_.dialect().exactText(QLatin1String(named))),
                               {name, spelling}) != 0)
                    return false;
        }
        if (given_.contains(known))
            return true;
        given_.insert(known, name);
        const QString caption = keys.size() == 1 ? QLatin1String(kind ? kind->caption : table.name)
                                                 : QStringLiteral("Room Rates");
        *renamed << QStringLiteral("%1: \"%2\" is now \"%3\"").arg(caption, spelling, name);
        return true;
    }

    static const NameKind* listKind(const Table& table) {
        for (const NameKind& kind : nameKinds())
            if (qstrcmp(kind.table, table.name) == 0)
                return &kind;
        return nullptr;
    }

    // `spelling` with a number that no name of its kind has, fitting the column.
    bool freeName(const NameKind* kind, const Table& table, const QString& column,
                  const QString& spelling, int length, QString* name) {
        std::vector<std::pair<QString, QString>> where;
        if (kind) {
            where.emplace_back(QLatin1String(kind->table), QLatin1String(kind->column));
            for (const auto& [other, named] : kind->namedBy)
                where.emplace_back(QLatin1String(other), QLatin1String(named));
        } else {
            where.emplace_back(QLatin1String(table.name), column);
        }
        for (int n = 2;; ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            QString base = spelling.trimmed();
            if (length > 0 && base.size() + suffix.size() > length)
                base = base.left(std::max<qsizetype>(0, length - suffix.size())).trimmed();
            const QString candidate = base + suffix;
            bool taken = false;
            for (const auto& [other, named] : where) {
                long count = 0;
                if (t_.selectInto(
                        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(other, named),
                        {candidate}, {&count}) != 0)
                    return false;
                taken = taken || count > 0;
            }
            if (!taken) {
                *name = candidate;
                return true;
            }
        }
    }

    rt::Transaction& t_;
    // The name each spelling of a rate row's column was given.
    QHash<QString, QString> given_;
};

} // namespace

bool holdsDuplicateNames(rt::Transaction& t, bool* holds) {
    *holds = false;
    if (t.dialect().foldClass(QStringLiteral("x")).isEmpty())
        return true;
    for (const Table* table : keyedTables()) {
        std::vector<std::vector<Row>> groups;
        if (!duplicateGroups(t, *table, &groups))
            return false;
        if (!groups.empty()) {
            *holds = true;
            return true;
        }
    }
    return true;
}

bool renameDuplicateNames(rt::Transaction& t, QStringList* renamed) {
    if (t.dialect().foldClass(QStringLiteral("x")).isEmpty())
        return true;
    return Renamer(t).run(renamed);
}

QStringList keyLists(const Table& table) {
    QStringList lists;
    for (const QString& k : keyColumns(table, true)) {
        const NameKind* kind = kindNamedBy(QLatin1String(table.name), k);
        if (!kind)
            return {};
        lists << QLatin1String(kind->table) + QLatin1Char('.') + QLatin1String(kind->column);
    }
    return lists;
}

QString tableCaption(const Table& table) {
    if (qstrcmp(table.name, "room_rate_tb") == 0)
        return QStringLiteral("Room Rates");
    for (const NameKind& kind : nameKinds())
        if (qstrcmp(kind.table, table.name) == 0)
            return QLatin1String(kind.caption);
    return QLatin1String(table.name);
}

} // namespace schema
