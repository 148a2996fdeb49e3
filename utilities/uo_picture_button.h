#pragma once

#include "runtime/ui/controldef.h"

// The button class of the reservation window's button bars: a picture button 325 by 112
// with tab order 10 and an Arial 12 point bold caption. A bar places its buttons from it
// and sets their captions, positions and any other width or tab order itself.
struct uo_picture_button {
    static constexpr int width = 325;
    static constexpr int height = 112;
    static constexpr int tabOrder = 10;
    static constexpr rt::FontDef font{"Arial", 12, rt::Bold};

    static constexpr rt::ControlDef row(const char* name, const char* text, int x, int y,
                                        int buttonWidth = width, int buttonTabOrder = tabOrder) {
        return {.kind = rt::ControlKind::PictureButton,
                .name = name,
                .x = x,
                .y = y,
                .width = buttonWidth,
                .height = height,
                .text = text,
                .font = font,
                .tabOrder = buttonTabOrder};
    }
};
