#pragma once

#include "runtime/dw/dataobject.h"
#include "runtime/dwui/reportlayout.h"

namespace rt {

// The presentation of a data object (its bands and the columns, computed fields, texts
// and nested reports placed in them) as the renderer draws it. Object properties read:
// x, y, width, height, text, format, visible, color, background.color (values or
// "default\texpression"), alignment, border, font.face, font.height, font.weight,
// font.italic, font.underline, suppress ("1": a value repeating the row above shows
// blank), suppress.after (columns, comma-separated, whose change shows the suppressed
// value again) and slideleft ("1": the object follows the end of the text before it). Only columns
// given a position are drawn; a list whose detail band holds nothing shows all its columns side by
// side under their names. A text whose property "kind" is "line" is drawn as a line from (x, y) to
// ("x2", "y2") in its "color", "pen" units wide; "rectangle" as a frame filled with its background
// colour.
class DataObjectLayout {
public:
    static ReportLayout build(const DataObjectDef& def);
    static ReportLayout::Style style(Presentation p);
};

} // namespace rt
