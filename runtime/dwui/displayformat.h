#pragma once

#include "runtime/value.h"

#include <QColor>
#include <QString>
#include <optional>

namespace rt {

// How a DataWindow shows a value through its display format ("[general]", "[date]",
// "[time]", "mmm/d/yyyy", "dd-mmm-yyyy", "###,##0.00;[RED](###,##0.00)" ...), and the
// colours its attributes store.
class DisplayFormat {
public:
    static QString text(const Value& v, const QString& format);
    // The colour a format's section asks for ("[RED]" on negative amounts), if any.
    static std::optional<QColor> colour(const Value& v, const QString& format);
    // A stored colour value: blue * 65536 + green * 256 + red, or one of the display
    // layer's colours (window text, button face, application workspace, painter colours).
    static QColor storedColour(qint64 stored);
};

} // namespace rt
