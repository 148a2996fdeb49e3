/*
 * Defines the editable discount list, stored in discount_tb under its code. The shared style sets
 * the bands and headings first, then this code overrides the detail height and the titles' place
 * for the taller rows. The columns are made in the order of the SELECT and of Discounts::Column,
 * and the three must stay in step.
 */
#include "controls/d_discounts.h"

#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

RT_DATAOBJECT(d_discounts) {
    rt::DataObjectDef d("d_discounts");
    d.select("SELECT discount_code, discount_name, discount_percentage, discount_amount "
             "FROM discount_tb");
    // Titles 136 high over fields 84 high, both 12 below their band's top.
    ControlsStyle::listBands(d, 156);
    d.bandHeight(rt::Band::Detail, 100);
    d.column("discount_code", rt::ColumnType::text(10))
        .key()
        .at(9, 12, 398, 84)
        .tab(10)
        .align(rt::Alignment::Center)
        .format("[general]")
        .mask("XXXXXXXXXX");
    d.column("discount_name", rt::ColumnType::text(35))
        .at(416, 12, 969, 84)
        .tab(20)
        .format("[general]")
        .mask(QString(35, QLatin1Char('X')));
    d.column("discount_percentage", rt::ColumnType::decimal(2))
        .at(1394, 12, 270, 84)
        .tab(30)
        .align(rt::Alignment::Center)
        .format(ControlsStyle::kMoney)
        .mask("##,###.00");
    d.column("discount_amount", rt::ColumnType::decimal(2))
        .at(1673, 12, 375, 84)
        .tab(40)
        .align(rt::Alignment::Right)
        .format(ControlsStyle::kMoney);
    ControlsStyle::headings(d, {{"discount_code", "Discount Code"},
                                {"discount_name", "Discount Name"},
                                {"discount_percentage", "%"},
                                {"discount_amount", "Amount"}});
    // headings() has just set y 4 and height 144 (156 - 12), so this has to run after it. It
    // touches all the object's texts, so a text that is not a title belongs after the loop.
    for (rt::TextDef& title : d.texts)
        title.set(QStringLiteral("y"), QStringLiteral("12"))
            .set(QStringLiteral("height"), QStringLiteral("136"))
            .align(rt::Alignment::Center);
    d.update("discount_tb");
    return d;
}
