#pragma once

#include <array>

// The colour bar's palette: 26 named colours as colour numbers (red + 256 x green +
// 65536 x blue) and the six of them the bar offers. The bar that keeps its painted
// size has a different grey.
struct ColorPalette {
    static constexpr long rgb(int red, int green, int blue) {
        return long(red) + 256L * green + 65536L * blue;
    }

    long il_gold = rgb(220, 231, 12);
    long il_grey = rgb(212, 208, 200);
    long il_green = rgb(196, 225, 197);
    long il_ltgreen = rgb(225, 254, 216);
    long il_yellow = rgb(254, 253, 197);
    long il_ltyello = rgb(254, 253, 197);
    long il_lmyello = rgb(252, 254, 175);
    long il_orange = rgb(254, 225, 12);
    long il_mauve = rgb(239, 203, 254);
    long il_lgold = rgb(232, 247, 125);
    long il_lolive = rgb(236, 251, 249);
    long il_molive = rgb(201, 233, 230);
    long il_dolive = rgb(177, 222, 218);
    long il_beige = rgb(254, 227, 177);
    long il_adobe = rgb(234, 199, 159);
    long il_navy = rgb(0, 0, 196);
    long il_purblue = rgb(201, 183, 255);
    long il_pdrblue = rgb(216, 227, 254);
    long il_paleblu = rgb(231, 238, 254);
    long il_blue = rgb(165, 199, 244);
    long il_azure = rgb(168, 168, 255);
    long il_winblue = rgb(164, 164, 255);
    long il_cream = rgb(242, 241, 210);
    long il_rose = rgb(255, 225, 255);
    long il_tlblue = rgb(245, 254, 254);
    long il_purple = rgb(153, 48, 188);

    static ColorPalette standard() { return {}; }
    static ColorPalette withoutResize() {
        ColorPalette p;
        p.il_grey = rgb(185, 200, 202);
        return p;
    }

    // Colours 1 to 6 of the bar, in button order.
    std::array<long, 6> choices() const {
        return {il_azure, il_pdrblue, il_grey, il_cream, il_beige, il_mauve};
    }
};
