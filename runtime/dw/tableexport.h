#pragma once

#include "runtime/dw/dataobject.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace rt {

// Rows of values written as a file in the formats a DataWindow saves as. Each writer
// returns 1 on success, -1 when the file cannot be written, and 0 when the file holds the
// open database (the operator is told; nothing is written).
class TableExport {
public:
    QStringList names;    // column names (dBASE field names come from them)
    QStringList headings; // heading texts, one per column
    std::vector<ColumnType> types;
    std::vector<std::vector<Value>> rows;

    int xlsx(const QString& file, bool withHeadings) const;
    int wk1(const QString& file, bool withHeadings) const;
    int dbf(const QString& file) const;
    int html(const QString& file, bool withHeadings) const;
    int tabText(const QString& file, bool withHeadings) const;
    int csv(const QString& file, bool withHeadings) const;
    // Why the last file failed to be written, in the system's words (empty when it did not).
    static QString failure();

    // A value as the text formats write it: ISO dates and times, decimals at their scale.
    static QString text(const Value& v);
    // A heading as drawn ("Reser- vation", "Arrival\nDate") as one text: "Reservation",
    // "Arrival Date".
    static QString heading(const QString& drawn);
};

} // namespace rt
