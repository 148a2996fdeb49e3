#include "runtime/dw/dataobjects.h"

// The names of the credit cards accepted, for the drop-down lists that choose one.
RT_DATAOBJECT(d_credit_card2) {
    rt::DataObjectDef d("d_credit_card2");
    d.select("SELECT credit_card_name FROM credit_card_tb ORDER BY credit_card_name");
    d.column("credit_card_name", rt::ColumnType::text(35)).at(9, 4, 937, 64).format("[general]");
    return d;
}
