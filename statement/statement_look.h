#pragma once

#include "runtime/dw/dataobject.h"

#include <QString>

// The look shared by the guest statement's sections: colours, the amount format and
// the few kinds of printed object they are made of. Positions in layout units.
namespace statement_look {

QString colour(int red, int green, int blue);
QString paleBlue();
QString paleYellow();
QString blue();
QString darkBlue();
QString maroon();
QString red();
QString white();

// A result column: its name, the database column it reads and its type.
struct Column {
    const char* name;
    const char* source;
    rt::ColumnType type;
};

// Two places, thousands separators, negative amounts red and in brackets.
extern const char* const kAmount;

constexpr int kBox = 2;
constexpr int kRaised = 6;

// The sections' SELECT of one reservation's row with the company's row (no join
// condition: no company row, no row).
QString reservationWithCompany(const QString& columns);

// Bold Arial text of `points`.
template <class T> T& font(T& o, int points = 10) {
    return o.bold().fontSize(points);
}

// A label: a bold 10-point text of the detail band, black on white.
rt::TextDef& label(rt::DataObjectDef& d, const QString& name, const QString& text, int x, int y,
                   int width, int height = 72);
// A label on pale blue, boxed and centred (the stay table, the totals' captions).
rt::TextDef& caption(rt::DataObjectDef& d, const QString& name, const QString& text, int x, int y,
                     int width, rt::Band band = rt::Band::Detail, int height = 72);
// A line drawn from (x1, y) to (x2, y2) in blue.
rt::TextDef& line(rt::DataObjectDef& d, const QString& name, int x1, int y1, int x2, int y2);
// A computed amount, right-aligned and boxed on `background`.
rt::ComputeDef& amount(rt::DataObjectDef& d, const QString& name, const QString& expression, int x,
                       int y, int width, const QString& background,
                       rt::Band band = rt::Band::Detail, int height = 72);
// The company's currency sign inside the left edge of an amount's box; declared after
// the amount so that it is drawn over the box.
rt::ComputeDef& currency(rt::DataObjectDef& d, const QString& name, const QString& signColumn,
                         int x, int y, rt::Band band = rt::Band::Detail);
// A visibility expression as a stored attribute: shown unless the expression gives 0.
QString shownWhen(const QString& expression);

} // namespace statement_look
