// What a benchmark is, and the retrievals most of them time. Each area's cases live in
// their own bench/<area>_cases.cpp and join the run with LODVANE_BENCH_CASES.
#pragma once

#include "runtime/dw/datastore.h"
#include "runtime/value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

using Rows = std::vector<std::vector<rt::Value>>;

// The last message box the run answered ("TITLE: text"); a case that expects one
// clears it, any other is a failure.
extern QString lastMessage;

// One benchmark: the work returns the rows it retrieved (0 when none), or -1 on failure.
struct Case {
    std::string name;
    std::function<long long()> work;
    std::function<void()> release = [] {
    };
    // The floor's statements when they are not those the work runs (an in-memory sort
    // beside the same SELECT with its ORDER BY).
    QStringList floorStatements = {};
    // False for work that is more than its statements (printing): no floor is timed.
    bool hasFloor = true;
    // For work that changes what it works on (a delete): the floor's statements for its
    // k-th round, each on other rows.
    std::function<QStringList(int round)> floorRound = {};
    // Untimed set-up before each run: what the work needs in place and the person already
    // has (an open window), after an earlier run's release took it away.
    std::function<void()> prepare = {};
};

// A data object's store for a case, made on sqlca when the case first uses it, and gone
// with its memory when the case is released: a store keeps its rows' memory from a reset
// for the rows it reads next, which the cases after this one must not count.
class CaseStore {
public:
    explicit CaseStore(QString dataobject) : dataobject_(std::move(dataobject)) {}
    rt::DataStore& operator*();
    rt::DataStore* operator->() { return &**this; }
    void release() { store_.reset(); }

private:
    QString dataobject_;
    std::unique_ptr<rt::DataStore> store_;
};

// A retrieval as a data object does it: every row, every column kept in memory.
long long retrieve(const QString& sql, const std::vector<rt::Value>& args, Rows& rows);

// A retrieval through the program's data object when one is registered under the name,
// else the same SELECT through sqlca. The label says which. Rows the data object sorts in
// memory are sorted by the floor's SELECT too (see SqlRecorder).
struct Retrieval {
    std::string label;
    std::function<long long()> work;
    std::function<void()> release;
};

Retrieval retrieval(const char* dataobject, const QString& sql,
                    const std::vector<rt::Value>& args = {});

Case retrievalCase(const std::string& name, const char* dataobject, const QString& sql,
                   const std::vector<rt::Value>& args = {});

// The rounds a floor of work that cannot repeat runs (Case::floorRound).
constexpr int kFloorRounds = 50;

// The front desk's cases (front_desk_cases.cpp), made once the database is open; they run
// before the areas' groups.
std::vector<Case> frontDeskCases();

// Adds an area's cases to the run; they are made once the database is open.
using CaseGroup = std::vector<Case> (*)();
int addCases(CaseGroup group);
const std::vector<CaseGroup>& caseGroups();

} // namespace bench

#define LODVANE_BENCH_CASES(group)                                                                 \
    [[maybe_unused]] static const int group##_added = bench::addCases(group)
