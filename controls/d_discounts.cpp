#include "runtime/dw/dataobjects.h"

// The discount codes: the discounts window edits discount_tb through it, and the
// reservation detail lists its codes in a drop-down.
RT_DATAOBJECT(d_discounts) {
    rt::DataObjectDef d("d_discounts");
    d.select(QStringLiteral("SELECT discount_code, discount_name, discount_percentage, "
                            "discount_amount FROM discount_tb"));
    d.update(QStringLiteral("discount_tb"));
    d.bandHeight(rt::Band::Header, 156);
    d.bandHeight(rt::Band::Detail, 100);
    const QString money = QStringLiteral("###,##0.00;[RED](###,##0.00)");
    auto place = [&d](rt::ColumnDef& c, const char* title, int x, int width, rt::Alignment a,
                      int tab) {
        c.at(x, 12, width, 84).align(a).bold().fontSize(10).tab(tab);
        d.heading(c.name, QString::fromLatin1(title))
            .at(x, 12, width, 136)
            .align(rt::Alignment::Center)
            .bold()
            .fontSize(10);
    };
    rt::ColumnDef& code = d.column(QStringLiteral("discount_code"), rt::ColumnType::text(10));
    code.key().mask(QStringLiteral("XXXXXXXXXX")).format(QStringLiteral("[general]"));
    place(code, "Discount Code", 9, 398, rt::Alignment::Center, 10);
    rt::ColumnDef& name = d.column(QStringLiteral("discount_name"), rt::ColumnType::text(35));
    name.mask(QString(35, QLatin1Char('X'))).format(QStringLiteral("[general]"));
    place(name, "Discount Name", 416, 969, rt::Alignment::Left, 20);
    rt::ColumnDef& percent =
        d.column(QStringLiteral("discount_percentage"), rt::ColumnType::decimal(2));
    percent.mask(QStringLiteral("##,###.00")).format(money);
    place(percent, "%", 1394, 270, rt::Alignment::Center, 30);
    rt::ColumnDef& amount = d.column(QStringLiteral("discount_amount"), rt::ColumnType::decimal(2));
    amount.format(money);
    place(amount, "Amount", 1673, 375, rt::Alignment::Right, 40);
    return d;
}
