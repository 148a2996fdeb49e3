#pragma once

#include "runtime/dw/expression.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

struct ReportLayout;

// One object of a data object's presentation, as the report renderer and the DataWindow
// control draw it. Positions and sizes are in layout units within the object's band.
struct ReportObject {
    enum class Kind { Text, Column, Compute, Line, Rectangle, Report };
    Kind kind = Kind::Text;
    QString name;
    int x = 0, y = 0, width = 0, height = 0;
    int x2 = 0, y2 = 0; // end point of a line
    // Text: the text; Column: the column name; Compute: the expression; Report: the
    // nested data object's name.
    QString text;
    QString format;
    // Attributes as stored: a value, or "default\texpression". Empty visible = shown.
    QString visible;
    QString colour = QStringLiteral("0");
    QString background = QStringLiteral("536870912"); // transparent
    enum Align { Left, Centre, Right };
    Align align = Left;
    int border = 0; // 0 none, 1 shadow, 2 box, 3 resize, 4 underline, 5 lowered, 6 raised
    QString fontFace = QStringLiteral("Arial");
    int fontSize = 10; // points
    bool bold = false, italic = false, underline = false;
    bool suppress = false; // repeating values shown on the first row only
    // Columns before this one in the suppression order: a change in any of them shows
    // the value again (an agent's country on each agent's first row).
    QStringList suppressAfter;
    bool slideLeft = false; // follows the end of the text before it on its line
    int penWidth = 1;
    int tabOrder = 0; // 0: not in the tab order (display only)
};

// A band: header (every page), detail (every row), summary, footer (every page), or a
// group's header and trailer.
struct ReportBand {
    int height = 0;
    std::vector<ReportObject> objects;
};

struct ReportGroup {
    QStringList by; // columns whose change starts a new group
    ReportBand header, trailer;
    bool newPage = false;
};

struct ReportLayout {
    enum class Style { Tabular, Grid, FreeForm, Composite };
    Style style = Style::Tabular;
    ReportBand header, detail, summary, footer;
    std::vector<ReportGroup> groups; // outermost first
    int width = 0;                   // painted width in layout units (0: widest object)
    ReportObject* find(const QString& name);
    const ReportObject* find(const QString& name) const;
};

// A layout with the rows it shows. A composite's nested reports come by object name.
struct ReportInput {
    const ReportLayout* layout = nullptr;
    const ExpressionHost* rows = nullptr;
    std::map<QString, ReportInput> nested;
    // The text a column shows for a value when it is not the formatted value (code
    // tables, drop-down DataWindows, check boxes).
    std::function<std::optional<QString>(const QString& column, const Value& v)> display;
};

} // namespace rt
