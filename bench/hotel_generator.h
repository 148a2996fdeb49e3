#pragma once

#include "runtime/transaction.h"

#include <QDate>
#include <QString>

// What to generate: a hotel of `rooms` rooms with `reservations` reservations spread
// over the `years` years that end with the generated hotel's year.
struct HotelSize {
    int rooms = 200;
    int reservations = 100000;
    int years = 10;
    quint64 seed = 20261214;
    // Every guest a name of their own, as a hotel of few returning guests has: sorts and
    // lists then hold as many distinct names as reservations.
    bool distinctNames = false;
};

// Fills an (empty) database with a realistic hotel: rooms, the rate parameters with a
// rate for every combination, discounts, services, cards, agents, the company row, the
// reservations with their charges and payments (totals, balances, payment statuses as
// the recalculations leave them), the housekeeping rows and a supplies inventory. The
// same seed and sizes always give the same data. Everything goes in as one transaction.
class HotelGenerator {
public:
    explicit HotelGenerator(const HotelSize& size) : size_(size) {}

    // The day the generated hotel stands on: stays before it are over and settled.
    static QDate today() { return QDate(2026, 12, 14); }

    // Deletes the hotel tables' rows, then writes the hotel and commits. False (rolled
    // back, with the reason in error()) on a database error or impossible sizes.
    bool generate(rt::Transaction& t);
    QString error() const { return error_; }

    long long reservations() const { return reservations_; }
    long long payments() const { return payments_; }
    long long charges() const { return charges_; }
    long long rates() const { return rates_; }

private:
    bool clear(rt::Transaction& t);
    bool writeControlTables(rt::Transaction& t);
    bool writeReservations(rt::Transaction& t);
    bool writeInventory(rt::Transaction& t);
    bool fail(rt::Transaction& t, const QString& step);

    HotelSize size_;
    QString error_;
    long long reservations_ = 0, payments_ = 0, charges_ = 0, rates_ = 0;
};
