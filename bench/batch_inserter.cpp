/*
 * Buffers rows and writes them 2000 at a time, so 4500 rows make two writes from add and leave 500
 * for a last flush, which the caller must request. Nothing is committed here.
 */
#include "bench/batch_inserter.h"

namespace {
// Rows held before they are written: bounds the memory of a large load.
constexpr size_t ChunkRows = 2000;
} // namespace

BatchInserter::BatchInserter(rt::Transaction& t, const QString& table, const QStringList& columns)
    : t_(t), statement_(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(','))) {
    pending_.reserve(ChunkRows);
}

bool BatchInserter::add(std::vector<rt::Value> row) {
    pending_.push_back(std::move(row));
    return pending_.size() < ChunkRows || flush();
}

bool BatchInserter::flush() {
    if (pending_.empty())
        return true;
    t_.executeEach(statement_, pending_);
    const auto rows = static_cast<long long>(pending_.size());
    // Cleared before the error test, so a failed chunk is neither retried nor counted in written_.
    pending_.clear();
    if (t_.SQLCode != 0)
        return false;
    written_ += rows;
    return true;
}
