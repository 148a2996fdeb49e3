/*
 * Looks up an object of a layout by name, without regard to case, and gives back a pointer into
 * the layout's own vectors, or null when no band has it.
 */
#include "runtime/dwui/reportlayout.h"

namespace rt {

ReportObject* ReportLayout::find(const QString& name) {
    return const_cast<ReportObject*>(std::as_const(*this).find(name));
}

const ReportObject* ReportLayout::find(const QString& name) const {
    auto inBand = [&name](const ReportBand& b) -> const ReportObject* {
        for (const auto& o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                return &o;
        return nullptr;
    };
    // The first match wins, so an object in a group band is found last.
    for (const ReportBand* b : {&header, &detail, &summary, &footer})
        if (auto* o = inBand(*b))
            return o;
    for (const auto& g : groups)
        for (const ReportBand* b : {&g.header, &g.trailer})
            if (auto* o = inBand(*b))
                return o;
    return nullptr;
}

} // namespace rt
