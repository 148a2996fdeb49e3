/*
 * Lets expressions run without a database: an expression asks its host for named values, row
 * counts, pages and group bounds, and here the answers come from a vector of rows, fixed page
 * numbers and two public fields a test may set. A computed field is evaluated against this same
 * host, so it can build on columns and on other computed fields. Callers count rows from 1, while
 * the vector counts from 0.
 */
#pragma once

#include "runtime/dw/expression.h"

#include <QHash>
#include <QStringList>
#include <ostream>
#include <vector>

// A small table of rows for expressions to run on: columns by name, computed fields
// that are expressions themselves, and groups of level 1 by one column.
class TableHost : public rt::ExpressionHost {
public:
    TableHost(QStringList columns, std::vector<std::vector<rt::Value>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {
        for (QString& c : columns_)
            c = c.toLower();
    }

    void addComputed(const QString& name, const QString& text) {
        computed_.insert(name.toLower(), rt::Expression::parse(text));
    }
    // The name must be in lower case, as it is compared unchanged with the lowered columns. An
    // unknown name gives -1, and groupRange then returns the whole table.
    void setGroupColumn(const QString& name) { groupColumn_ = columns_.indexOf(name); }

    bool value(const QString& name, long row, rt::Value* out) const override {
        const QString key = name.toLower();
        // Computed fields come first, so one hides a column of the same name.
        if (auto it = computed_.constFind(key); it != computed_.constEnd()) {
            *out = it->evaluate(*this, row);
            return true;
        }
        const int col = columns_.indexOf(key);
        // False means an unknown name; a known column with a row out of range gives true and a
        // null value.
        if (col < 0)
            return false;
        *out = row >= 1 && row <= rowCount() ? rows_[row - 1][col] : rt::Value();
        return true;
    }
    long rowCount() const override { return long(rows_.size()); }
    long currentRow() const override { return current; }
    std::pair<long, long> groupRange(int level, long row) const override {
        if (level != 1 || groupColumn_ < 0 || row < 1 || row > rowCount())
            return {1, rowCount()};
        auto same = [this, row](long r) {
            return rows_[r - 1][groupColumn_] == rows_[row - 1][groupColumn_];
        };
        // Grows outwards while neighbours match: for A, A, B, A, row 2 gives {1, 2}, and the last
        // A is a group of its own.
        long first = row, last = row;
        while (first > 1 && same(first - 1))
            --first;
        while (last < rowCount() && same(last + 1))
            ++last;
        return {first, last};
    }
    long page() const override { return 2; }
    long pageCount() const override { return 5; }
    QString editText() const override { return edit; }

    long current = 1;
    QString edit;

private:
    QStringList columns_;
    std::vector<std::vector<rt::Value>> rows_;
    QHash<QString, rt::Expression> computed_;
    int groupColumn_ = -1;
};

namespace rt {
// Readable values in failure messages.
inline void PrintTo(const Value& v, std::ostream* os) {
    static const char* types[] = {"null", "string", "long",     "decimal",
                                  "date", "time",   "datetime", "boolean"};
    *os << types[int(v.type())] << ' ' << v.toString().toStdString();
}
} // namespace rt
