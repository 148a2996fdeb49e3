/*
 * Turns a data object's definition into the ReportLayout that DataWindow paginates, paints and
 * prints. build() sets the band heights and groups first, then copies texts, positioned columns,
 * computed fields and nested reports through object() and puts each in the band that bandOf()
 * picks, if there is one. The definition is only read and nothing is kept between calls, so a
 * changed property shows once the layout is built again. A list whose detail band is still empty
 * after its texts and columns gets generated columns and headings.
 */
#include "runtime/dwui/dataobjectlayout.h"

namespace rt {

namespace {
// A missing key reads as an empty string, which is no number, so it takes the fallback just as
// malformed text does; a written "0" stays 0.
int bandProp(const DataObjectDef& def, const char* key, int fallback) {
    bool ok = false;
    const int v = def.props.value(QString::fromLatin1(key)).toInt(&ok);
    return ok ? v : fallback;
}

ReportObject object(const DwObject& d, ReportObject::Kind kind, const QString& text) {
    ReportObject o;
    o.kind = kind;
    o.name = d.name;
    o.text = text;
    o.x = d.x();
    o.y = d.y();
    o.width = d.width();
    o.height = d.height();
    o.format = d.prop(QStringLiteral("format"));
    o.visible = d.prop(QStringLiteral("visible"));
    o.colour = d.prop(QStringLiteral("color"), QStringLiteral("0"));
    o.background = d.prop(QStringLiteral("background.color"), QStringLiteral("536870912"));
    switch (d.intProp(QStringLiteral("alignment"))) {
    case int(Alignment::Right):
        o.align = ReportObject::Right;
        break;
    case int(Alignment::Center):
        o.align = ReportObject::Centre;
        break;
    default:
        o.align = ReportObject::Left;
    }
    o.border = d.intProp(QStringLiteral("border"));
    o.fontFace = d.prop(QStringLiteral("font.face"), QStringLiteral("Arial"));
    // The sign is dropped: "-10" and "10" both give size 10.
    o.fontSize = std::abs(d.intProp(QStringLiteral("font.height"), -10));
    o.bold = d.intProp(QStringLiteral("font.weight"), 400) >= 700;
    o.italic = d.intProp(QStringLiteral("font.italic")) != 0;
    o.underline = d.intProp(QStringLiteral("font.underline")) != 0;
    o.suppress = d.intProp(QStringLiteral("suppress")) != 0;
    o.suppressAfter =
        d.prop(QStringLiteral("suppress.after")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    o.slideLeft = d.intProp(QStringLiteral("slideleft")) != 0;
    return o;
}

// Groups count from 1 in the definition and from 0 in the vector: group 2 is groups[1], and 0 or
// less is taken as group 1. Null, for an undeclared group or the background band, means the object
// is not drawn. The pointer may reach into l.groups, so no group may be added while it is in use.
ReportBand* bandOf(ReportLayout& l, const DwObject& d) {
    const size_t g = size_t(std::max(1, d.group)) - 1;
    switch (d.band) {
    case Band::Header:
        return &l.header;
    case Band::Summary:
        return &l.summary;
    case Band::Footer:
        return &l.footer;
    case Band::GroupHeader:
        return g < l.groups.size() ? &l.groups[g].header : nullptr;
    case Band::GroupTrailer:
        return g < l.groups.size() ? &l.groups[g].trailer : nullptr;
    case Band::Background:
        return nullptr;
    case Band::Detail:
        break;
    }
    return &l.detail;
}
} // namespace

ReportLayout::Style DataObjectLayout::style(Presentation p) {
    switch (p) {
    case Presentation::Grid:
        return ReportLayout::Style::Grid;
    case Presentation::Freeform:
        return ReportLayout::Style::FreeForm;
    case Presentation::Composite:
        return ReportLayout::Style::Composite;
    // A graph lands here too; build() tells it apart by def.style.
    default:
        return ReportLayout::Style::Tabular;
    }
}

ReportLayout DataObjectLayout::build(const DataObjectDef& def) {
    ReportLayout l;
    l.style = style(def.style);
    l.header.height = bandProp(def, "header.height", 0);
    // A graph shows no rows of its own: its lines stand below the header band.
    l.detail.height = def.style == Presentation::Graph ? 0 : bandProp(def, "detail.height", 80);
    l.summary.height = bandProp(def, "summary.height", 0);
    l.footer.height = bandProp(def, "footer.height", 0);
    // Filled before any object is placed, since bandOf() finds no band for a group not yet added.
    for (size_t i = 0; i < def.groups.size(); ++i) {
        const GroupDef& g = def.groups[i];
        const QString level = QString::number(i + 1);
        ReportGroup rg;
        rg.by = g.by;
        rg.header.height =
            def.props.value("header." + level + ".height", QString::number(g.headerHeight)).toInt();
        rg.trailer.height =
            def.props.value("trailer." + level + ".height", QString::number(g.trailerHeight))
                .toInt();
        rg.newPage = g.newPage;
        l.groups.push_back(rg);
    }
    // The object is moved into its band, so its right edge is read back from there: x 500 and
    // width 200 make the layout at least 700 wide.
    auto place = [&l](const DwObject& d, ReportObject o) {
        if (ReportBand* b = bandOf(l, d)) {
            b->objects.push_back(std::move(o));
            l.width = std::max(l.width, b->objects.back().x + b->objects.back().width);
        }
    };
    for (const TextDef& t : def.texts) {
        const QString kind = t.prop(QStringLiteral("kind")).toLower();
        ReportObject o = object(t, ReportObject::Kind::Text, t.prop(QStringLiteral("text")));
        if (kind == QLatin1String("line")) {
            o.kind = ReportObject::Kind::Line;
            o.x2 = t.intProp(QStringLiteral("x2"), o.x);
            o.y2 = t.intProp(QStringLiteral("y2"), o.y);
            // At least 1, so that a level or upright line still has an extent both ways: y and y2
            // both 40 give height 1.
            o.width = std::max(1, std::abs(o.x2 - o.x));
            o.height = std::max(1, std::abs(o.y2 - o.y));
        } else if (kind == QLatin1String("rectangle"))
            o.kind = ReportObject::Kind::Rectangle;
        o.penWidth = t.intProp(QStringLiteral("pen"), 4);
        place(t, o);
    }
    for (const ColumnDef& c : def.columns)
        if (c.props.contains(QStringLiteral("x")) || c.props.contains(QStringLiteral("width"))) {
            ReportObject o = object(c, ReportObject::Kind::Column, c.name);
            o.tabOrder = c.tabOrder;
            place(c, o);
        }
    // A list declared without positions shows every column side by side under its name.
    if (l.detail.objects.empty() && l.style != ReportLayout::Style::Composite &&
        def.style != Presentation::Graph) {
        // Computed fields and reports are placed later, so they do not prevent this. The objects
        // go straight into the detail and header bands, whatever band the column names.
        int x = 10;
        // The headings reach down to 4 + 64 = 68 units, so a lower header band is raised to hold
        // them.
        l.header.height = std::max(l.header.height, 80);
        for (const ColumnDef& c : def.columns) {
            // A text of size 20 gets 480 units, size 5 is raised to 200 and size 50 cut to 900.
            // Size 20 followed by a number puts the columns at 10 and 500, and x ends at 860.
            const int width =
                c.type.kind == ColumnType::Text ? std::clamp(c.type.size * 24, 200, 900) : 350;
            ReportObject o = object(c, ReportObject::Kind::Column, c.name);
            o.x = x;
            o.y = 4;
            o.width = width;
            o.height = 64;
            o.tabOrder = c.tabOrder;
            if (c.type.isNumber())
                o.align = ReportObject::Right;
            l.detail.objects.push_back(o);
            // Copied once position and alignment are set, so the heading lines up with its column.
            ReportObject h = o;
            h.kind = ReportObject::Kind::Text;
            h.name = c.name + QStringLiteral("_t");
            h.text = c.name;
            // The format is meant for the column's values, not for its name.
            h.format.clear();
            h.bold = true;
            l.header.objects.push_back(h);
            x += width + 10;
        }
        l.width = std::max(l.width, x);
    }
    for (const ComputeDef& c : def.computes)
        place(c, object(c, ReportObject::Kind::Compute, c.expression));
    // The object keeps the report's own name, under which DataWindow::input() files the nested
    // rows; its text is the data object to show.
    for (const ReportDef& r : def.reports)
        place(r, object(r, ReportObject::Kind::Report, r.dataObject));
    return l;
}

} // namespace rt
