/*
 * Turns a value and its display format into the text of a cell, and finds the colours that go with
 * it. The text path branches on the value's type, swaps a bracketed preset for a concrete pattern
 * and leaves the formatting to string(). The colour path first picks the section of a number
 * format by sign, then reads a bracketed name from it. Stored colour numbers are decoded
 * separately, without any format.
 */
#include "runtime/dwui/displayformat.h"

#include "runtime/builtins.h"

#include <QRegularExpression>

namespace rt {

namespace {
bool isGeneral(const QString& f) {
    return f.isEmpty() || f.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0;
}

QString dateFormat(const QString& f) {
    const QString l = f.toLower();
    if (isGeneral(f) || l == QLatin1String("[date]") || l == QLatin1String("[shortdate]"))
        return QStringLiteral("mm/dd/yyyy");
    if (l == QLatin1String("[longdate]"))
        return QStringLiteral("dddd, mmmm d, yyyy");
    return f;
}

QString timeFormat(const QString& f) {
    const QString l = f.toLower();
    if (isGeneral(f) || l == QLatin1String("[time]"))
        return QStringLiteral("hh:mm:ss");
    return f;
}

// The section of a number format that applies to `v`.
QString sectionFor(const Value& v, const QString& format) {
    // split() gives at least one section even for an empty format, so sections[0] exists. With two
    // sections -5 takes the second, while 0 stays with the first until a third is given; a null
    // number also takes the first.
    const QStringList sections = format.split(';');
    const Decimal d = v.toDecimal();
    if (!d.isNull() && d < Decimal(0) && sections.size() > 1)
        return sections[1];
    if (!d.isNull() && d.isZero() && sections.size() > 2)
        return sections[2];
    return sections[0];
}
} // namespace

QString DisplayFormat::text(const Value& v, const QString& format) {
    switch (v.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::String:
        return v.toString();
    case Value::Type::Boolean:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Type::Date:
        return string(v.toDate(), dateFormat(format));
    case Value::Type::Time:
        return string(v.toTime(), timeFormat(format));
    case Value::Type::DateTime: {
        const QString l = format.toLower();
        if (l == QLatin1String("[date]") || l == QLatin1String("[shortdate]"))
            return string(v.toDate(), dateFormat(format));
        if (l == QLatin1String("[time]"))
            return string(v.toTime(), timeFormat(format));
        return string(v.toDateTime(), isGeneral(format) ? QString() : format);
    }
    case Value::Type::Long:
    case Value::Type::Decimal:
        if (isGeneral(format))
            return v.toString();
        return string(v.toDecimal(), format);
    }
    return v.toString();
}

std::optional<QColor> DisplayFormat::colour(const Value& v, const QString& format) {
    if (!v.isNumber() || isGeneral(format))
        return std::nullopt;
    // Only the first bracketed run of letters counts: "[RED](###,##0.00)" gives "red", and a name
    // QColor does not know ends in no colour.
    static const QRegularExpression tag(QStringLiteral("\\[([A-Za-z]+)\\]"));
    const auto m = tag.match(sectionFor(v, format));
    if (!m.hasMatch())
        return std::nullopt;
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("general"))
        return std::nullopt;
    const QColor c(name);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

QColor DisplayFormat::storedColour(qint64 stored) {
    // These are matched whole, before the mask below: 536870912 and 1073741824 have nothing in
    // their low 24 bits and would both come out black.
    switch (stored) {
    case 33554432: // window text
        return QColor(Qt::black);
    case 79741120: // button face
        return QColor(192, 192, 192);
    case 276856960: // application workspace
        return QColor(128, 128, 128);
    case 536870912: // transparent
        return QColor(Qt::transparent);
    case 1073741824: // window background
        return QColor(Qt::white);
    default:
        break;
    }
    // Red sits in the lowest byte, so 255 is pure red and 16711680 pure blue; bits above the 24
    // are dropped.
    const qint64 rgb = stored & 0xFFFFFF;
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

} // namespace rt
