#pragma once

#include "runtime/dw/dataobject.h"

#include <initializer_list>
#include <utility>

// The look the set-up lists share: one line a row under a header line of bold 10-point
// Arial headings, each over its column.
namespace ControlsStyle {

constexpr const char* kMoney = "###,##0.00;[RED](###,##0.00)";

inline void listBands(rt::DataObjectDef& d, int headerHeight = 76) {
    d.bandHeight(rt::Band::Header, headerHeight);
    d.bandHeight(rt::Band::Detail, 76);
}

inline void headings(rt::DataObjectDef& d,
                     std::initializer_list<std::pair<const char*, const char*>> columns) {
    const QString height = QString::number(
        d.props.value(QStringLiteral("header.height"), QStringLiteral("76")).toInt() - 12);
    for (const auto& [column, text] : columns)
        d.heading(QString::fromUtf8(column), QString::fromUtf8(text))
            .bold()
            .fontSize(10)
            .set(QStringLiteral("y"), QStringLiteral("4"))
            .set(QStringLiteral("height"), height);
}

} // namespace ControlsStyle
