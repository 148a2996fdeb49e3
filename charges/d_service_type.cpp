/*
 * Defines the two-column list that d_charges_detail attaches to its service_type column by the
 * name d_service_type.
 */
#include "charges/d_service_type.h"

#include "runtime/dw/dataobjects.h"

// The service types with their fees: the drop-down of a charge's service.
RT_DATAOBJECT(d_service_type) {
    rt::DataObjectDef d("d_service_type");
    // Only the fee is shown; the tax percentage is read separately by
    // w_charges::dw_detail_itemchanged() once a service is chosen.
    d.select("SELECT service_type, service_fee FROM service_tb");
    d.sortBy("service_type A");
    d.column("service_type", rt::ColumnType::text(25)).at(9, 4, 700, 64).format("[general]");
    d.column("service_fee", rt::ColumnType::decimal(2))
        .at(718, 4, 350, 64)
        .align(rt::Alignment::Right)
        .format("###,##0.00;[RED](###,##0.00)");
    d.heading("service_type", "Service Type").at(9, 4, 700, 64).bold().fontSize(10);
    d.heading("service_fee", "Service Fee").at(718, 4, 350, 64).bold().fontSize(10);
    d.bandHeight(rt::Band::Header, 76);
    d.bandHeight(rt::Band::Detail, 76);
    return d;
}
