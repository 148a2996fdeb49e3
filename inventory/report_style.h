#pragma once

#include "runtime/ui/colors.h"

#include <QString>

// Colours and formats the inventory reports' data objects share.
namespace report_style {

inline QString rgb(int r, int g, int b) {
    return QString::number(rt::RGB(r, g, b));
}

inline const QString kWhole = QStringLiteral("###,##0;[RED](###,##0)");
inline const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");
inline const QString kGeneral = QStringLiteral("[general]");

} // namespace report_style
