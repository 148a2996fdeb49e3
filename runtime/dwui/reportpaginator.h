#pragma once

#include "runtime/dwui/reportlayout.h"
#include "runtime/dwui/reportpage.h"

#include <map>

class QPaintDevice;

namespace rt {

// Lays a data object's rows out on pages of drawing items: the header and footer bands
// on every page (header fields from the page's first row), group headers and trailers
// where the group columns change, the summary after the last row, and the nested
// reports of a composite one below the other, each grown to hold its rows. Two passes:
// first the bands are placed on pages, then the items are evaluated, so page() and
// pageCount() are known to every expression.
class ReportPaginator {
public:
    explicit ReportPaginator(const ReportInput& input);

    // The device the pages are drawn on and its zoom: a text that follows another is placed
    // from its neighbour's width as drawn there (the screen's when no device is given).
    void setDevice(const QPaintDevice* device, int zoom);

    // pageHeight <= 0 lays everything out on one page without page header or footer
    // (the DataWindow on screen draws its header itself).
    ReportDocument paginate(int pageWidth, int pageHeight);

    // The value an attribute ("value" or "default\texpression") gives at a row.
    Value attribute(const QString& stored, const ExpressionHost& host, long row);

    // One band as it follows the one before: the screen draws the slots it shows.
    struct Slot {
        const ReportBand* band = nullptr; // nullptr: blank space
        int kind = 0;                     // ReportPage::BandKind
        const ReportInput* input = nullptr;
        long row = 0;
        int x = 0;
        int height = 0;
        bool newPage = false;
    };
    // Every band below the page header, from the first row to the summary.
    std::vector<Slot> flow();
    // Draws a band's objects at `top` on `page`.
    void draw(const ReportBand& band, int kind, const ReportInput& in, long row, int x, int top,
              ReportPage& page, long pageNo, long pageCount);
    const ReportInput& input() const { return input_; }
    // Forgets the values that repeating-value suppression compares with.
    void restartSuppression() { lastShown_.clear(); }

private:
    void flow(const ReportInput& in, int x, bool nested, std::vector<Slot>& out);
    bool groupChanged(const ReportInput& in, size_t level, long row) const;
    void slideLeft(ReportPage& page, size_t first,
                   const std::vector<std::pair<size_t, int>>& sliding) const;
    // A text's width in layout units, as the device draws it.
    int drawnWidth(const DrawItem& item) const;
    const Expression& expression(const QString& text);

    ReportInput input_;
    const QPaintDevice* device_ = nullptr;
    int zoom_ = 100;
    std::map<QString, Expression> expressions_;
    std::map<std::pair<const ReportInput*, QString>, QString> lastShown_; // suppression
};

} // namespace rt
