/*
 * Turns a retrieval into a pair of closures, one doing the work and one freeing its rows, and
 * keeps the registry of case groups. A known data object is read through a DataStore; otherwise
 * the plain SQL runs and its rows are held in memory.
 */
#include "bench/bench_case.h"

#include "globals/globals.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dw/datastore.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <optional>

namespace bench {

QString lastMessage;

rt::DataStore& CaseStore::operator*() {
    if (!store_) {
        store_ = std::make_unique<rt::DataStore>(dataobject_);
        store_->settransobject(sqlca);
    }
    return *store_;
}

// Returns the row count, or -1 if the query cannot run, in which case nothing is committed.
long long retrieve(const QString& sql, const std::vector<rt::Value>& args, Rows& rows) {
    rows.clear();
    std::optional<QSqlQuery> q = sqlca.query(sql, args);
    if (!q)
        return -1;
    const int columns = q->record().count();
    while (q->next()) {
        std::vector<rt::Value> row(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            rt::Into(&row[size_t(i)]).assign(q->value(i), sqlca.dialect());
        rows.push_back(std::move(row));
    }
    sqlca.commit();
    return static_cast<long long>(rows.size());
}

Retrieval retrieval(const char* dataobject, const QString& sql,
                    const std::vector<rt::Value>& args) {
    if (rt::DataObjects::find(QLatin1String(dataobject))) {
        // Shared by both closures, so the store lives as long as either of them.
        auto store = std::make_shared<CaseStore>(QLatin1String(dataobject));
        return {std::string(" [") + dataobject + "]",
                [store, args] {
                    const long rows = (*store)->retrieve(args);
                    sqlca.commit();
                    return static_cast<long long>(rows);
                },
                [store] {
                    store->release();
                }};
    }
    auto rows = std::make_shared<Rows>();
    return {" [SELECT]", [rows, sql, args] { return retrieve(sql, args, *rows); },
            [rows] {
                // Swapping with an empty vector gives the memory back, whereas clear would keep
                // the capacity.
                Rows().swap(*rows);
            }};
}

Case retrievalCase(const std::string& name, const char* dataobject, const QString& sql,
                   const std::vector<rt::Value>& args) {
    Retrieval r = retrieval(dataobject, sql, args);
    return {name + r.label, r.work, r.release};
}

namespace {
std::vector<CaseGroup>& groups() {
    // Built on first call, so groups can be added during static initialisation in any order.
    static std::vector<CaseGroup> all;
    return all;
}
} // namespace

int addCases(CaseGroup group) {
    groups().push_back(group);
    // A value to return lets a namespace-scope variable's initialiser make the call.
    return 0;
}

const std::vector<CaseGroup>& caseGroups() {
    return groups();
}

} // namespace bench
