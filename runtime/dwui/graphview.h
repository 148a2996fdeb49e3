#pragma once

#include "runtime/decimal.h"
#include "runtime/dw/expression.h"

#include <QtCharts/QChartView>
#include <vector>

namespace rt {

// A DataWindow graph: one line of values by category, as "sum(value for graph)" over
// the rows of each category, with its axis labels.
class GraphView : public QChartView {
    Q_OBJECT
public:
    struct Point {
        QString category;
        Decimal value;
    };

    explicit GraphView(QWidget* parent = nullptr);

    // Sums `value` ("sum(expr for graph)" or a plain expression) per value of the
    // `category` expression; numeric categories in ascending order.
    static std::vector<Point> points(const ExpressionHost& rows, const QString& category,
                                     const QString& value);

    void setAxisTitles(const QString& category, const QString& value);
    void setPoints(const std::vector<Point>& points);
    const std::vector<Point>& shownPoints() const { return points_; }
    // Draws the graph into `target` of a printer or PDF page.
    void paintTo(QPainter& painter, const QRectF& target);

private:
    std::vector<Point> points_;
    QString categoryTitle_, valueTitle_;
};

} // namespace rt
