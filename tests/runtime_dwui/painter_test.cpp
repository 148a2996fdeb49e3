#include "runtime/dwui/reportpage.h"
#include "runtime/dwui/reportpainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Whether anything was drawn in the image's rows from `top` down.
bool inkBelow(const QImage& image, int top) {
    for (int y = top; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

struct CellCase {
    const char* name;
    int heightUnits;
    bool wraps;
};

class PainterCells : public testing::TestWithParam<CellCase> {};

// A long text stays on its line in a one-line cell and wraps in a cell two lines high.
TEST_P(PainterCells, ALongTextWrapsOnlyWhereTwoLinesFit) {
    const rt::ReportPainter painter(96, 96, 100);
    rt::DrawItem item;
    item.rect = QRect(0, 0, 400, GetParam().heightUnits);
    item.text = QStringLiteral("Bluenose Cleaning Products and Sundries Limited");
    item.font = QFont(QStringLiteral("Arial"), 10, QFont::Bold);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paintItem(p, item);
    p.end();
    const int oneLine = int(painter.toPixelsY(80));
    EXPECT_EQ(inkBelow(image, oneLine + 2), GetParam().wraps);
}

INSTANTIATE_TEST_SUITE_P(Cells, PainterCells,
                         testing::Values(CellCase{"OneLine", 80, false},
                                         CellCase{"ThreeLines", 240, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
