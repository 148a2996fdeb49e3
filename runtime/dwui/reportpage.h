#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

namespace rt {

// One thing to draw on a page, in layout units from the page's top left corner. Items
// keep the object's name and row so that a click can be traced back to them.
struct DrawItem {
    enum class Kind { Text, Line, Rectangle };
    Kind kind = Kind::Text;
    QRect rect; // for a line: from topLeft to bottomRight
    QString text;
    QFont font; // point size as designed (zoom applies when painting)
    QColor colour = Qt::black;
    QColor background = Qt::transparent;
    int align = 0; // ReportObject::Align
    int border = 0;
    int penWidth = 1;
    QString name;
    long row = 0; // 0: not tied to a row (header, summary, texts)
    int band = 0; // ReportPage::BandKind
};

struct ReportPage {
    enum BandKind { Header, Detail, Summary, Footer, GroupHeader, GroupTrailer };
    std::vector<DrawItem> items;
    long firstRow = 0, lastRow = 0;
    // Band rectangles on the page, with the row a detail band shows.
    struct Band {
        int kind;
        int top, height;
        long row;
    };
    std::vector<Band> bands;
};

struct ReportDocument {
    int pageWidth = 0, pageHeight = 0; // layout units
    std::vector<ReportPage> pages;
};

} // namespace rt
