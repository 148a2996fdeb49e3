#pragma once

#include <QRect>

// The boxes of one printed month page, in printer pixels. Rectangles keep the page's
// left/top/right/bottom edges as given (right and bottom exclusive).
struct PrintLayout {
    int W = 0, H = 0, DX = 0, DY = 0, MX = 0, MY = 0;
    QRect page, picture, title, header;
    int CW = 0, RH = 0;
    // Bottom of the weekday header, where the first week row starts.
    int G = 0;
    // The day cell of week row r (0..5) and column c (0..6).
    QRect cell(int r, int c) const;
    // Where the six week rows end.
    int gridBottom() const { return G + 6 * RH; }
};

// From the printable size and the resolution; `withPicture` puts the title under a
// picture box that takes the upper four ninths of the page.
PrintLayout ComputePrintLayout(int W, int H, int DX, int DY, bool withPicture);
