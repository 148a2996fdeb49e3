#include "controls/d_discounts.h"

#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

RT_DATAOBJECT(d_discounts) {
    rt::DataObjectDef d("d_discounts");
    d.select("SELECT discount_code, discount_name, discount_percentage, discount_amount "
             "FROM discount_tb");
    // A title row of two lines over one line a discount code.
    ControlsStyle::listBands(d, 148);
    d.column("discount_code", rt::ColumnType::text(10))
        .key()
        .at(9, 4, 398)
        .tab(10)
        .align(rt::Alignment::Center)
        .format("[general]")
        .mask("XXXXXXXXXX");
    d.column("discount_name", rt::ColumnType::text(35))
        .at(416, 4, 969)
        .tab(20)
        .mask(QString(35, QLatin1Char('X')));
    d.column("discount_percentage", rt::ColumnType::decimal(2))
        .at(1394, 4, 270)
        .tab(30)
        .align(rt::Alignment::Center)
        .format(ControlsStyle::kMoney)
        .mask("##,###.00");
    d.column("discount_amount", rt::ColumnType::decimal(2))
        .at(1673, 4, 375)
        .tab(40)
        .align(rt::Alignment::Right)
        .format(ControlsStyle::kMoney);
    ControlsStyle::headings(d, {{"discount_code", "Discount Code"},
                                {"discount_name", "Discount Name"},
                                {"discount_percentage", "%"},
                                {"discount_amount", "Amount"}});
    d.update("discount_tb");
    return d;
}
