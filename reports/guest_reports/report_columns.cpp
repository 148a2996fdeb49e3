/*
 * Fills a definition with the common report page: columns with their headings, a top line with
 * date, titles, period caption and page number, the band heights and finally the SELECT. The
 * column list is walked twice, once to define the columns and once to name them in the query, so
 * both follow the same order. No WHERE is written, which lets callers append their own to the
 * finished SQL.
 */
#include "reports/guest_reports/report_columns.h"

#include "runtime/ui/colors.h"

#include <QStringList>

namespace {
QString colour(long c) {
    return QString::number(c);
}
constexpr long kLavender = rt::RGB(232, 232, 255);
} // namespace

void f_build_period_report(rt::DataObjectDef& d, std::initializer_list<ReportColumn> columns,
                           const ReportHeader& h) {
    for (const ReportColumn& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        rt::ColumnDef& col = d.column(name, c.type);
        // Skips only the layout: the second walk still puts the column into the SELECT, so its
        // value comes with each row.
        if (!c.heading) {
            col.hidden();
            continue;
        }
        col.at(c.x, 4, c.width, 88)
            .align(c.align)
            .bold()
            .fontSize(10)
            .format(QString::fromLatin1(c.format));
        if (c.background >= 0)
            col.background(colour(c.background));
        d.heading(name, QString::fromLatin1(c.heading))
            .in(rt::Band::Header)
            .at(c.x, h.headingY, c.width, 144)
            .align(rt::Alignment::Center)
            .border(6)
            .bold()
            .fontSize(10)
            .background(colour(kLavender));
    }
    d.compute(QStringLiteral("print_date"), QStringLiteral("today()"))
        .in(rt::Band::Header)
        .at(9, 28, h.dateWidth, 64)
        .align(rt::Alignment::Center)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("dd-mmm-yyyy"))
        .background(colour(kLavender));
    // Titles carry no names of their own and are numbered from 1: title_1, title_2.
    int n = 0;
    for (const ReportTitle& t : h.titles)
        d.text(QStringLiteral("title_%1").arg(++n), QString::fromLatin1(t.text))
            .in(rt::Band::Header)
            .at(t.x, 28, t.width, 80)
            .align(rt::Alignment::Center)
            .border(6)
            .bold()
            .fontSize(12)
            .background(colour(rt::RGB(255, 241, 191)));
    // Generic because a text and a computed field are different types that get the same look here.
    auto caption = [&](auto& object) {
        object.in(rt::Band::Header)
            .at(h.captionX, 28, h.captionWidth, 80)
            .align(rt::Alignment::Center)
            .border(6)
            .bold()
            .fontSize(12)
            .color(colour(rt::RGB(255, 255, 255)))
            .background(colour(rt::RGB(119, 69, 186)));
    };
    if (h.captionIsText) {
        caption(d.text(QStringLiteral("period_t"), QString::fromLatin1(h.caption)));
    } else {
        rt::ComputeDef& c = d.compute(QStringLiteral("period_c"), QString::fromLatin1(h.caption));
        caption(c);
        c.format(QStringLiteral("[general]"));
    }
    d.compute(QStringLiteral("page_c"), QString::fromLatin1(h.page))
        .in(rt::Band::Header)
        .at(h.pageX, 28, h.pageWidth, 64)
        .align(rt::Alignment::Center)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"))
        .background(colour(kLavender));
    // Headings start at headingY and are 144 high, so 152 leaves 8 below them: a headingY of 148
    // gives a header of 300.
    d.bandHeight(rt::Band::Header, h.headingY + 152);
    // The value boxes reach from 4 to 92, which leaves 4 free above and below in each row.
    d.bandHeight(rt::Band::Detail, 96);
    QStringList names;
    for (const ReportColumn& c : columns)
        names << QStringLiteral("reservations_tb.") + QString::fromLatin1(c.name);
    d.select(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb"));
}
