#include "runtime/dw/dataobjects.h"

// The credit cards accepted, as a drop-down list of payment methods: read-only.
RT_DATAOBJECT(d_credit_card2) {
    rt::DataObjectDef d("d_credit_card2");
    d.select("SELECT credit_card_name FROM credit_card_tb");
    d.sortBy("credit_card_name A");
    d.column("credit_card_name", rt::ColumnType::text(35)).at(9, 4, 1211, 64);
    d.bandHeight(rt::Band::Detail, 76);
    return d;
}
