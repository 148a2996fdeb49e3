#pragma once

#include "runtime/dw/dataobject.h"
#include "runtime/dwui/reportlayout.h"

namespace rt {

// The presentation of a data object (its bands and the columns, computed fields, texts
// and nested reports placed in them) as the renderer draws it. A text whose property
// "kind" is "line" is drawn as a line from (x, y) to ("x2", "y2") in its "color", "pen"
// units wide; "rectangle" as a frame filled with its background colour.
class DataObjectLayout {
public:
    static ReportLayout build(const DataObjectDef& def);
    static ReportLayout::Style style(Presentation p);
};

} // namespace rt
