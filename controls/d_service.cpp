/*
 * Defines the editable service list, with service_type as the key for writing to service_tb. The
 * columns follow the order of the SELECT and of Service::Column, so a new one belongs at the same
 * place in all three.
 */
#include "controls/d_service.h"

#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

// The services that can be charged, with their fees and tax rates.
RT_DATAOBJECT(d_service) {
    rt::DataObjectDef d("d_service");
    d.select("SELECT service_type, service_fee, tax_percentage FROM service_tb");
    ControlsStyle::listBands(d);
    d.column("service_type", rt::ColumnType::text(25))
        .key()
        .at(9, 4, 773)
        .tab(10)
        .format("[general]");
    d.column("service_fee", rt::ColumnType::decimal(2))
        .at(791, 4, 393)
        .tab(20)
        .align(rt::Alignment::Right)
        .format(ControlsStyle::kMoney);
    // The part after the semicolon is for negative values: -5 shows as (5.00) in red.
    d.column("tax_percentage", rt::ColumnType::decimal(2))
        .at(1193, 4, 256)
        .tab(30)
        .align(rt::Alignment::Right)
        .format("#,##0.00;[RED](#,##0.00)");
    ControlsStyle::headings(d, {{"service_type", "Service Type"},
                                {"service_fee", "Service Fee"},
                                {"tax_percentage", "Tax %"}});
    d.update("service_tb");
    return d;
}
