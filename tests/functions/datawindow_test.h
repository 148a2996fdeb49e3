/*
 * Gives tests a DataWindow inside a form, together with the definitions and helpers to fill it and
 * to read its selection and focus. SetUp prepares the database and puts the focus on the entry
 * field, so a test can tell whether the code under test moved it. A test then either calls
 * showPayments or sets rooms() and the transaction itself before it retrieves.
 */
#pragma once

#include "hotel_test.h"
#include "runtime/dwui/datawindow.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

// A DataWindow on a form beside an entry field that holds the focus to begin with,
// listing one reservation's payments (or all rooms).
class DataWindowTest : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        // The payments here stand for any list: they need no reservation.
        withoutReservationReferences();
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(&entry);
        layout->addWidget(&dw);
        entry.setFocus();
    }
    static rt::DataObjectDef payments() {
        rt::DataObjectDef d("d_test_payments");
        d.select("SELECT reservation_number, payment_no, payment_amount FROM payments_tb"
                 " WHERE reservation_number = ? ORDER BY payment_no");
        d.argument("reservation_number", rt::ColumnType::number());
        d.column("reservation_number", rt::ColumnType::number()).key();
        d.column("payment_no", rt::ColumnType::number()).key();
        d.column("payment_amount", rt::ColumnType::decimal(2));
        d.update("payments_tb");
        return d;
    }
    static rt::DataObjectDef rooms() {
        rt::DataObjectDef d("d_test_rooms");
        d.select("SELECT room_number, location FROM rooms_tb ORDER BY room_number");
        d.column("room_number", rt::ColumnType::number()).key();
        d.column("location", rt::ColumnType::text(35));
        d.update("rooms_tb");
        return d;
    }
    // Numbers the payments from 1 and makes each amount ten times its number: a count of 3 stores
    // 10, 20 and 30.
    void addPayments(long reservation, int count) {
        for (int n = 1; n <= count; ++n)
            run("INSERT INTO payments_tb (reservation_number, payment_no, payment_amount)"
                " VALUES (?, ?, ?)",
                {reservation, n, rt::Decimal(n * 10)});
    }
    void showPayments(long reservation) {
        dw.setDataObject(payments());
        dw.settransobject(sqlca);
        dw.retrieve(reservation);
    }
    std::vector<long> selected() const {
        std::vector<long> rows;
        // Each call looks for the next selected row after the one given, and 0 ends the loop.
        for (long r = dw.getselectedrow(0); r > 0; r = dw.getselectedrow(r))
            rows.push_back(r);
        return rows;
    }
    bool focused() const { return form.focusWidget() == &dw; }

    // The layout makes entry and dw children of the form. Declared after it, they are destroyed
    // first and leave it in time; declared before it, they would still be its children when it
    // deletes them.
    QWidget form;
    QLineEdit entry;
    rt::DataWindow dw;
};
