#pragma once

#include "runtime/sqldialect.h"

#include <QString>
#include <QStringList>
#include <vector>

// The database layout in one place: every table, index and view of the hotel's
// database. The CREATE statements of either database are produced from it.
namespace schema {

enum class Kind {
    Text,     // varchar(length), compared without regard to case
    Number,   // whole numbers, counts and key numbers
    Money,    // amounts, percentages and rates: two places
    UnitCost, // unit costs: four places
    Date,     // a calendar date ('yyyy-MM-dd' in SQLite)
    Time,     // a time of day ('HH:mm:ss' in SQLite)
    Integer,  // a 32-bit whole number
};

struct Column {
    const char* name;
    Kind kind;
    int length = 0;   // Text only
    bool key = false; // part of the primary key, in the order listed
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    // A FOREIGN KEY clause, kept by the database as the constraint <name>_ref.
    const char* reference = nullptr;
};

struct Index {
    const char* name;
    const char* table;
    const char* columns;
    const char* where = nullptr; // a partial index: only the rows that meet it
};

struct View {
    const char* name;
    const char* select; // the view's SELECT, portable SQL
};

const std::vector<Table>& tables();
const std::vector<Index>& indexes();
const std::vector<View>& views();

// The column's declared type in the given database.
QString columnType(const Column& c, const rt::SqlDialect& dialect);
QString createTableSql(const Table& t, const rt::SqlDialect& dialect);
// The table's key columns in order, or only the text ones.
QStringList keyColumns(const Table& t, bool textOnly = false);
// The name the database keeps a table's reference under.
QString referenceName(const Table& t);
QString createIndexSql(const Index& i);
QString createViewSql(const View& v);
// The connection's own temporary table of room marks ("Booked" or "Free" per room).
QString createRoomMarksSql(const rt::SqlDialect& dialect);

} // namespace schema
