#include "store/StatementDeadline.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace tavorin {

namespace {

// The progress handler runs every this many virtual machine steps: often enough to stop within a few
// milliseconds of the bound, seldom enough to cost nothing measurable.
constexpr int kStepsBetweenChecks = 1000;

} // namespace

void StatementDeadline::install(sqlite3* db, int busyTimeoutMs, int statementTimeoutMs) {
    busyTimeoutMs_ = std::max(0, busyTimeoutMs);
    boundMs_ = std::max(0, statementTimeoutMs);
    sqlite3_busy_handler(db, &StatementDeadline::onBusy, this);
    sqlite3_progress_handler(db, kStepsBetweenChecks, &StatementDeadline::onProgress, this);
}

StatementDeadline::Armed::Armed(StatementDeadline& d) : d_(d) {
    d_.armed_ = true;
    d_.expired_ = false;
    d_.overMemory_ = false;
    d_.heapAtStart_ = sqlite3_memory_used();
    d_.start_ = Clock::now();
    d_.waited_ = {};
}

StatementDeadline::Armed::~Armed() { d_.armed_ = false; }

int StatementDeadline::onProgress(void* self) {
    auto& d = *static_cast<StatementDeadline*>(self);
    if (!d.armed_) return 0;
    if (sqlite3_memory_used() - d.heapAtStart_ > kStatementHeapBytes) {
        d.overMemory_ = true;
        return 1;
    }
    if (d.boundMs_ <= 0) return 0;
    const auto running = Clock::now() - d.start_ - d.waited_;
    if (running < std::chrono::milliseconds(d.boundMs_)) return 0;
    d.expired_ = true;
    return 1; // SQLite ends the statement with SQLITE_INTERRUPT
}

// SQLite's own busy time-out, with the time slept kept aside so that it does not count as running.
int StatementDeadline::onBusy(void* self, int count) {
    auto& d = *static_cast<StatementDeadline*>(self);
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int kSteps = int(std::size(kDelays));
    const int delay = count < kSteps ? kDelays[count] : kDelays[kSteps - 1];
    const long long prior =
        count < kSteps ? kTotals[count] : kTotals[kSteps - 1] + (long long)(count - (kSteps - 1)) * delay;
    const long long left = d.busyTimeoutMs_ - prior;
    if (left <= 0) return 0;
    const auto before = Clock::now();
    sqlite3_sleep(int(std::min<long long>(delay, left)));
    d.waited_ += Clock::now() - before;
    return 1;
}

} // namespace tavorin
