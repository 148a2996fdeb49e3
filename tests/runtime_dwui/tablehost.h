/*
 * Answers a report's questions about its data from a table in memory: the value of a column in a
 * row, the number of rows, and the range of rows that form a group. Rows count from 1, as the
 * callers expect.
 */
#pragma once

#include "runtime/dw/expression.h"

#include <QStringList>
#include <vector>

// Rows held in memory for report tests: named columns, one group level per column
// named in `groups`.
class TableHost : public rt::ExpressionHost {
public:
    TableHost(QStringList columns, std::vector<std::vector<rt::Value>> rows,
              QStringList groups = {})
        : columns_(std::move(columns)), rows_(std::move(rows)), groups_(std::move(groups)) {}

    bool value(const QString& name, long row, rt::Value* out) const override {
        const auto c = columns_.indexOf(name.trimmed());
        // An unknown column returns false, while a row out of range returns true with a default
        // value.
        if (c < 0)
            return false;
        *out = row >= 1 && row <= rowCount() ? rows_[row - 1][c] : rt::Value();
        return true;
    }
    long rowCount() const override { return long(rows_.size()); }
    std::pair<long, long> groupRange(int level, long row) const override {
        // A level that does not exist covers the whole table.
        if (level < 1 || level > groups_.size())
            return {1, rowCount()};
        // The key joins the columns of all levels down to this one, so a change in an outer group
        // also ends the inner one.
        auto key = [this, level](long r) {
            QStringList k;
            for (int l = 0; l < level; ++l) {
                rt::Value v;
                value(groups_[l], r, &v);
                k << v.toString();
            }
            return k;
        };
        // Widens from the row in both directions while the keys match. With 30 January and 30
        // February rows, row 45 gives 31 to 60.
        long first = row, last = row;
        while (first > 1 && key(first - 1) == key(row))
            --first;
        while (last < rowCount() && key(last + 1) == key(row))
            ++last;
        return {first, last};
    }

private:
    QStringList columns_;
    std::vector<std::vector<rt::Value>> rows_;
    QStringList groups_;
};
