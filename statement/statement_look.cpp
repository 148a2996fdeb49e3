/*
 * Supplies the colours, the amount format and the ready-styled objects from which the statement's
 * data objects are put together. Each object builder adds one named object to the definition it is
 * given, applies the common style and returns a reference to it, so that callers can chain further
 * settings or override the style.
 */
#include "statement/statement_look.h"

#include "runtime/ui/colors.h"

namespace statement_look {

// Attributes take a colour as the decimal text of its packed number, hence a string and not an
// integer.
QString colour(int red, int green, int blue) {
    return QString::number(rt::RGB(red, green, blue));
}
QString paleBlue() {
    return colour(231, 238, 254);
}
QString paleYellow() {
    return colour(255, 242, 191);
}
QString blue() {
    return colour(0, 0, 255);
}
QString darkBlue() {
    return colour(0, 0, 196);
}
QString maroon() {
    return colour(128, 0, 0);
}
QString red() {
    return colour(255, 0, 0);
}
QString white() {
    return colour(255, 255, 255);
}

// The part after the semicolon is for negative values: 1234.5 prints as 1,234.50 and -1234.5 as
// (1,234.50) in red.
const char* const kAmount = "###,##0.00;[RED](###,##0.00)";

// Every company row pairs with the reservation, so two company rows would give the section two
// rows. `columns` is a finished comma-separated list.
QString reservationWithCompany(const QString& columns) {
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral(" FROM reservations_tb, company_tb "
                          "WHERE reservations_tb.reservation_number = ?");
}

rt::TextDef& label(rt::DataObjectDef& d, const QString& name, const QString& text, int x, int y,
                   int width, int height) {
    return font(d.text(name, text).in(rt::Band::Detail).at(x, y, width, height));
}

rt::TextDef& caption(rt::DataObjectDef& d, const QString& name, const QString& text, int x, int y,
                     int width, rt::Band band, int height) {
    return font(d.text(name, text).in(band).at(x, y, width, height))
        .align(rt::Alignment::Center)
        .border(kBox)
        .background(paleBlue());
}

// Width and height are differences, so the end point should not lie left of or above the start.
// The end is also stored as x2 and y2.
rt::TextDef& line(rt::DataObjectDef& d, const QString& name, int x1, int y1, int x2, int y2) {
    return d.text(name, QString())
        .in(rt::Band::Detail)
        .at(x1, y1, x2 - x1, y2 - y1)
        .set(QStringLiteral("kind"), QStringLiteral("line"))
        .set(QStringLiteral("x2"), QString::number(x2))
        .set(QStringLiteral("y2"), QString::number(y2))
        .color(blue());
}

rt::ComputeDef& amount(rt::DataObjectDef& d, const QString& name, const QString& expression, int x,
                       int y, int width, const QString& background, rt::Band band, int height) {
    return font(d.compute(name, expression).in(band).at(x, y, width, height))
        .align(rt::Alignment::Right)
        .border(kBox)
        .background(background)
        .format(QString::fromLatin1(kAmount));
}

// `x` is the left edge of the amount's box; the sign starts 8 units further in to clear the
// border.
rt::ComputeDef& currency(rt::DataObjectDef& d, const QString& name, const QString& signColumn,
                         int x, int y, rt::Band band) {
    return font(d.compute(name, signColumn).in(band).at(x + 8, y, 60, 72));
}

// The text before the tab is the attribute's plain value, here visible; the expression after it
// decides for each row.
QString shownWhen(const QString& expression) {
    return QStringLiteral("1\t") + expression;
}

} // namespace statement_look
