/*
 * Holds a table of windows, each row giving a title, the window that must be on top to open it,
 * and the input that does so, and finds the row for a title seen on screen. Rows chain: an opener
 * other than the frame is itself the title of another row, so following openers back from a window
 * leads to the frame.
 */
#include "tests/stress/windows.h"

namespace {

// An opener only: the frame has no row, so looking up its title gives nullptr. The text is the
// same as kFrameTitle in stresstools.h, double spaces included, and the two must change together.
constexpr const char* kFrame = "Lodvane  -  Main Window";
constexpr const char* kSetUp = "Set Up Control Tables";
constexpr const char* kInventory = "Inventory Control";
constexpr const char* kFinancials = "Financial Statements And Reports";
constexpr const char* kReservations = "Main Reservations Window";
constexpr const char* kGuestReports = "Guest Reports";

} // namespace

const std::vector<StressWindow>& stressWindows() {
    // Built on the first call and kept until the program ends, so pointers to its rows stay good.
    // To reach "Guest List", "r" at the frame opens the reservations window, a click at 0.838
    // 0.738 there opens "Guest Reports", and one at 0.729 0.363 opens the list. A letter counts
    // only with its opener: "p" differs between the frame and the inventory window.
    static const std::vector<StressWindow> all = {
        // The frame's buttons, by their letters, and its menus.
        {kSetUp, kFrame, "s"},
        {kInventory, kFrame, "i"},
        {kReservations, kFrame, "r"},
        {"Enter Charges incurred by a Guest", kFrame, "c"},
        {"Enter Guest Payments Received", kFrame, "p"},
        {"Display Rooms Available", kFrame, "a"},
        {"Bookings Report", kFrame, "b"},
        {"Checkout Report", kFrame, "k"},
        {"Room Housekeeping Status", kFrame, "o"},
        {kFinancials, kFrame, "f"},
        {"About Lodvane Hospitality Reservation", kFrame, "menu 237 0"},
        {"Print Setup", kFrame, "menu 75 0"},
        {"Send Email", kFrame, "alt+e"},
        {"Kalvenor", kFrame, "alt+n"},
        // Set up control tables.
        {"Set Up Company Details", kSetUp, "c"},
        {"Room Rate Parameters", kSetUp, "p"},
        {"Set Up Room Details", kSetUp, "r"},
        {"Set Up Room Rates", kSetUp, "a"},
        {"Set Up Guest Discounts", kSetUp, "d"},
        {"Set Up Service Types and Fees", kSetUp, "s"},
        {"Set Up Credit Cards Accepted", kSetUp, "e"},
        {"Set Up Booking Agents", kSetUp, "b"},
        {"Purge Data and Control Tables", kSetUp, "g"},
        {"User Access Maintenance", kSetUp, "u"},
        // Inventory.
        {"Inventory Purchases", kInventory, "p"},
        {"Inventory Used", kInventory, "e"},
        {"Inventory On Hand Report", kInventory, "o"},
        {"Inventory Report", kInventory, "r"},
        {"Inventory Used Report", kInventory, "u"},
        {"Maintain and Update Supplier Table", kInventory, "s"},
        {"Set Up Inventory Items", kInventory, "i"},
        {"Inventory Purge", kInventory, "g"},
        // Financials.
        {"Payments Report", kFinancials, "p"},
        {"Income Report", kFinancials, "i"},
        {"Income Statement and Taxes", kFinancials, "s"},
        {"Booking Agency Commissions", kFinancials, "c"},
        {"Taxes Payable Report", kFinancials, "t"},
        // The reservations window's buttons.
        {"Reservation Confirmation", kReservations, "at 0.838 0.559"},
        {"Print Guest Statement", kReservations, "at 0.838 0.618"},
        {"CHECK OUT", kReservations, "at 0.838 0.678"},
        {kGuestReports, kReservations, "at 0.838 0.738"},
        {"Search Utility", kReservations, "alt+s"},
        {"DELETE", kReservations, "at 0.275 0.836"},
        // A report's print and export.
        {"Print Utility", "Room Housekeeping Status", "alt+p"},
        {"Select File", "Checkout Report", "alt+e"},
        // Guest reports.
        {"Guest List", kGuestReports, "at 0.729 0.363"},
        {"Booking Source Report", kGuestReports, "at 0.729 0.484"},
    };
    return all;
}

// Case counts, and the shown title may run on past the row's words. For "Inventory Used Report"
// the rows of 14 and 21 characters both fit, and the longer wins whatever their order in the
// table.
const StressWindow* stressWindow(const QString& title) {
    const StressWindow* best = nullptr;
    // The longest title that fits: "Inventory Used Report" before "Inventory Used".
    for (const StressWindow& w : stressWindows())
        if (title.trimmed().startsWith(QString::fromUtf8(w.title)) &&
            (!best || qstrlen(w.title) > qstrlen(best->title)))
            best = &w;
    return best;
}
