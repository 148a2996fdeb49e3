/*
 * Works out a month page from the top down: the picture or margin fixes the title, the title fixes
 * the weekday header, and the rows share what is left.
 */
#include "calendar/printlayout.h"

namespace {
QRect Edges(int left, int top, int right, int bottom) {
    // QRect's two-point constructor includes the second point, hence the minus one.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
} // namespace

QRect PrintLayout::cell(int r, int c) const {
    return Edges(MX + c * CW, G + r * RH, MX + (c + 1) * CW, G + (r + 1) * RH);
}

PrintLayout ComputePrintLayout(int W, int H, int DX, int DY, bool withPicture) {
    PrintLayout l;
    l.W = W;
    l.H = H;
    l.DX = DX;
    l.DY = DY;
    l.MX = DX / 4;
    l.MY = DY / 4;
    l.page = Edges(l.MX, l.MY, W - l.MX, H - l.MY);
    const int P = 4 * ((H - 2 * l.MY) / 9);
    l.picture = Edges(l.MX, l.MY, W - l.MX, P);
    const int T = withPicture ? P : l.MY;
    l.title = Edges(l.MX, T, W - l.MX, T + DY);
    l.CW = (W - 2 * l.MX) / 7;
    l.G = T + DY + DY / 3;
    l.header = Edges(l.MX, T + DY, l.MX + l.CW, l.G);
    // Remainders are dropped: 5350 pixels give rows of 891, leaving 4 unused.
    l.RH = (H - l.MY - l.G - l.MY) / 6;
    return l;
}
