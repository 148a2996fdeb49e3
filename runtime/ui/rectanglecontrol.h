#pragma once

#include <QWidget>

namespace rt {

// A drawn rectangle: a frame of a line colour and thickness, with a fill colour.
class RectangleControl : public QWidget {
public:
    explicit RectangleControl(QWidget* parent = nullptr);
    void setLineColor(long value);
    void setFillColor(long value);
    // Line thickness in layout units.
    void setLineThickness(int units);
    long lineColor() const { return lineColor_; }
    long fillColor() const { return fillColor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    long lineColor_ = 0;
    long fillColor_ = 16777215;
    int thickness_ = 4;
};

} // namespace rt
