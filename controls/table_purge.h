#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The database work of the purge: the checked groups run in a fixed order inside one
// write transaction, each later group seeing what the earlier ones removed; nothing is
// kept until the operator has seen how many rows each table loses and agreed.
class TablePurge {
public:
    // The check boxes, in the order the groups run.
    enum Box {
        Reservations,
        CreditCards,
        Rooms,
        RateTypes,
        Occupancy,
        Seasons,
        Services,
        Company,
        Discounts,
        Agents
    };
    static constexpr int kBoxes = 10;
    // The tables purged, by their names in the summary, in summary order.
    enum Name {
        PaymentsTable,
        ChargesTable,
        ReservationsTable,
        HousekeepingTable,
        CreditCardTable,
        RoomsAndRatesTables,
        RateNameTable,
        RateOccupancyTable,
        RateSeasonTable,
        ServiceFeesTable,
        CompanyDetailsTable,
        DiscountTypeTable,
        AgentsTable
    };
    static constexpr int kNames = 13;
    static const std::array<const char*, kNames> kNameText;

    enum Result { Done, Failed, Halted };

    TablePurge(const std::array<bool, kBoxes>& checked, const QDate& purgeDate);

    // Begins the write transaction and deletes what each checked group asks, counting
    // the rows. A failure is shown under its group's title with the database's text and
    // everything is rolled back; Halted after a rollback that failed (the program has
    // been ended).
    Result run();
    // The question listing the rows each purged table loses.
    QString question() const;
    // Keeps the deletions (COMMIT, tested) or drops them (ROLLBACK).
    Result commit();
    Result rollback();

    // The names purged, in summary order.
    QStringList purged() const;
    long deleted(Name n) const { return deleted_[size_t(n)]; }
    bool companyPurged() const { return purged_[CompanyDetailsTable]; }
    // Reservations going that depart after the purge date.
    long departingLater() const { return departingLater_; }

private:
    struct Group;
    Result runGroup(const Group& g);
    Result fail(const Group& g);
    Result rollbackOrHalt(const char* rollbackText);

    std::array<bool, kBoxes> checked_;
    QDate date_;
    std::array<long, kNames> deleted_{};
    std::array<bool, kNames> purged_{};
    long departingLater_ = 0;
    const char* lastRollbackText_ = nullptr;
};
