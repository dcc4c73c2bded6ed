#pragma once

#include <QDateTime>

#include <chrono>
#include <cstdint>

namespace tavorin {

class Database;

// How much of the history one start may prune: slices of this many rows, each its own transaction (so
// each fits the statement bound and what it did is kept), until the time is spent.
struct PruneBudget {
    int sliceRows = 20'000;
    std::chrono::milliseconds time{1000};
};

struct PruneOutcome {
    std::int64_t dropped = 0;
    bool finished = true; // false: older changes are left for the next start
};

// Drops the changes older than `cut`, but for each currency its last change before the cut, which says
// the price in force from then until its next change: the history still tells every day's prices from
// the cut on. The cut is kept as the history's reach (see historyReach). Slices go from the oldest
// rows, which are the first written, and stop at the first slice with nothing older than the cut, or
// when the budget is spent. Throws DbError; the slices done before stay done.
PruneOutcome pruneHistory(Database& param, const QDateTime& cut, const PruneBudget& budget = {});

} // namespace tavorin
