/*
 * Defines an editable one-column list whose single column is both the key and the value written
 * back to credit_card_tb.
 */
#include "controls/dataobject_style.h"
#include "runtime/dw/dataobjects.h"

// The credit cards accepted, by name.
RT_DATAOBJECT(d_credit_card) {
    rt::DataObjectDef d("d_credit_card");
    d.select("SELECT credit_card_name FROM credit_card_tb");
    d.sortBy("credit_card_name A");
    ControlsStyle::listBands(d);
    d.column("credit_card_name", rt::ColumnType::text(35))
        .key()
        .at(9, 4, 1211, 64)
        .tab(10)
        .format("[general]");
    // The heading comes out 64 high, 12 less than the header band's 76.
    ControlsStyle::headings(d, {{"credit_card_name", "Credit Card Name"}});
    d.update("credit_card_tb");
    return d;
}
