#pragma once

#include "runtime/ui/controldef.h"

namespace rt {

// Rows of a window's control table that many windows declare alike.

// A framing rectangle: a line 12 units wide in `line` colour, filled with `fill`.
constexpr ControlDef frameRow(const char* name, int x, int y, int width, int height, long line,
                              long fill = RGB(255, 255, 255)) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .backColor = fill,
            .lineColor = line,
            .lineThickness = 12};
}

// A DataWindow control with a lowered border showing `dataobject`.
constexpr ControlDef dataWindowRow(const char* name, int x, int y, int width, int height,
                                   int tabOrder, const char* dataobject) {
    return {.kind = ControlKind::DataWindow,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .border = Border::Lowered,
            .tabOrder = tabOrder,
            .className = dataobject};
}

} // namespace rt
