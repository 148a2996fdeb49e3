/*
 * Sums report rows into one amount per category, shows the amounts as a single line on a chart,
 * and draws that chart onto a page. What points returns is meant for setPoints, which keeps a copy
 * and builds the series and both axes anew each time. Titles and points are kept so that new
 * titles can rebuild the chart and paintTo can fill a second view with the same content.
 */
#include "runtime/dwui/graphview.h"

#include "runtime/ui/fonts.h"

#include <QPixmap>
#include <QRegularExpression>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace rt {

GraphView::GraphView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    chart()->setBackgroundBrush(Qt::white);
    // White to the edges, as the report around it, on screen and on paper.
    chart()->setBackgroundRoundness(0);
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::NoFrame);
}

std::vector<GraphView::Point> GraphView::points(const ExpressionHost& rows, const QString& category,
                                                const QString& value) {
    // The match takes off the wrapper, as the summing is done below: "sum(price * qty for graph)"
    // is evaluated per row as "price * qty".
    static const QRegularExpression forGraph(
        QStringLiteral("^\\s*sum\\s*\\((.*)\\bfor\\s+graph\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = forGraph.match(value);
    const Expression cat = Expression::parse(category);
    const Expression val = Expression::parse(m.hasMatch() ? m.captured(1) : value);
    std::vector<Point> out;
    // keys[i] and out[i] belong to the same category until the sort, which moves only out.
    std::vector<Value> keys;
    for (long r = 1; r <= rows.rowCount(); ++r) {
        const Value k = cat.evaluate(rows, r);
        const Decimal v = val.evaluate(rows, r).toDecimal();
        auto it = std::find(keys.begin(), keys.end(), k);
        if (it == keys.end()) {
            keys.push_back(k);
            out.push_back({k.toString(), Decimal(0)});
            it = keys.end() - 1;
        }
        Point& p = out[size_t(it - keys.begin())];
        // A null amount adds nothing, but its category still gets a point.
        if (!v.isNull())
            p.value = p.value + v;
    }
    const bool numeric =
        std::all_of(keys.begin(), keys.end(), [](const Value& k) { return k.isNumber(); });
    if (numeric)
        std::stable_sort(out.begin(), out.end(), [](const Point& a, const Point& b) {
            // Compared as numbers, since as text "10" would come before "9".
            return Decimal::fromString(a.category) < Decimal::fromString(b.category);
        });
    return out;
}

void GraphView::setAxisTitles(const QString& category, const QString& value) {
    categoryTitle_ = category;
    valueTitle_ = value;
    setPoints(points_);
}

void GraphView::setPoints(const std::vector<Point>& points) {
    points_ = points;
    QChart* c = chart();
    c->removeAllSeries();
    // The chart lets go of an axis it removes without deleting it.
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    auto* series = new QLineSeries;
    auto* x = new QCategoryAxis;
    auto* y = new QValueAxis;
    const QFont axisFont = makeFont(QStringLiteral("Arial"), 8);
    double low = 0, high = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        // Plotting only: the amounts themselves stay exact decimals.
        const double v = points_[i].value.toDouble();
        series->append(double(i), v);
        x->append(points_[i].category, double(i));
        low = std::min(low, v);
        high = std::max(high, v);
    }
    x->setStartValue(-0.5);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a step on each side: three points sit at 0, 1 and 2 in a range of -0.5 to 2.5. Without
    // points the range still has a width of 1.
    x->setRange(-0.5, std::max<double>(0.5, double(points_.size()) - 0.5));
    // Zero is within the range, as low and high start there. Amounts up to 200 ask for 220 before
    // rounding; all zeros give 0 to 1.
    y->setRange(low, high > low ? high * 1.1 : low + 1);
    y->applyNiceNumbers(); // round steps on the value axis
    y->setLabelFormat(QStringLiteral("%.0f"));
    for (QAbstractAxis* a : {static_cast<QAbstractAxis*>(x), static_cast<QAbstractAxis*>(y)}) {
        a->setLabelsFont(axisFont);
        a->setLabelsColor(QColor(0, 0, 255));
        a->setTitleFont(axisFont);
        a->setTitleBrush(QColor(0, 0, 255));
        a->setGridLineColor(QColor(127, 127, 127));
    }
    x->setTitleText(categoryTitle_);
    y->setTitleText(valueTitle_);
    c->addSeries(series);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // The series and the axes must be in the chart before they are attached.
    series->attachAxis(x);
    series->attachAxis(y);
}

void GraphView::paintTo(QPainter& painter, const QRectF& target) {
    // Drawn at screen resolution in the target's proportions, then scaled onto the page.
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
    GraphView copy;
    copy.setAxisTitles(categoryTitle_, valueTitle_);
    copy.setPoints(points_);
    // At 600 dpi a target of 6000 by 3000 gives a view of 960 by 480 pixels.
    copy.resize((target.size() * 96.0 / dpi).toSize());
    const QPixmap picture = copy.grab();
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

} // namespace rt
