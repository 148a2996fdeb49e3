#pragma once

#include "runtime/dwui/reportlayout.h"
#include "runtime/dwui/reportpage.h"

#include <QScrollArea>

namespace rt {

// A report laid out on pages and shown on screen one page below the other, at a zoom
// percentage (the print preview of a report window).
class ReportView : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Lays the report out on pages of the given size in layout units.
    void setReport(const ReportInput& input, int pageWidth, int pageHeight);
    const ReportDocument& document() const { return doc_; }
    void setZoom(int percent);
    int zoom() const { return zoom_; }

private:
    class Pages;
    Pages* pages_;
    ReportDocument doc_;
    int zoom_ = 100;
};

} // namespace rt
