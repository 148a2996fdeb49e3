// Delete in the set-up lists writes the removal alone: a change that Save refused stays
// pending and unwritten.
#include "tests/controls/controlstest.h"

namespace {

// One set-up list with two seeded rows: one is changed in a way Save refuses, the other is
// deleted.
struct DeleteCase {
    const char* name;
    const char* window;
    QStringList seed; // statements run before the window opens
    // The change that Save refuses with a message titled `refusal`.
    std::function<void(rt::DataWindow*)> change;
    const char* refusal;
    const char* removed;     // the first column's value of the row deleted
    const char* table;       // where the list's rows are stored
    QStringList storedAfter; // the first column of `table`, sorted, after the delete
};

// Gives each case the controls fixture plus a reader of what the table holds.
class DeleteAlone : public ControlsTest, public ::testing::WithParamInterface<DeleteCase> {
protected:
    QStringList stored(const QString& table) {
        QStringList names;
        // Ends any transaction open on the shared connection, so a delete that was never committed
        // is undone here and does not pass as stored.
        sqlca.rollback();
        sqlca.selectRows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table), {},
                         [&names](std::vector<rt::Value>& v) { names << v[0].toString(); });
        // Ends the transaction the read itself may have begun, so the window's next statement
        // starts afresh.
        sqlca.rollback();
        return names;
    }
};

// Runs Save, Delete and Save again on one window: the first Save proves the change is refused, the
// delete must then store only the removal, and the last Save proves the change is still pending.
TEST_P(DeleteAlone, TheRefusedChangeStaysPendingAndUnwritten) {
    const DeleteCase& c = GetParam();
    for (const QString& sql : c.seed)
        run(sql);
    rt::Window* w = openWindow<rt::Window>(c.window);
    ASSERT_NE(w, nullptr);
    auto* dw = w->control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
    c.change(dw);
    messages.expect(QString::fromLatin1(c.refusal));
    press(w, "cb_update");
    ASSERT_EQ(messages.shown().size(), 1u) << "Save refuses the change";
    // Used only as the failure text of the check after the delete, to show what the table held
    // before it.
    const QStringList before = stored(QString::fromLatin1(c.table));

    // Searches from the last row up and ends at 0 when no row matches; testing row > 0 first keeps
    // row 0 from being read.
    long row = dw->rowcount();
    while (row > 0 && dw->getitemstring(row, 1) != QLatin1String(c.removed))
        --row;
    ASSERT_GT(row, 0);
    // Delete works on the current row, which must be moved off the changed row first.
    dw->setrow(row);
    messages.expect(QStringLiteral("DELETE"), 1);
    press(w, "cb_delete");
    // Entry 0 is the refusal from Save, so the confirmation is entry 1; value() gives an empty
    // string when there is no such entry.
    EXPECT_EQ(messages.log().value(1), "DELETE: Confirm: Delete this row?");
    EXPECT_EQ(stored(QString::fromLatin1(c.table)), c.storedAfter)
        << before.join(',').toStdString();
    EXPECT_EQ(dw->modifiedcount(), 1) << "the refused change waits for Save";

    // Save still refuses it.
    messages.clear();
    messages.expect(QString::fromLatin1(c.refusal));
    press(w, "cb_update");
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(stored(QString::fromLatin1(c.table)), c.storedAfter);
}

// In each case a payment, reservation or charge uses the name in row 2, which is why renaming it
// is refused. Visa is inserted before Amex and is still row 2, so the cases rely on the order the
// list shows, not on the order of insertion.
const DeleteCase deleteCases[] = {
    {"CreditCardRenamed",
     "w_credit_card",
     {"INSERT INTO credit_card_tb (credit_card_name) VALUES ('Visa')",
      "INSERT INTO credit_card_tb (credit_card_name) VALUES ('Amex')",
      "INSERT INTO reservations_tb (reservation_number) VALUES (1)",
      "INSERT INTO payments_tb (reservation_number, payment_no, payment_method) "
      "VALUES (1, 1, 'Visa')"},
     [](rt::DataWindow* dw) { dw->setitem(2, 1, QStringLiteral("Visa Gold")); },
     "INPUT ERROR",
     "Amex",
     "credit_card_tb",
     {"Visa"}},
    {"DiscountCodeRenamed",
     "w_discounts",
     {"INSERT INTO discount_tb VALUES ('EXT', 'Extended', 5, 0)",
      "INSERT INTO discount_tb VALUES ('LOY', 'Loyalty', 10, 0)",
      "INSERT INTO reservations_tb (reservation_number, discount_code) VALUES (1, 'LOY')"},
     [](rt::DataWindow* dw) { dw->setitem(2, 1, QStringLiteral("LOYAL")); },
     "INPUT ERROR",
     "EXT",
     "discount_tb",
     {"LOY"}},
    {"ServiceTypeRenamed",
     "w_service",
     {"INSERT INTO service_tb VALUES ('Bar', 0, 7)",
      "INSERT INTO service_tb VALUES ('Laundry', 5, 7)",
      "INSERT INTO reservations_tb (reservation_number) VALUES (1)",
      "INSERT INTO charges_tb (reservation_number, charge_no, service_type) "
      "VALUES (1, 1, 'Laundry')"},
     [](rt::DataWindow* dw) { dw->setitem(2, 1, QStringLiteral("Wash")); },
     "INPUT ERROR",
     "Bar",
     "service_tb",
     {"Laundry"}},
};

INSTANTIATE_TEST_SUITE_P(Lists, DeleteAlone, ::testing::ValuesIn(deleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
