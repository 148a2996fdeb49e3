/*
 * Builds an invented hotel from a size and a seed and writes it through one database transaction,
 * replacing what the tables held. generate() empties the tables, then writes the control tables,
 * the reservations with their payments, charges and housekeeping, and last the inventory. The
 * constant arrays and small helpers supply names, prices and room numbers; rows of different
 * tables agree because they are worked out from the same index into them. Each writing step has
 * its own random stream, so changing the draws of one leaves the others alone. A failed statement
 * ends in fail(), which keeps the message and rolls back.
 */
#include "bench/hotel_generator.h"

#include "bench/batch_inserter.h"

#include <QTime>
#include <algorithm>
#include <array>
#include <vector>

using rt::Decimal;
using rt::Value;

namespace {

// splitmix64: the same numbers on every platform and compiler, unlike <random>'s
// distributions.
class Random {
public:
    explicit Random(quint64 seed) : s_(seed) {}
    // The state only moves on by a fixed step, wrapping at 64 bits; the shifts and multiplications
    // scramble a copy of it. A result therefore depends on the seed and the number of earlier
    // calls, and one draw added or removed shifts all later values of the same stream.
    quint64 next() {
        quint64 z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n of one or less it returns 0 without drawing, which avoids a
    // remainder by zero and leaves the stream where it was.
    int below(int n) { return n <= 1 ? 0 : int(next() % quint64(n)); }
    // True with the given chance in percent.
    bool percent(int p) { return below(100) < p; }
    template <typename T, size_t N> const T& pick(const std::array<T, N>& a) {
        return a[size_t(below(int(N)))];
    }

private:
    quint64 s_;
};

// Factors and prices are kept as text, so that a value such as 0.85 reaches Decimal without
// passing through a binary floating point number.
Decimal dec(const char* text) {
    return Decimal::fromString(QString::fromLatin1(text));
}
// Rounded to cents at once, so sums are built from the same amounts that are stored: 7.25 percent
// of 38.50 is 2.79125 and becomes 2.79.
Decimal percentOf(const Decimal& amount, const Decimal& pct) {
    return (amount * pct / Decimal(100)).round(2);
}

// Each name array runs parallel to its factor array, and the index is what the code passes around.
// Reordering one means reordering the other, and also the literal rate type indexes in
// writeReservations().
const std::array<const char*, 4> RateTypes = {"Standard", "Corporate", "Weekly", "Government"};
const std::array<const char*, 4> RateTypeFactors = {"1.00", "0.90", "0.85", "0.80"};
const std::array<const char*, 4> Occupancies = {"Single", "Double", "Triple", "Family"};
const std::array<const char*, 4> OccupancyFactors = {"1.00", "1.15", "1.30", "1.40"};
const std::array<const char*, 4> Seasons = {"Low", "Shoulder", "High", "Holiday"};
const std::array<const char*, 4> SeasonFactors = {"0.85", "1.00", "1.25", "1.40"};
// Season of each month, January first.
const std::array<int, 12> SeasonOfMonth = {0, 0, 0, 1, 1, 2, 2, 2, 2, 1, 0, 3};

// The fee is the price of one unit and the tax a percentage. A charge takes one to three units and
// is taxed on the product.
struct Service {
    const char* type;
    const char* fee;
    const char* tax;
};
const std::array<Service, 8> Services = {{{"Restaurant", "38.50", "7.25"},
                                          {"Bar", "18.00", "7.25"},
                                          {"Room Service", "24.75", "7.25"},
                                          {"Laundry", "12.00", "5.00"},
                                          {"Telephone", "4.60", "0.00"},
                                          {"Minibar", "9.80", "7.25"},
                                          {"Parking", "15.00", "5.00"},
                                          {"Spa", "65.00", "7.25"}}};

// An entry sets either the percentage or the amount and leaves the other at zero.
// writeReservations() looks at the amount first and uses the percentage only when the amount is
// zero.
struct Discount {
    const char* code;
    const char* name;
    const char* percentage;
    const char* amount;
};
const std::array<Discount, 4> Discounts = {{{"AAA", "Automobile club", "10.00", "0.00"},
                                            {"SENIOR", "Seniors", "15.00", "0.00"},
                                            {"RETURN", "Returning guest", "0.00", "20.00"},
                                            {"WINTER", "Winter promotion", "20.00", "0.00"}}};

const std::array<const char*, 4> Cards = {"Visa", "MasterCard", "American Express", "Discover"};
const std::array<const char*, 3> OtherSources = {"Newspaper", "Email", "Internet"};

const std::array<const char*, 40> LastNames = {
    "Smith",  "Johnson",  "Williams", "Brown",  "Jones",    "Garcia",   "Miller",  "Davis",
    "Wilson", "Anderson", "Taylor",   "Thomas", "Moore",    "Martin",   "Jackson", "Thompson",
    "White",  "Harris",   "Clark",    "Lewis",  "Robinson", "Walker",   "Young",   "Allen",
    "King",   "Wright",   "Scott",    "Hill",   "Green",    "Adams",    "Baker",   "Nelson",
    "Carter", "Mitchell", "Roberts",  "Turner", "Phillips", "Campbell", "Parker",  "Evans"};
const std::array<const char*, 40> FirstNames = {
    "James", "Mary",    "John",   "Patricia", "Robert", "Jennifer", "Michael", "Linda",
    "David", "Barbara", "Paul",   "Susan",    "Mark",   "Karen",    "George",  "Nancy",
    "Peter", "Lisa",    "Steven", "Betty",    "Daniel", "Helen",    "Kevin",   "Sandra",
    "Brian", "Donna",   "Edward", "Carol",    "Ronald", "Ruth",     "Anthony", "Sharon",
    "Frank", "Laura",   "Gary",   "Emily",    "Eric",   "Anna",     "Henry",   "Claire"};

// A surname's second part, told apart by the reservation's number: syllables for the
// number's digits in base 32, at least two of them.
QString distinctPart(long long number) {
    // There must be 32 entries, one for each digit. No two-letter syllable is the start of a
    // three-letter one, so a joined part can be read back in one way only and different numbers
    // never share a part.
    static const std::array<const char*, 32> syllables = {
        "ba", "ke", "lo", "mi",  "nu",  "ra",  "si",  "to",  "ve",  "da", "fe",
        "go", "hi", "ju", "ka",  "le",  "mo",  "ne",  "pa",  "ri",  "sa", "te",
        "vi", "wo", "za", "ber", "con", "del", "far", "gan", "hol", "mar"};
    QString part;
    int count = 0;
    // Digits come out lowest first, so each is put in front. The count condition pads small
    // numbers with a leading zero digit: 5 gives Bara, 33 gives Keke and 1000 gives Marve. It also
    // means that the part is never empty when its first letter is raised.
    for (long long n = number; n > 0 || count < 2; n /= 32, ++count)
        part.prepend(QLatin1String(syllables[size_t(n % 32)]));
    part[0] = part[0].toUpper();
    return part;
}

struct Place {
    const char* city;
    const char* state;
    const char* country;
    const char* postal;
};
const std::array<Place, 10> Places = {{{"Toronto", "Ontario", "Canada", "M5V 2T6"},
                                       {"Vancouver", "British Columbia", "Canada", "V6B 1A1"},
                                       {"Seattle", "Washington", "USA", "98101"},
                                       {"Portland", "Oregon", "USA", "97205"},
                                       {"Boston", "Massachusetts", "USA", "02108"},
                                       {"Chicago", "Illinois", "USA", "60601"},
                                       {"Denver", "Colorado", "USA", "80202"},
                                       {"Halifax", "Nova Scotia", "Canada", "B3H 1A1"},
                                       {"London", "", "United Kingdom", "SW1A 1AA"},
                                       {"Dublin", "", "Ireland", "D02 X285"}}};
const std::array<const char*, 10> Streets = {
    "Main Street", "King Street", "Oak Avenue",   "Harbour Road", "Maple Drive",
    "Church Lane", "Park Avenue", "Station Road", "Elm Street",   "Lake Shore Boulevard"};

const std::array<const char*, 20> Supplies = {
    "Bath towels",    "Hand towels",   "Face cloths",   "Bed sheets",        "Pillow cases",
    "Soap bars",      "Shampoo",       "Conditioner",   "Toilet paper",      "Tissues",
    "Coffee pods",    "Tea bags",      "Sugar sachets", "Creamer",           "Light bulbs",
    "Cleaning spray", "Glass cleaner", "Garbage bags",  "Laundry detergent", "Notepads"};

// The remainder by four is the bed kind that writeControlTables() gives the room, and the division
// by 20 is its floor counted from zero. Index 23 costs 79 + 60 + 2 = 141.
Decimal roomBaseRate(int roomIndex) {
    // Larger rooms on higher floors cost more.
    return Decimal(79 + 20 * (roomIndex % 4) + 2 * (roomIndex / 20));
}

// Used for both the rate table and the reservations, so a stay is charged exactly the listed rate.
// Rounding to a whole amount comes once, after all the factors: room 0, Weekly, Double, High is 79
// * 0.85 * 1.15 * 1.25 = 96.528125, stored as 97.00.
Decimal rateFor(int roomIndex, int rateType, int occupancy, int season) {
    return (roomBaseRate(roomIndex) * dec(RateTypeFactors[size_t(rateType)]) *
            dec(OccupancyFactors[size_t(occupancy)]) * dec(SeasonFactors[size_t(season)]))
        .round(0)
        .withScale(2);
}

// Twenty rooms to a floor: index 0 is 101, 19 is 120 and 20 is 201. The same 20 stands in
// roomBaseRate() and in the location texts, and these must change together.
int roomNumber(int roomIndex) {
    return (roomIndex / 20 + 1) * 100 + roomIndex % 20 + 1;
}

// The room is the index from zero, not the number on the door. The departure day is not slept in,
// and booked is never later than the arrival or today.
struct Stay {
    int room = 0;
    QDate arrival, departure, booked;
};

// London and Dublin have an empty state in Places; it is stored as null instead of an empty text.
Value orNull(const QString& s) {
    return s.isEmpty() ? Value() : Value(s);
}

// Rows are matched to these names by position, so a column added or moved here needs the same
// change in the long value list at the end of the loop in writeReservations().
const QStringList ReservationColumns = {"reservation_number",
                                        "reservation_date",
                                        "room_number",
                                        "confirmed",
                                        "guest_name",
                                        "street_address",
                                        "city",
                                        "postal_code",
                                        "state_province",
                                        "country",
                                        "phone_number",
                                        "email_address",
                                        "number_in_party",
                                        "arrival_date",
                                        "departure_date",
                                        "deposit_received",
                                        "personal_id",
                                        "room_rate",
                                        "room_rent",
                                        "tax_rate",
                                        "tax_amount",
                                        "guest_payments",
                                        "guest_charges",
                                        "season",
                                        "rate_type",
                                        "balance_due",
                                        "charges_tax_amount",
                                        "agent_name",
                                        "commission_rate",
                                        "commission_amount",
                                        "occupancy",
                                        "discount",
                                        "discount_percentage",
                                        "discount_code",
                                        "note",
                                        "check_in_time",
                                        "check_out_time",
                                        "subtract_deposit",
                                        "booking_source",
                                        "inverted_guest_name",
                                        "company_taxname",
                                        "company_taxnumber",
                                        "status"};

// The reservation_date here and in the charges repeats the booking date of the reservation the row
// belongs to.
const QStringList PaymentColumns = {
    "reservation_number", "payment_no",         "payment_date",
    "payment_method",     "credit_card_number", "credit_card_expiry_date",
    "payment_amount",     "amount_owing",       "status",
    "reservation_date"};

const QStringList ChargeColumns = {"reservation_number", "charge_no",       "service_type",
                                   "charge_date",        "charge_amount",   "status",
                                   "reservation_date",   "charge_tax_rate", "charge_tax_amount"};

// Shared by the company row and the reservations, so that the tax printed on a reservation is the
// company's own.
const char* TaxName = "Sales tax";
const char* TaxNumber = "RT-448 201 993";
const char* TaxPercentage = "7.25";

} // namespace

// Takes the error text before the rollback, since a further call on the same transaction may
// replace it. It returns false in every case, so a caller can report and leave in one statement.
bool HotelGenerator::fail(rt::Transaction& t, const QString& step) {
    error_ = step + QStringLiteral(": ") + t.SQLErrText;
    t.rollback();
    return false;
}

bool HotelGenerator::generate(rt::Transaction& t) {
    error_.clear();
    reservations_ = payments_ = charges_ = rates_ = 0;
    // Zero reservations are allowed and give a hotel with rooms, rates and inventory but no
    // guests. At least one room is needed because writeReservations() divides by the number of
    // rooms.
    if (size_.rooms < 1 || size_.years < 1 || size_.reservations < 0) {
        error_ = QStringLiteral("The sizes must be at least one room and one year.");
        return false;
    }
    // The tables are emptied and filled in batches, payments and charges before the
    // reservation they belong to: the references are checked at the COMMIT.
    if (t.executeImmediate(t.dialect().deferReferencesSql()) != 0)
        return fail(t, QStringLiteral("Deferring the references"));
    // The first step that returns false stops the chain. Each has set error_ by then, so nothing
    // is added here.
    if (!clear(t) || !writeControlTables(t) || !writeReservations(t) || !writeInventory(t))
        return false;
    // With the references deferred, a row that names a missing parent makes this call fail and not
    // its own insert.
    if (t.commit() != 0)
        return fail(t, QStringLiteral("Commit"));
    return true;
}

bool HotelGenerator::clear(rt::Transaction& t) {
    // A table filled by a later step has to be in this list, or a second run would add to the rows
    // of the first. With the references deferred the order is free. checkout_tb is emptied and
    // stays empty.
    static const char* tables[] = {
        "reservations_tb",    "payments_tb",     "charges_tb",
        "checkout_tb",        "housekeeping_tb", "rooms_tb",
        "room_rate_tb",       "rate_type_tb",    "occupancy_tb",
        "season_tb",          "discount_tb",     "service_tb",
        "credit_card_tb",     "company_tb",      "agents_tb",
        "inventory_items_tb", "supplier_tb",     "inventory_purchased_tb",
        "inventory_used_tb"};
    for (const char* table : tables) {
        // A bound parameter cannot stand for a table name, so the fixed names above are put into
        // the text of the statement.
        if (t.executeImmediate(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))) != 0)
            return fail(t, QStringLiteral("Emptying %1").arg(QLatin1String(table)));
    }
    return true;
}

bool HotelGenerator::writeControlTables(rt::Transaction& t) {
    // The constant separates this stream from the one in writeReservations(), which starts from
    // the plain seed. Without it both would draw the same numbers.
    Random rnd(size_.seed ^ 0x51ed270b27aa4f3dULL);

    BatchInserter rooms(t, "rooms_tb",
                        {"room_number", "location", "phone", "tv", "bath_or_shower",
                         "number_of_single_beds", "number_of_double_beds",
                         "number_of_queensize_beds", "number_of_kingsize_beds", "status"});
    static const std::array<const char*, 4> baths = {"Bath", "Shower", "Both", "Shower"};
    for (int r = 0; r < size_.rooms; ++r) {
        // This is the same remainder that roomBaseRate() prices, so a king room costs 60 more than
        // a room with single beds on the same floor. The kind also fixes the bath and the number
        // of beds.
        const int kind = r % 4; // single, double, queen, king
        const QString location =
            QStringLiteral("Floor %1, %2 wing")
                .arg(r / 20 + 1)
                .arg(r % 20 < 10 ? QStringLiteral("east") : QStringLiteral("west"));
        if (!rooms.add({roomNumber(r), location, "Y", rnd.percent(90) ? "Y" : "N",
                        baths[size_t(kind)], kind == 0 ? 2 : 0, kind == 1 ? 2 : 0,
                        kind == 2 ? 1 : 0, kind == 3 ? 1 : 0, "Free"}))
            return fail(t, QStringLiteral("Rooms"));
    }
    // Writes the rows that add() still holds; an error may show up only here, so it is checked
    // like a failed add().
    if (!rooms.flush())
        return fail(t, QStringLiteral("Rooms"));

    // Fills a table of one column from an array of names. As fail() gives false, the last line
    // yields true only when the flush succeeded.
    auto single = [&t, this](const char* table, const char* column, auto values) {
        BatchInserter ins(t, QLatin1String(table), {QLatin1String(column)});
        for (const char* v : values)
            if (!ins.add({v}))
                return fail(t, QLatin1String(table));
        return ins.flush() || fail(t, QLatin1String(table));
    };
    if (!single("rate_type_tb", "rate_type", RateTypes) ||
        !single("occupancy_tb", "occupancy_type", Occupancies) ||
        !single("season_tb", "season_name", Seasons) ||
        !single("credit_card_tb", "credit_card_name", Cards))
        return false;

    // One row for every combination, 4 * 4 * 4 = 64 a room, so 200 rooms make 12800 rows. The
    // bounds of four are the lengths of the name arrays and must follow them.
    BatchInserter rates(t, "room_rate_tb",
                        {"room_number", "rate_type", "occupancy_type", "season_name", "room_rate"});
    for (int r = 0; r < size_.rooms; ++r)
        for (int rt = 0; rt < 4; ++rt)
            for (int oc = 0; oc < 4; ++oc)
                for (int se = 0; se < 4; ++se)
                    if (!rates.add({roomNumber(r), RateTypes[size_t(rt)], Occupancies[size_t(oc)],
                                    Seasons[size_t(se)], rateFor(r, rt, oc, se)}))
                        return fail(t, QStringLiteral("Room rates"));
    if (!rates.flush())
        return fail(t, QStringLiteral("Room rates"));
    // Read after the flush, so that the rows of the last batch are counted.
    rates_ = rates.rowsWritten();

    BatchInserter discounts(
        t, "discount_tb",
        {"discount_code", "discount_name", "discount_percentage", "discount_amount"});
    for (const Discount& d : Discounts)
        if (!discounts.add({d.code, d.name, dec(d.percentage), dec(d.amount)}))
            return fail(t, QStringLiteral("Discounts"));
    BatchInserter services(t, "service_tb", {"service_type", "service_fee", "tax_percentage"});
    for (const Service& s : Services)
        if (!services.add({s.type, dec(s.fee), dec(s.tax)}))
            return fail(t, QStringLiteral("Services"));
    if (!discounts.flush() || !services.flush())
        return fail(t, QStringLiteral("Discounts and services"));

    BatchInserter agents(t, "agents_tb",
                         {"name", "street", "city", "country", "postal_code", "phone", "fax",
                          "email", "commission_percentage", "commission_amount"});
    // Agencies A to T. Every third one, from index 2 on, earns a flat 25 and the others 8 to 12
    // percent: index 3 gets 11. writeReservations() rebuilds the name and the commission from the
    // index by the same rule, so the two places must stay in step.
    for (int a = 0; a < 20; ++a) {
        const Place& p = Places[size_t(a % 10)];
        if (!agents.add({QStringLiteral("Agency %1 Travel").arg(QChar('A' + a)),
                         QStringLiteral("%1 %2").arg(10 + a * 7).arg(Streets[size_t(a % 10)]),
                         p.city, p.country, p.postal,
                         QStringLiteral("555-01%1").arg(a, 2, 10, QChar('0')),
                         QStringLiteral("555-02%1").arg(a, 2, 10, QChar('0')),
                         QStringLiteral("agency%1@example.com").arg(a),
                         Decimal(a % 3 == 2 ? 0 : 8 + a % 5), Decimal(a % 3 == 2 ? 25 : 0)}))
            return fail(t, QStringLiteral("Agents"));
    }
    if (!agents.flush())
        return fail(t, QStringLiteral("Agents"));

    // A single row needs no batch. The outcome of execute() is read from SQLCode afterwards.
    t.execute(QStringLiteral("INSERT INTO company_tb (company_name, street_address, city, country, "
                             "postal_code, phone, fax, email, currency_sign, taxnumber, taxname, "
                             "tax_percentage, checkin_time, checkout_time, welcome_flag) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {"Harbourside Inn", "1 Harbour Road", "Halifax, Nova Scotia", "Canada", "B3H 1A1",
               "902-555-0100", "902-555-0101", "desk@harbourside.ca", "$", TaxNumber, TaxName,
               dec(TaxPercentage), QTime(14, 0), QTime(11, 0), "ON"});
    if (t.SQLCode != 0)
        return fail(t, QStringLiteral("Company"));
    return true;
}

bool HotelGenerator::writeReservations(rt::Transaction& t) {
    Random rnd(size_.seed);
    const QDate today = HotelGenerator::today();
    // The current year counts as one of the years: ten years seen from 2024 run from 1 January
    // 2015 to 31 December 2024. The end of the range can lie after today, which gives the hotel
    // stays that are still to come.
    const QDate first(today.year() - size_.years + 1, 1, 1);
    const QDate last(today.year(), 12, 31);
    const int days = int(first.daysTo(last));

    // Each room gets its share of the stays, laid end to end with random gaps, so that
    // no two stays of a room overlap (a departure day may be the next arrival day).
    std::vector<Stay> stays;
    stays.reserve(size_t(size_.reservations));
    for (int r = 0; r < size_.rooms; ++r) {
        // The comparison adds 1 for the first rooms until the remainder is used up: 10
        // reservations in 4 rooms make 3, 3, 2 and 2.
        const int k = size_.reservations / size_.rooms + (r < size_.reservations % size_.rooms);
        if (k == 0)
            continue;
        // The average number of days each stay of the room has for itself and its gap. Below one,
        // not even stays of a single night would fit.
        const int cycle = days / k;
        if (cycle < 1) {
            error_ = QStringLiteral("%1 reservations do not fit into %2 rooms over %3 years.")
                         .arg(size_.reservations)
                         .arg(size_.rooms)
                         .arg(size_.years);
            return false;
        }
        // Nine tenths of the cycle leaves days over for gaps. With 500 stays in 3652 days the
        // cycle is 7 and the longest stay 6 nights. As the length never exceeds the cycle, the
        // lengths together never exceed the days, and spare below cannot be negative.
        const int maxLength = std::clamp(cycle * 9 / 10, 1, 7);
        std::vector<int> lengths(static_cast<size_t>(k));
        // One weight more than there are stays: the extra one is the gap after the last departure.
        // Each weight is at least 1, so the sum used as divisor is never zero.
        std::vector<int> weights(static_cast<size_t>(k) + 1);
        long long used = 0, weightSum = 0;
        for (int i = 0; i < k; ++i)
            used += lengths[size_t(i)] = 1 + rnd.below(maxLength);
        for (int& w : weights)
            weightSum += w = 1 + rnd.below(1000);
        const long long spare = days - used;
        long long lived = 0, weightSoFar = 0;
        for (int i = 0; i < k; ++i) {
            // Gaps from the running weight, so that rounding never piles up.
            weightSoFar += weights[size_t(i)];
            // The nights so far plus this stay's share of the spare days. With 10 spare days,
            // lengths 2 and 3 and weights 1, 3, 1, the stays start on day 0 + 10 * 1 / 5 = 2 and
            // day 2 + 10 * 4 / 5 = 10. The running weight only grows, so no stay starts before the
            // previous one ends.
            const QDate day = first.addDays(lived + spare * weightSoFar / weightSum);
            lived += lengths[size_t(i)];
            Stay s;
            s.room = r;
            s.arrival = day;
            s.departure = day.addDays(lengths[size_t(i)]);
            s.booked = s.arrival.addDays(-rnd.below(120));
            // Nobody can have booked in the future: such a date is drawn again from the 30 days up
            // to today, which is still before the arrival.
            if (s.booked > today)
                s.booked = today.addDays(-rnd.below(30));
            stays.push_back(s);
        }
    }
    // Numbers follow the order in which the reservations were taken.
    std::sort(stays.begin(), stays.end(), [](const Stay& a, const Stay& b) {
        // Two stays of one room never arrive on the same day, so the room settles the last tie.
        // The order is then complete, and std::sort, which does not keep equal elements in place,
        // gives the same numbering everywhere.
        if (a.booked != b.booked)
            return a.booked < b.booked;
        if (a.arrival != b.arrival)
            return a.arrival < b.arrival;
        return a.room < b.room;
    });

    BatchInserter reservations(t, "reservations_tb", ReservationColumns);
    BatchInserter payments(t, "payments_tb", PaymentColumns);
    BatchInserter charges(t, "charges_tb", ChargeColumns);
    // These point into stays, so the vector must not grow or be sorted again from here on.
    std::vector<const Stay*> lastStay(size_t(size_.rooms), nullptr);
    std::vector<long long> lastNumber(size_t(size_.rooms), 0);
    // The last guest of each room, as its housekeeping row names them.
    std::vector<std::pair<QString, QString>> lastGuest(size_t(size_.rooms));
    const Decimal taxRate = dec(TaxPercentage);
    const Decimal zero = Decimal(0).withScale(2);

    long long number = 0;
    for (const Stay& s : stays) {
        ++number;
        const int nights = int(s.arrival.daysTo(s.departure));
        // Seven nights or more get Weekly. Of the rest a quarter get Corporate, then 5 percent of
        // those left Government, and the others Standard. The numbers are indexes into RateTypes.
        const int rateType = nights >= 7 ? 2 : rnd.below(4) == 0 ? 1 : rnd.percent(5) ? 3 : 0;
        const int occupancy = rnd.below(4);
        // The month of arrival sets the season for the whole stay, even if it runs into the next
        // month.
        const int season = SeasonOfMonth[size_t(s.arrival.month() - 1)];
        const Decimal rate = rateFor(s.room, rateType, occupancy, season);
        const Decimal rent = rate * Decimal(nights);
        const Decimal tax = percentOf(rent, taxRate);

        QString last = QLatin1String(rnd.pick(LastNames));
        const char* firstName = rnd.pick(FirstNames);
        const Place& place = rnd.pick(Places);
        // The part comes from the reservation number and not from a draw, so the random values
        // that follow are the same with and without the option.
        if (size_.distinctNames)
            last += QLatin1Char('-') + distinctPart(number);
        const QString guest = QStringLiteral("%1, %2").arg(last, firstName);
        const QString inverted = QStringLiteral("%1 %2").arg(firstName, last);

        Value discountCode, discountPct = zero;
        Decimal discount = zero;
        // About 8 percent of the guests have a discount, held as a sum of money whichever kind it
        // is. It comes off the total later, so the room tax is still taken on the full rent.
        if (rnd.percent(8)) {
            const Discount& d = rnd.pick(Discounts);
            discountCode = d.code;
            discountPct = dec(d.percentage);
            discount = dec(d.amount).isZero() ? percentOf(rent, dec(d.percentage)) : dec(d.amount);
        }
        Value agent, source = rnd.pick(OtherSources);
        Decimal commissionRate = zero, commission = zero;
        // A fifth of the bookings come through an agent, which replaces the source drawn above.
        // The commission is recorded with the reservation but is no part of what the guest owes.
        if (rnd.percent(20)) {
            const int a = rnd.below(20);
            agent = QStringLiteral("Agency %1 Travel").arg(QChar('A' + a));
            source = "Agent";
            if (a % 3 == 2) {
                commission = Decimal(25).withScale(2);
            } else {
                commissionRate = Decimal(8 + a % 5).withScale(2);
                commission = percentOf(rent, commissionRate);
            }
        }
        Decimal deposit = zero;
        QString subtract = QStringLiteral("No");
        // A deposit is one night's rate. With Yes it is taken straight off the total and has no
        // payment row; with No it becomes the first payment, dated on the booking day. Doing both
        // would count it twice.
        if (rnd.percent(30)) {
            deposit = rate;
            if (rnd.percent(85))
                subtract = QStringLiteral("Yes");
        }

        // Service charges of the days already lived.
        Decimal chargeSum = zero, chargeTaxSum = zero;
        // A stay that has not begun has no charges. The days lived end at the departure or today,
        // whichever is first, and the + 1 below lets a charge fall on that last day too. A guest
        // arriving today has 0 days lived and is charged today.
        if (s.arrival <= today) {
            const int lived = int(s.arrival.daysTo(std::min(s.departure, today)));
            const int count = rnd.below(5);
            for (int c = 1; c <= count; ++c) {
                const Service& sv = rnd.pick(Services);
                const Decimal amount = dec(sv.fee) * Decimal(1 + rnd.below(3));
                const Decimal ctax = percentOf(amount, dec(sv.tax));
                chargeSum += amount;
                chargeTaxSum += ctax;
                if (!charges.add({number, c, sv.type, s.arrival.addDays(rnd.below(lived + 1)),
                                  amount, "POSTED", s.booked, dec(sv.tax), ctax}))
                    return fail(t, QStringLiteral("Charges"));
            }
        }

        // Payments, each with the amount still owing after it and its status.
        const Decimal totalDue = rent + tax + chargeSum + chargeTaxSum - discount -
                                 (subtract == QLatin1String("Yes") ? deposit : zero);
        // pay() moves the same amount from one to the other, so owing plus paid equals totalDue
        // throughout. Rent 200.00, tax 14.50, discount 20.00 and a subtracted deposit of 100.00
        // start with 94.50 owing.
        Decimal owing = totalDue, paid = zero;
        int paymentNo = 0;
        // An amount of zero counts as success but writes no row and uses up no payment number. A
        // negative amount is a refund and raises what is owing.
        auto pay = [&](const Decimal& amount, const QDate& date) {
            if (amount.isZero())
                return true;
            owing -= amount;
            paid += amount;
            const bool card = rnd.percent(75);
            const QString method = card ? QString::fromLatin1(rnd.pick(Cards))
                                        : QString::fromLatin1(rnd.percent(70) ? "Cash" : "Check");
            Value cardNumber, expiry;
            if (card) {
                // As the payments window keeps them: the last four digits, and the
                // expiry as MMYYYY.
                cardNumber = QStringLiteral("**** %1").arg(rnd.below(10000), 4, 10, QChar('0'));
                expiry = QStringLiteral("%1%2")
                             .arg(1 + rnd.below(12), 2, 10, QChar('0'))
                             .arg(date.year() + 1 + rnd.below(4));
            }
            // Judged after this payment: of 94.50, a first 47.25 leaves the status at PARTPD, a
            // second makes it PAID, and 10.00 too much would make it OVERPD.
            const char* status = owing > Decimal(0) ? "PARTPD" : owing.isZero() ? "PAID" : "OVERPD";
            return payments.add({number, ++paymentNo, date, method, cardNumber, expiry, amount,
                                 owing, status, s.booked});
        };
        bool ok = true;
        if (deposit > Decimal(0) && subtract == QLatin1String("No"))
            ok = pay(deposit, s.booked);
        // How finished stays were settled, in percent: 60 in full at departure, 30 in two halves,
        // 5 only half, 3 with 10.00 too much, and 2 not at all. The rest is copied first because
        // each payment changes owing.
        if (s.departure < today) {
            const int p = rnd.below(100);
            const Decimal rest = owing;
            if (p < 60) {
                ok = ok && pay(rest, s.departure);
            } else if (p < 90) {
                // The second payment is what the first leaves over, not another rounded half, so
                // an odd cent is not lost.
                const Decimal half = (rest / Decimal(2)).round(2);
                ok = ok && pay(half, s.departure.addDays(-1)) && pay(rest - half, s.departure);
            } else if (p < 95) {
                ok = ok && pay((rest / Decimal(2)).round(2), s.departure);
            } else if (p < 98) {
                const Decimal extra = Decimal(10).withScale(2);
                // Of the three values that overpay, 95 and 96 refund the extra three days later,
                // while 97 leaves the guest with a credit.
                ok = ok && pay(rest + extra, s.departure) &&
                     (p == 97 || pay(-extra, s.departure.addDays(3)));
            }
        } else if (deposit.isZero() && rnd.percent(40)) {
            // For stays not yet over and without a deposit, four in ten pay one night ahead. No
            // payment has been tried before in this case, so ok can simply be set.
            ok = pay(rate, s.booked);
        }
        if (!ok)
            return fail(t, QStringLiteral("Payments"));

        // Only a finished stay has a status: PAID when nothing is owing, otherwise an empty text.
        // A stay that runs until today or later gets null.
        const bool over = s.departure < today;
        const Value status = over ? Value(owing.isZero() ? "PAID" : "") : Value();
        // Padded to seven digits so that the first four always exist. They end the phone number,
        // and all seven may form the personal id: 0123456 gives 555-0123 and DL 0123456.
        const QString digits = QStringLiteral("%1").arg(rnd.below(10000000), 7, 10, QChar('0'));
        // A braced list is evaluated from left to right, so the draws of one column come before
        // those of the next. Moving a column that draws changes the values after it.
        if (!reservations.add(
                {number,
                 s.booked,
                 roomNumber(s.room),
                 rnd.percent(95) || over ? "Yes" : "No",
                 guest,
                 QStringLiteral("%1 %2").arg(1 + rnd.below(999)).arg(rnd.pick(Streets)),
                 place.city,
                 place.postal,
                 orNull(QString::fromLatin1(place.state)),
                 place.country,
                 QStringLiteral("555-%1").arg(digits.left(4)),
                 QStringLiteral("%1.%2@example.com").arg(firstName, last).toLower(),
                 occupancy + 1,
                 s.arrival,
                 s.departure,
                 deposit,
                 rnd.percent(50) ? Value(QStringLiteral("DL ") + digits) : Value(),
                 rate,
                 rent,
                 taxRate,
                 tax,
                 paid,
                 chargeSum,
                 Seasons[size_t(season)],
                 RateTypes[size_t(rateType)],
                 owing,
                 chargeTaxSum,
                 agent,
                 commissionRate,
                 commission,
                 Occupancies[size_t(occupancy)],
                 discount,
                 discountPct,
                 discountCode,
                 rnd.percent(10) ? Value("Late arrival, keep the room.") : Value(),
                 QTime(14, 0),
                 QTime(11, 0),
                 subtract,
                 source,
                 inverted,
                 TaxName,
                 TaxNumber,
                 status}))
            return fail(t, QStringLiteral("Reservations"));

        // The loop runs in booking order, so a later pass may hold an earlier stay; comparing
        // departures keeps the latest one that has ended by today. The names are kept as well,
        // since a Stay does not carry them.
        if (s.departure <= today &&
            (!lastStay[size_t(s.room)] || lastStay[size_t(s.room)]->departure < s.departure)) {
            lastStay[size_t(s.room)] = &s;
            lastNumber[size_t(s.room)] = number;
            lastGuest[size_t(s.room)] = {inverted, guest};
        }
    }
    if (!reservations.flush() || !payments.flush() || !charges.flush())
        return fail(t, QStringLiteral("Reservations"));
    reservations_ = reservations.rowsWritten();
    payments_ = payments.rowsWritten();
    charges_ = charges.rowsWritten();

    // Each room's state after its last guest.
    BatchInserter housekeeping(t, "housekeeping_tb",
                               {"room_number", "location", "departure_date", "check_out_time",
                                "inverted_guest_name", "guest_name", "reservation_number",
                                "room_status"});
    static const std::array<const char*, 3> states = {"Cleaned and Ready", "Not Cleaned",
                                                      "To be cleaned"};
    for (int r = 0; r < size_.rooms; ++r) {
        const Stay* s = lastStay[size_t(r)];
        // A room that no guest has left yet has no housekeeping row.
        if (!s)
            continue;
        if (!housekeeping.add({roomNumber(r), QStringLiteral("Floor %1").arg(r / 20 + 1),
                               s->departure, QTime(11, 0), lastGuest[size_t(r)].first,
                               lastGuest[size_t(r)].second, lastNumber[size_t(r)],
                               rnd.pick(states)}))
            return fail(t, QStringLiteral("Housekeeping"));
    }
    if (!housekeeping.flush())
        return fail(t, QStringLiteral("Housekeeping"));
    return true;
}

bool HotelGenerator::writeInventory(rt::Transaction& t) {
    // A stream of its own again, so the inventory does not depend on how many draws the
    // reservations took.
    Random rnd(size_.seed ^ 0x2545f4914f6cdd1dULL);
    BatchInserter items(t, "inventory_items_tb", {"item_no", "item_name", "minimum_units"});
    BatchInserter suppliers(t, "supplier_tb",
                            {"supplier_no", "name", "street_address1", "city", "state_prov",
                             "zip_postalcode", "phone", "email", "contact_name"});
    static const std::array<const char*, 5> supplierNames = {
        "Maritime Linen Supply", "Atlantic Hospitality Goods", "Harbour Paper Co.",
        "Bluenose Cleaning Products", "Coastal Coffee Service"};
    for (int s = 0; s < int(supplierNames.size()); ++s) {
        const Place& p = Places[size_t(s)];
        if (!suppliers.add({s + 1, supplierNames[size_t(s)],
                            QStringLiteral("%1 %2").arg(100 + s).arg(Streets[size_t(s)]), p.city,
                            orNull(QString::fromLatin1(p.state)), p.postal,
                            QStringLiteral("555-03%1").arg(s, 2, 10, QChar('0')),
                            QStringLiteral("orders%1@example.com").arg(s + 1),
                            QString::fromLatin1(FirstNames[size_t(s)])}))
            return fail(t, QStringLiteral("Suppliers"));
    }
    BatchInserter purchased(t, "inventory_purchased_tb",
                            {"item_no", "batch_no", "date_purchased", "batch_cost",
                             "units_in_batch", "unit_cost", "units_on_hand", "location",
                             "supplier"});
    BatchInserter used(
        t, "inventory_used_tb",
        {"item_no", "batch_no", "use_no", "date_used", "units_used", "unit_cost", "total_cost"});
    const QDate today = HotelGenerator::today();
    const QDate first(today.year() - size_.years + 1, 1, 1);
    // A use names its batch, which the database checks: uses go in after every batch.
    std::vector<std::vector<rt::Value>> uses;
    for (int i = 0; i < int(Supplies.size()); ++i) {
        const int item = i + 1;
        // The minimum stock runs through 20, 30, 40, 50 and 60 and starts again with every fifth
        // item.
        if (!items.add({item, Supplies[size_t(i)], 20 + 10 * (i % 5)}))
            return fail(t, QStringLiteral("Supply items"));
        // One batch a month; a batch is drawn on within its month, the newest not yet.
        int batch = 0;
        // Batch numbers start again at 1 for each item, so a batch is known only by item and batch
        // together. Stepping from the first of January, month is always the first day of a month.
        for (QDate month = first; month <= today; month = month.addMonths(1)) {
            ++batch;
            const int units = 50 + 10 * rnd.below(16);
            // A unit costs 35 to 434 hundredths: 60 units at 123 come to 73.80. The unit cost is
            // then worked back from the rounded total, with four decimals.
            const Decimal cost =
                (Decimal(units) * Decimal(35 + rnd.below(400)) / Decimal(100)).round(2);
            const Decimal unitCost = (cost / Decimal(units)).round(4);
            const QDate bought = month.addDays(rnd.below(5));
            // A batch bought less than a month ago is still whole and has no uses. An older one
            // has at most a fifth of its units left.
            const bool current = bought.addMonths(1) > today;
            int onHand = current ? units : rnd.below(units / 5 + 1);
            int useNo = 0;
            // Each use takes at least 5 units unless fewer are left, so the loop ends and the uses
            // add up to exactly what is missing from the batch. With 88 to use, draws of 40, 30
            // and 50 become 40, 30 and 18.
            for (int left = units - onHand; left > 0;) {
                const int n = std::min(left, 5 + rnd.below(units / 2));
                left -= n;
                // The day is at most 27 after the purchase, and batches with uses are at least a
                // month old, so no use lies in the future. Days are drawn separately, so use
                // numbers need not follow the dates.
                uses.push_back({item, batch, ++useNo, bought.addDays(1 + rnd.below(27)), n,
                                unitCost, unitCost * Decimal(n)});
            }
            if (!purchased.add({item, batch, bought, cost, units, unitCost, onHand,
                                QStringLiteral("Store room %1").arg(1 + i % 3),
                                supplierNames[size_t(i % 5)]}))
                return fail(t, QStringLiteral("Supplies purchased"));
        }
    }
    if (!items.flush() || !suppliers.flush() || !purchased.flush())
        return fail(t, QStringLiteral("Inventory"));
    // The rows are handed over to the inserter; uses must not be read after this loop.
    for (std::vector<rt::Value>& use : uses)
        if (!used.add(std::move(use)))
            return fail(t, QStringLiteral("Supplies used"));
    if (!used.flush())
        return fail(t, QStringLiteral("Inventory"));
    return true;
}
