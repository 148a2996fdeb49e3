#pragma once

#include <QDate>
#include <QString>
#include <array>

// The inventory purge's database work: the checked steps run in a fixed order inside one
// write transaction, each later step seeing what the earlier ones removed; nothing is
// kept until the operator confirms what the counts say will go.
class InventoryPurge {
public:
    enum Step { Used, Purchased, Items, Suppliers };
    static constexpr int kSteps = 4;

    struct StepText {
        const char* table;
        const char* failureTitle;
        const char* rollbackFailure;
        const char* name; // recorded when purged
    };
    static const std::array<StepText, kSteps> kText;

    // Outcome of a run or of one of its phases.
    enum Result { Done, Failed, Halted };

    InventoryPurge(const std::array<bool, kSteps>& checked, const QDate& purgeDate);

    // Begins the write transaction and deletes each checked step's rows, counting them.
    // A failure is shown under the step's title with the database's text and rolled
    // back; Halted after a rollback that failed (the program has been ended).
    Result run();
    // The rows each checked step removes, in step order, for the confirmation.
    QString countsText() const;
    // Keeps the deletions (COMMIT, tested) or drops them (ROLLBACK).
    Result commit();
    Result rollback();

    long deleted(Step s) const { return deleted_[s]; }
    // Purchased batches among the deleted ones that still held units.
    long batchesHoldingUnits() const { return holdingUnits_; }

private:
    Result fail(int step);
    Result rollbackOrHalt(int step);
    int lastChecked() const;

    std::array<bool, kSteps> checked_;
    QDate date_;
    std::array<long, kSteps> deleted_{};
    long holdingUnits_ = 0;
};
