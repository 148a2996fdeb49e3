/*
 * Shows a paginated report as a column of white sheets inside a scroll area. Setting a report or a
 * zoom stores it and calls relayout(), which sizes the inner widget. Painting then works out the
 * same page positions again from the stored document and zoom.
 */
#include "runtime/dwui/reportview.h"

#include "runtime/dwui/reportpaginator.h"
#include "runtime/dwui/reportpainter.h"

#include <QPainter>

namespace rt {

namespace {
constexpr int Gap = 12; // pixels between pages
}

class ReportView::Pages : public QWidget {
public:
    explicit Pages(ReportView* view) : QWidget(view), view_(view) {}
    void relayout() {
        const ReportPainter painter(logicalDpiX(), logicalDpiY(), view_->zoom_);
        const auto& doc = view_->doc_;
        const int w = int(painter.toPixelsX(doc.pageWidth));
        const int h = int(painter.toPixelsY(doc.pageHeight));
        const int n = int(doc.pages.size());
        // A gap precedes each page and one follows the last: two pages 600 pixels high need 2 *
        // 612 + 12 = 1236.
        resize(w + 2 * Gap, n * (h + Gap) + Gap);
        // A new report can leave the size unchanged, and resize() alone would then not repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const ReportPainter painter(logicalDpiX(), logicalDpiY(), view_->zoom_);
        const auto& doc = view_->doc_;
        const int w = int(painter.toPixelsX(doc.pageWidth));
        const int h = int(painter.toPixelsY(doc.pageHeight));
        for (size_t i = 0; i < doc.pages.size(); ++i) {
            // Must match the height set in relayout(), or the last page is cut off.
            const int top = Gap + int(i) * (h + Gap);
            p.fillRect(QRect(Gap, top, w, h), Qt::white);
            p.save();
            p.translate(Gap, top);
            painter.paint(p, doc.pages[i]);
            p.restore();
        }
    }

private:
    ReportView* view_;
};

ReportView::ReportView(QWidget* parent) : QScrollArea(parent), pages_(new Pages(this)) {
    setWidget(pages_);
    setBackgroundRole(QPalette::Dark);
}

void ReportView::setReport(const ReportInput& input, int pageWidth, int pageHeight) {
    doc_ = input.layout ? ReportPaginator(input).paginate(pageWidth, pageHeight) : ReportDocument();
    doc_.pageWidth = pageWidth;
    pages_->relayout();
}

void ReportView::setZoom(int percent) {
    zoom_ = std::max(1, percent);
    // The pages keep their breaks; only their scale changes.
    pages_->relayout();
}

} // namespace rt
