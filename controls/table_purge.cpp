/*
 * Deletes old bookings and unused set-up rows in one write transaction that stays open until the
 * operator has answered. run() builds groups of SQL statements, picks those whose boxes are
 * checked and hands them one by one to runGroup(), which tallies the rows per table name.
 * question() and purged() read those tallies, so they make sense only after run() has returned
 * Done; commit() or rollback() must then end the transaction. An error in run() or commit() is
 * shown and rolled back, and if the rollback fails too the program is halted.
 */
#include "controls/table_purge.h"

#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"

#include <vector>

namespace {

// A reservation dated up to the purge date goes with all its payments and charges; a
// kept one keeps them; a payment or charge of no reservation goes by its own date.
const char* const kPayments =
    "DELETE FROM payments_tb WHERE EXISTS (SELECT 1 FROM reservations_tb r WHERE "
    "r.reservation_number = payments_tb.reservation_number AND r.reservation_date <= ?) OR "
    "(NOT EXISTS (SELECT 1 FROM reservations_tb r WHERE r.reservation_number = "
    "payments_tb.reservation_number) AND payments_tb.payment_date <= ?)";
// Both question marks take the purge date, hence the 2 in its group. With a purge on day 30, a
// charge of day 35 goes if its reservation is of day 20, stays if that is of day 32, and stays too
// if it has no reservation.
const char* const kCharges =
    "DELETE FROM charges_tb WHERE EXISTS (SELECT 1 FROM reservations_tb r WHERE "
    "r.reservation_number = charges_tb.reservation_number AND r.reservation_date <= ?) OR "
    "(NOT EXISTS (SELECT 1 FROM reservations_tb r WHERE r.reservation_number = "
    "charges_tb.reservation_number) AND charges_tb.charge_date <= ?)";
// Must run before the reservations are deleted, or there is nothing left to count. With a purge on
// day 30, a reservation of day 20 counts if it departs on day 33, but not if it departs on day 30
// itself.
const char* const kDepartingLater =
    "SELECT count(*) FROM reservations_tb WHERE reservation_date <= ? AND departure_date > ?";

} // namespace

// One statement of a group: its SQL, how many times it takes the purge date (-1: none,
// and its rows are not counted), and the name whose count it adds to.
struct TablePurge::Group {
    struct Statement {
        const char* sql;
        int dated;
        Name name;
    };
    const char* errorTitle;
    const char* rollbackText;
    std::vector<Statement> statements;
};

// Indexed by Name, so the order here must follow that enum; swapping two entries would show one
// table's rows under another's name.
const std::array<const char*, TablePurge::kNames> TablePurge::kNameText = {
    "Payments Table",    "Charges Table",          "Reservations Table",    "Housekeeping Table",
    "Credit Card Table", "Rooms and Rates Tables", "Rate Name Table",       "Rate Occupancy Table",
    "Rate Season Table", "Service Fees Table",     "Company Details Table", "Discount Type Table",
    "Agents Table"};

TablePurge::TablePurge(const std::array<bool, kBoxes>& checked, const QDate& purgeDate)
    : checked_(checked), date_(purgeDate) {}

TablePurge::Result TablePurge::run() {
    deleted_.fill(0);
    purged_.fill(false);
    departingLater_ = 0;

    const Group payments{"WARNING! - ERROR on Payments Table Purge",
                         "Payments Table Rollback FAILED!",
                         {{kPayments, 2, PaymentsTable}}};
    const Group charges{"WARNING! - ERROR on Charges Table Purge",
                        "Charges Table Rollback FAILED!",
                        {{kCharges, 2, ChargesTable}}};
    const Group reservations{
        "WARNING! - ERROR on Reservations Table Purge",
        "Reservations Table Rollback FAILED!",
        {{"DELETE FROM reservations_tb WHERE reservation_date <= ?", 1, ReservationsTable},
         {"DELETE FROM housekeeping_tb WHERE departure_date <= ?", 1, HousekeepingTable}}};
    // A card name goes when no payment uses it. With Reservations checked the old payments are
    // gone by then, so a card used only in those goes in the same run.
    const Group creditCards{
        "WARNING! - ERROR on Credit Card Table Purge",
        "Credit Card Table Rollback FAILED!",
        {{"DELETE FROM credit_card_tb WHERE NOT EXISTS (SELECT 1 FROM payments_tb p WHERE "
          "p.payment_method = credit_card_tb.credit_card_name)",
          0, CreditCardTable}}};
    // Rooms without a reservation go first, then the rates whose room is gone; the other way
    // round, the rates of a room deleted here would stay behind. Both counts add to one name: 2
    // rooms and 6 rates show as 8 rows.
    const Group rooms{
        "WARNING! - ERROR on Rooms Table Purge",
        "Rooms Table Rollback FAILED!",
        {{"DELETE FROM rooms_tb WHERE NOT EXISTS (SELECT 1 FROM reservations_tb r WHERE "
          "r.room_number = rooms_tb.room_number)",
          0, RoomsAndRatesTables},
         {"DELETE FROM room_rate_tb WHERE NOT EXISTS (SELECT 1 FROM rooms_tb x WHERE "
          "x.room_number = room_rate_tb.room_number)",
          0, RoomsAndRatesTables}}};
    const Group rateTypes{
        "WARNING! - ERROR on Rate Name Table Purge",
        "Rate Name Table Rollback FAILED!",
        {{"DELETE FROM rate_type_tb WHERE NOT EXISTS (SELECT 1 FROM room_rate_tb x WHERE "
          "x.rate_type = rate_type_tb.rate_type)",
          0, RateNameTable}}};
    const Group occupancy{
        "WARNING! - ERROR on Rate Occupancy Table Purge",
        "Rate Occupancy Table Rollback FAILED!",
        {{"DELETE FROM occupancy_tb WHERE NOT EXISTS (SELECT 1 FROM room_rate_tb x WHERE "
          "x.occupancy_type = occupancy_tb.occupancy_type)",
          0, RateOccupancyTable}}};
    const Group seasons{
        "WARNING! - ERROR on Rate Season Table Purge",
        "Rate Season Table Rollback FAILED!",
        {{"DELETE FROM season_tb WHERE NOT EXISTS (SELECT 1 FROM room_rate_tb x WHERE "
          "x.season_name = season_tb.season_name)",
          0, RateSeasonTable}}};
    const Group services{
        "WARNING! - ERROR on Service Fees Table Purge",
        "Service Fees Table Rollback FAILED!",
        {{"DELETE FROM service_tb WHERE NOT EXISTS (SELECT 1 FROM charges_tb c WHERE "
          "c.service_type = service_tb.service_type)",
          0, ServiceFeesTable}}};
    // Empties the table and puts back one default row, so a company record still exists
    // afterwards. The delete has 0 and is counted; the insert has -1 and is not.
    const Group company{"WARNING! - ERROR on Company Details Table Purge",
                        "Company Details Table Rollback FAILED!",
                        {{"DELETE FROM company_tb", 0, CompanyDetailsTable},
                         {"INSERT INTO company_tb (company_name, currency_sign) VALUES ('Your "
                          "Company Name', '$')",
                          -1, CompanyDetailsTable}}};
    const Group discounts{
        "WARNING! - ERROR on Discount Table Purge",
        "Discount Table Rollback FAILED!",
        {{"DELETE FROM discount_tb WHERE NOT EXISTS (SELECT 1 FROM reservations_tb r WHERE "
          "r.discount_code = discount_tb.discount_code)",
          0, DiscountTypeTable}}};
    const Group agents{
        "WARNING! - ERROR on Agents Table Purge",
        "Agents Table Rollback FAILED!",
        {{"DELETE FROM agents_tb WHERE NOT EXISTS (SELECT 1 FROM reservations_tb r WHERE "
          "r.agent_name = agents_tb.name)",
          0, AgentsTable}}};
    // The income statements' and check-out's work rows are remade when next needed.
    const Group work{"WARNING! - ERROR on Work Tables Purge",
                     "Work Tables Rollback FAILED!",
                     {{"DELETE FROM month_income_tb", -1, PaymentsTable},
                      {"DELETE FROM year_income_tb", -1, PaymentsTable},
                      {"DELETE FROM checkout_tb", -1, PaymentsTable}}};

    // Gives commit() and rollback() a text before runGroup() has set one. A transaction that
    // cannot begin is reported under the payments title, whichever boxes are checked.
    lastRollbackText_ = payments.rollbackText;
    if (sqlca.beginWrite() != 0)
        return fail(payments);

    std::vector<const Group*> run;
    if (checked_[Reservations]) {
        if (sqlca.selectInto(QString::fromLatin1(kDepartingLater), {date_, date_},
                             {&departingLater_}) != 0)
            return fail(reservations);
        // Payments and charges look up their reservation's date, so they must go before it does.
        // Were the reservations deleted first, a payment made after the purge date would count as
        // one without a reservation and be kept.
        run.insert(run.end(), {&payments, &charges, &reservations});
    }
    // Rooms comes before rate names, occupancies and seasons because those three test for use in
    // room_rate_tb, which the rooms group has just trimmed.
    const std::pair<Box, const Group*> controlGroups[] = {
        {CreditCards, &creditCards}, {Rooms, &rooms},     {RateTypes, &rateTypes},
        {Occupancy, &occupancy},     {Seasons, &seasons}, {Services, &services}};
    for (const auto& [box, group] : controlGroups)
        if (checked_[box])
            run.push_back(group);
    // The company record is only replaced when every other table is purged as well.
    bool allOthers = true;
    // One unchecked box among the other nine is enough to skip the company group, without a
    // message; companyPurged() then stays false.
    for (int b = 0; b < kBoxes; ++b)
        if (b != Company && !checked_[size_t(b)])
            allOthers = false;
    if (allOthers && checked_[Company])
        run.push_back(&company);
    if (checked_[Discounts])
        run.push_back(&discounts);
    if (checked_[Agents])
        run.push_back(&agents);
    // Runs whatever is checked. Its statements have -1, so the PaymentsTable named in them is
    // never used.
    run.push_back(&work);

    for (const Group* g : run) {
        const Result r = runGroup(*g);
        if (r != Done)
            return r;
    }
    return Done;
}

TablePurge::Result TablePurge::runGroup(const Group& g) {
    lastRollbackText_ = g.rollbackText;
    for (const Group::Statement& s : g.statements) {
        std::vector<rt::Value> args;
        // Binds the date once per question mark; 0 and -1 both bind nothing and differ only in the
        // counting below.
        for (int i = 0; i < s.dated; ++i)
            args.push_back(date_);
        if (sqlca.execute(QString::fromLatin1(s.sql), args) != 0)
            return fail(g);
        // The work tables and the company row put back count for nothing shown.
        if (s.dated >= 0) {
            // Adds rather than sets, as two statements may share a name. The name is marked even
            // when no row went, so the question then lists it with 0 rows.
            deleted_[size_t(s.name)] += sqlca.SQLNRows;
            purged_[size_t(s.name)] = true;
        }
    }
    return Done;
}

QString TablePurge::question() const {
    QString text = QStringLiteral("The Purge will delete:\n");
    for (int n = 0; n < kNames; ++n) {
        if (!purged_[size_t(n)])
            continue;
        const long rows = deleted_[size_t(n)];
        text += QStringLiteral("\n\t%1: %2 %3")
                    .arg(QString::fromLatin1(kNameText[size_t(n)]))
                    .arg(rows)
                    .arg(rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
        if (n == ReservationsTable && departingLater_ > 0)
            text +=
                QStringLiteral("\n\t\t(%1 departing after the Purge Date)").arg(departingLater_);
    }
    return text + QStringLiteral("\n\n\t\tDo you wish to proceed?");
}

QStringList TablePurge::purged() const {
    QStringList names;
    for (int n = 0; n < kNames; ++n)
        if (purged_[size_t(n)])
            names << QString::fromLatin1(kNameText[size_t(n)]);
    return names;
}

// Shows the error before rolling back, while sqlca still holds the failed statement's text.
// Clearing purged_ makes purged() empty and companyPurged() false. Never returns Done.
TablePurge::Result TablePurge::fail(const Group& g) {
    rt::MessageBox(QString::fromLatin1(g.errorTitle), sqlca.SQLErrText, rt::StopSign);
    purged_.fill(false);
    return rollbackOrHalt(g.rollbackText) == Halted ? Halted : Failed;
}

// Done here means only that the rollback worked; fail() and commit() turn it into Failed.
TablePurge::Result TablePurge::rollbackOrHalt(const char* rollbackText) {
    if (sqlca.rollback() == 0)
        return Done;
    // Ending through the close handler would commit the half-done purge at disconnect.
    rt::MessageBox(QStringLiteral("ERROR!"), QString::fromLatin1(rollbackText), rt::StopSign);
    rt::halt();
    return Halted;
}

// After a full run lastRollbackText_ is the work tables' text, that group being the last.
TablePurge::Result TablePurge::commit() {
    if (sqlca.commit() != 0) {
        rt::MessageBox(QStringLiteral("WARNING! - ERROR on Purge"), sqlca.SQLErrText, rt::StopSign);
        purged_.fill(false);
        return rollbackOrHalt(lastRollbackText_) == Halted ? Halted : Failed;
    }
    return Done;
}

// Leaves purged_ and the counts as run() set them, so after this purged() still names tables whose
// rows are back.
TablePurge::Result TablePurge::rollback() {
    return rollbackOrHalt(lastRollbackText_);
}
