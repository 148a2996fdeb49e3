/*
 * Defines a free-form layout of three labelled card fields over checkout_tb, with the reservation
 * number carried along unseen as the key. The label helper and the column that follows it are
 * given the same height on the form, which makes them one line.
 */
#include "runtime/dw/dataobjects.h"

// The card of a check-out payment as checkout_tb holds it (at most one row): edited in
// the save-options dialog, written there by statements of its own.
RT_DATAOBJECT(d_credit_card_checkout) {
    using T = rt::ColumnType;
    rt::DataObjectDef d("d_credit_card_checkout");
    d.presentation(rt::Presentation::Freeform);
    d.select("SELECT credit_card_name, credit_card_number, credit_card_expiry_date, "
             "reservation_number FROM checkout_tb");
    // The colour is packed with red in the lowest byte: 217 + 256 * 217 + 65536 * 255 = 16767449,
    // which is RGB(217, 217, 255).
    const QString lavender = QString::number(217 + 256 * 217 + 65536 * 255);
    auto label = [&d, &lavender](const char* name, const char* text, int y) {
        d.text(QString::fromLatin1(name), QString::fromLatin1(text))
            .in(rt::Band::Detail)
            .at(14, y, 503, 80)
            .border(6)
            .bold()
            .fontSize(12)
            .background(lavender);
    };
    label("payment_method_t", "Card Name", 4);
    // The name on the form differs from the table's, so db ties it to credit_card_name in the
    // SELECT.
    d.column("checkout_tb_credit_card_name", T::text(35))
        .db("credit_card_name")
        .at(535, 4, 937, 80)
        .border(5)
        .bold()
        .fontSize(12)
        .tab(10)
        .set(QStringLiteral("tag"), QStringLiteral("Card Name")) // its label is the method's
        .dddw("d_credit_card2", "credit_card_name", "credit_card_name");
    label("credit_card_number_t", "Card Number", 100);
    d.column("credit_card_number", T::text(35))
        .at(535, 100, 937, 80)
        .border(5)
        .bold()
        .fontSize(12)
        .align(rt::Alignment::Center)
        .tab(20)
        .limit(35);
    label("credit_card_expiry_date_t", "Expiry Date", 196);
    d.column("credit_card_expiry_date", T::text(10))
        .at(535, 196, 517, 80)
        .border(5)
        .bold()
        .fontSize(12)
        .align(rt::Alignment::Center)
        .tab(30)
        .mask("00/0000");
    // Hidden but still selected, since the key has to be in the row to identify it.
    d.column("checkout_tb_reservation_number", T::number()).db("reservation_number").key().hidden();
    d.bandHeight(rt::Band::Detail, 284);
    d.update("checkout_tb");
    return d;
}
