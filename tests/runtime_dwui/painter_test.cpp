#include "runtime/dwui/reportpage.h"
#include "runtime/dwui/reportpainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <utility>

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

// The rows of the image that hold ink: the first and the one after the last.
std::pair<int, int> inkRows(const QImage& image) {
    int first = -1, end = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                if (first < 0)
                    first = y;
                end = y + 1;
                break;
            }
    return {first, end};
}

struct AccentCase {
    const char* name;
    int zoom;
};

class PainterAccents : public testing::TestWithParam<AccentCase> {
protected:
    // "ÖÉ" drawn in a box `heightUnits` high, 100 units down the image.
    static std::pair<int, int> drawn(int heightUnits) {
        const rt::ReportPainter painter(96, 96, GetParam().zoom);
        rt::DrawItem item;
        item.rect = QRect(0, 100, 300, heightUnits);
        item.text = QStringLiteral("ÖÉ");
        item.font = QFont(QStringLiteral("Arial"), 10);
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        painter.paintItem(p, item);
        p.end();
        return inkRows(image);
    }
};

// A field lower than its font's line, as a preview zoomed down makes it, draws accented
// capitals whole: as high as in a field with room to spare.
TEST_P(PainterAccents, CapitalsWithAccentsAreDrawnWholeInALowField) {
    const auto roomy = drawn(160);
    const auto low = drawn(36);
    ASSERT_GT(roomy.first, 0);
    EXPECT_EQ(low.second - low.first, roomy.second - roomy.first)
        << "ink rows " << low.first << "-" << low.second << " in the low field, " << roomy.first
        << "-" << roomy.second << " with room";
}

INSTANTIATE_TEST_SUITE_P(Accents, PainterAccents,
                         testing::Values(AccentCase{"AsDesigned", 100},
                                         AccentCase{"ZoomedDown", 67}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
