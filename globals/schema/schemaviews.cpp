#include "globals/schema/schemadefinition.h"

// The report views. year(), month() and monthname() are SQL functions that every
// connection provides (see the SQL dialect); everything else is plain SQL that both
// databases accept. Money that the views compute is rounded to the places the reports
// read.

namespace schema {

const std::vector<View>& views() {
    static const std::vector<View> all = {
        {"bookings_vw",
         "SELECT arrival_date, departure_date, room_number, reservation_number, guest_name,\n"
         "       confirmed, room_rent, balance_due, check_in_time, check_out_time\n"
         "FROM reservations_tb"},

        // Income is what the income graph computes: room rent plus guest charges less
        // the agent's commission.
        {"income_vw",
         "SELECT substr(monthname(departure_date), 1, 3) AS month, room_number, arrival_date,\n"
         "       departure_date, reservation_number,\n"
         "       COALESCE(room_rent, 0) AS room_rent,\n"
         "       COALESCE(guest_charges, 0) AS guest_charges,\n"
         "       COALESCE(commission_amount, 0) AS commissions,\n"
         "       ROUND(COALESCE(room_rent, 0) + COALESCE(guest_charges, 0)\n"
         "             - COALESCE(commission_amount, 0), 2) AS income,\n"
         "       ROUND(COALESCE(room_rent, 0) + COALESCE(guest_charges, 0), 2) AS total_income,\n"
         "       COALESCE(tax_amount, 0) AS room_tax,\n"
         "       COALESCE(charges_tax_amount, 0) AS charges_tax,\n"
         "       ROUND(COALESCE(tax_amount, 0) + COALESCE(charges_tax_amount, 0), 2)\n"
         "           AS total_taxes\n"
         "FROM reservations_tb"},

        // The agent's reservations that earn a commission, as the commissions report
        // lists them, with the agent's name as the reservation spells it.
        {"agent_statement_vw",
         "SELECT r.agent_name, a.street, a.city, a.country, a.postal_code,\n"
         "       r.guest_name, r.reservation_number, r.reservation_date, r.arrival_date,\n"
         "       r.departure_date, r.commission_rate, r.room_rent, r.commission_amount\n"
         "FROM reservations_tb r\n"
         "JOIN agents_tb a ON a.name = r.agent_name\n"
         "WHERE r.commission_amount > 0"},

        // Every batch, also one whose item has gone.
        {"inventory_report_vw",
         "SELECT p.item_no, i.item_name, i.minimum_units, p.batch_no, p.date_purchased,\n"
         "       p.units_on_hand, p.unit_cost,\n"
         "       ROUND(p.units_on_hand * p.unit_cost, 4) AS total_cost,\n"
         "       p.location, p.supplier, p.units_in_batch\n"
         "FROM inventory_purchased_tb p\n"
         "LEFT JOIN inventory_items_tb i ON i.item_no = p.item_no"},

        // Every item, one without batches with nothing on hand.
        {"inventory_onhand_vw",
         "SELECT i.item_no, COALESCE(SUM(p.units_on_hand), 0) AS units_on_hand\n"
         "FROM inventory_items_tb i\n"
         "LEFT JOIN inventory_purchased_tb p ON p.item_no = i.item_no\n"
         "GROUP BY i.item_no"},

        // Every batch of every item; an item without batches gives one row without a
        // batch so that it still shows up for re-ordering. The re-order units are the
        // item's: its minimum less all its units on hand when those fall short.
        {"inventory_reorder_vw",
         "SELECT i.item_no, i.item_name, p.batch_no, p.units_on_hand,\n"
         "       ROUND(p.unit_cost, 2) AS unit_cost,\n"
         "       ROUND(p.units_on_hand * p.unit_cost, 2) AS total_cost,\n"
         "       p.location, p.supplier, i.minimum_units,\n"
         "       CASE WHEN o.units_on_hand < i.minimum_units\n"
         "            THEN i.minimum_units - o.units_on_hand ELSE 0 END AS reorder_units\n"
         "FROM inventory_items_tb i\n"
         "JOIN inventory_onhand_vw o ON o.item_no = i.item_no\n"
         "LEFT JOIN inventory_purchased_tb p ON p.item_no = i.item_no"},

        {"supplies_used_vw",
         "SELECT year(u.date_used) AS year, month(u.date_used) AS month, u.date_used,\n"
         "       i.item_name, u.item_no, u.batch_no, u.use_no, u.units_used,\n"
         "       u.unit_cost,\n"
         "       ROUND(u.total_cost, 2) AS total_cost_used\n"
         "FROM inventory_used_tb u\n"
         "LEFT JOIN inventory_items_tb i ON i.item_no = u.item_no"},
    };
    return all;
}

} // namespace schema
