/*
 * Lays six disabled colour swatches over six picture buttons and turns a click on button k into a
 * new background for the window. create() builds the controls and binds the clicks; constructor()
 * then loads the palette into il_color1 to il_color6, paints the swatches and scales the bar if
 * asked. It looks the controls up by name, so create() must have run first. The number k ties
 * pb_k, st_k and il_colork together.
 */
#include "utilities/uo_color_select.h"

#include "display/f_resize_controls.h"
#include "globals/globals.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/window.h"
#include "utilities/colortable.h"

namespace {

using rt::ControlKind;

// A swatch sits inside its button: st_1 spans 14 to 124 over pb_1, which spans 0 to 137, so the
// button's edge stays visible around the colour.
constexpr rt::ControlDef swatch(const char* name, int x) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = 8,
            .width = 110,
            .height = 44,
            .border = rt::Border::Box,
            .enabled = false};
}
constexpr rt::ControlDef button(const char* name, int x) {
    return {.kind = ControlKind::PictureButton,
            .name = name,
            .x = x,
            .y = 0,
            .width = 137,
            .height = 72};
}

constexpr rt::ControlDef kControls[] = {
    swatch("st_5", 558), swatch("st_6", 695), swatch("st_4", 421), swatch("st_3", 283),
    swatch("st_2", 146), swatch("st_1", 14),  button("pb_1", 0),   button("pb_2", 137),
    button("pb_3", 274), button("pb_4", 411), button("pb_5", 549), button("pb_6", 686),
};

QString nth(const char* prefix, int k) {
    return QLatin1String(prefix) + QString::number(k);
}

// Position and size only: the bar shows no text.
void scale(QWidget* w) {
    f_resize_user_object(w);
}

} // namespace

uo_color_select::uo_color_select(rt::Window* window, QWidget* parent)
    : uo_color_select(window, parent, ColorPalette::standard(), true) {}

uo_color_select::uo_color_select(rt::Window* window, QWidget* parent, ColorPalette colors,
                                 bool scaleBar)
    : rt::UserObject(window, parent), palette(colors), scale_(scaleBar) {}

void uo_color_select::create() {
    createControls(kControls);
    rt::setBackColor(this, ColorPalette::rgb(128, 128, 128));
    for (int k = 1; k <= 6; ++k) {
        QWidget* st = control(nth("st_", k));
        // The swatches lie over their buttons and let the clicks through to them.
        st->raise();
        st->setAttribute(Qt::WA_TransparentForMouseEvents);
        on(nth("pb_", k), rt::Event::Clicked, [this, k] { clicked(k); });
    }
}

// The palette must offer at least six choices, because they are read by index without a size
// check.
void uo_color_select::constructor() {
    const auto choices = palette.choices();
    il_color1 = choices[0];
    il_color2 = choices[1];
    il_color3 = choices[2];
    il_color4 = choices[3];
    il_color5 = choices[4];
    il_color6 = choices[5];
    for (int k = 1; k <= 6; ++k)
        rt::setBackColor(control(nth("st_", k)), choices[size_t(k - 1)]);
    if (!scale_)
        return;
    scale(this);
    for (int k = 1; k <= 6; ++k)
        scale(control(nth("pb_", k)));
    for (int k = 1; k <= 6; ++k)
        scale(control(nth("st_", k)));
}

void uo_color_select::uf_getwindow() {
    iw_windowname = parentWindow();
    if (iw_windowname)
        iw_windowname->setFocus();
}

// The colours are read from the members at click time, so a later change to il_color1 to il_color6
// takes effect here. k runs from 1 to 6 and the array from 0, so button 3 reads colors[2].
void uo_color_select::clicked(int k) {
    const long colors[] = {il_color1, il_color2, il_color3, il_color4, il_color5, il_color6};
    const long color = colors[k - 1];
    uf_getwindow();
    if (iw_windowname)
        rt::setBackColor(iw_windowname, color);
    // Stored even when the bar has no parent window to colour.
    f_store_window_color(gs_current_window, color);
}

RT_REGISTER_USEROBJECT(uo_color_select);
