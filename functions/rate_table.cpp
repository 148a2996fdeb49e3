#include "functions/rate_table.h"

#include "functions/sql_error.h"
#include "globals/globals.h"

#include <array>

namespace {

const QString insertionTitle = QStringLiteral("WARNING! - SQL ERROR on Room Rate Table Insertion");

// Inserts, with a null rate, every combination of the four sources that the table does
// not hold yet. A source is a column of its parameter table or one bound value.
struct Source {
    QString column; // room_number, rate_type, occupancy_type, season_name
    QString table;  // its parameter table
    bool bound;     // one given value instead of the table's rows
};

using Sources = std::array<Source, 4>;

Sources allSources() {
    return {{{QStringLiteral("room_number"), QStringLiteral("rooms_tb"), false},
             {QStringLiteral("rate_type"), QStringLiteral("rate_type_tb"), false},
             {QStringLiteral("occupancy_type"), QStringLiteral("occupancy_tb"), false},
             {QStringLiteral("season_name"), QStringLiteral("season_tb"), false}}};
}

bool insertMissing(const Sources& sources, const std::vector<rt::Value>& boundValues) {
    QStringList selected, from, match;
    std::vector<rt::Value> args;
    size_t next = 0;
    for (const Source& s : sources) {
        const QString alias = QStringLiteral("s_") + s.column;
        if (s.bound) {
            // Typed as the column, so that it compares as the column does.
            selected << (s.column == QLatin1String("room_number")
                             ? QStringLiteral("CAST(? AS NUMERIC(15,0))")
                             : sqlca.dialect().textParameter()) +
                            QStringLiteral(" AS ") + s.column;
            args.push_back(boundValues[next++]);
        } else {
            selected << alias + QLatin1Char('.') + s.column;
            from << s.table + QLatin1Char(' ') + alias;
        }
    }
    // A rate row spells its names as their lists do, so that its key finds it as stored.
    for (const Source& s : sources)
        match << QStringLiteral("x.%1 = ").arg(s.column) +
                     (s.column == QLatin1String("room_number")
                          ? QStringLiteral("c.room_number")
                          : sqlca.dialect().textKeyColumn(QStringLiteral("c.") + s.column));
    // The bound values go in once for the select list; the outer query reuses them.
    const QString sql =
        QStringLiteral("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, "
                       "season_name, room_rate) SELECT c.room_number, c.rate_type, "
                       "c.occupancy_type, c.season_name, NULL FROM (SELECT %1 FROM %2) c "
                       "WHERE NOT EXISTS (SELECT 1 FROM room_rate_tb x WHERE %3)")
            .arg(selected.join(QStringLiteral(", ")), from.join(QStringLiteral(" CROSS JOIN ")),
                 match.join(QStringLiteral(" AND ")));
    sqlca.execute(sql, args);
    return sqlca.SQLCode == 0;
}

} // namespace

void f_populate_rate_table(qint64 ll_number) {
    Sources sources = allSources();
    std::vector<rt::Value> bound;
    if (ll_number == 0) {
        sqlca.execute(QStringLiteral("DELETE FROM room_rate_tb"));
    } else {
        // The new room need not be in rooms_tb yet.
        sqlca.execute(QStringLiteral("DELETE FROM room_rate_tb WHERE room_number = ?"),
                      {ll_number});
        sources[0].bound = true;
        bound.emplace_back(ll_number);
    }
    if (sqlca.SQLCode != 0 || !insertMissing(sources, bound)) {
        sqlErrorRollback(insertionTitle);
        return;
    }
    f_commit(insertionTitle);
}

void f_add_rate_category(const QString& ls_parameter_type, const QString& ls_parameter_name) {
    Sources sources = allSources();
    Source* parameter = nullptr;
    for (Source& s : sources)
        if (s.column == ls_parameter_type && s.column != QLatin1String("room_number"))
            parameter = &s;
    if (!parameter)
        return;

    long count = 0;
    sqlca.selectInto(
        QStringLiteral("SELECT count(*) FROM room_rate_tb WHERE %1 = ?").arg(parameter->column),
        {ls_parameter_name}, {&count});
    if (sqlca.SQLCode != 0) {
        sqlErrorRollback(insertionTitle);
        return;
    }
    if (count > 0)
        return;

    // The new value's rows come only once it stands in its own table.
    long held = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM %1").arg(parameter->table), {}, {&held});
    if (sqlca.SQLCode != 0) {
        sqlErrorRollback(insertionTitle);
        return;
    }
    parameter->bound = true;
    if (held > 0 && !insertMissing(sources, {rt::Value(ls_parameter_name)})) {
        sqlErrorRollback(insertionTitle);
        return;
    }
    f_commit(insertionTitle);
}

bool f_add_missing_room_rates(qint64 ll_number) {
    Sources sources = allSources();
    sources[0].bound = true;
    return insertMissing(sources, {rt::Value(ll_number)});
}

bool f_rename_rate_rows(const QString& ls_column, const rt::Value& old_value,
                        const rt::Value& new_value) {
    if (!f_renamed_elsewhere(QStringLiteral("room_rate_tb"), ls_column))
        return false;
    sqlca.execute(QStringLiteral("UPDATE room_rate_tb SET %1 = ? WHERE %1 = ?").arg(ls_column),
                  {new_value, old_value});
    return sqlca.SQLCode == 0;
}

bool f_renamed_elsewhere(const QString& table, const QString& column) {
    if (table != QLatin1String("room_rate_tb"))
        return false;
    for (const Source& s : allSources())
        if (s.column == column)
            return true;
    return false;
}
