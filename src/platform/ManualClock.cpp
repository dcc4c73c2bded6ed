/*
 * Keeps virtual time for timers that register through timerChanged, each with a due instant in
 * elapsed milliseconds. advance repeatedly picks the earliest due entry, with ties going to the
 * earlier attached one, moves elapsed time to it, reschedules it and fires it. now() is start plus
 * elapsed.
 */
#include "platform/ManualClock.h"

#include <algorithm>

namespace tavorin {

ManualClock::ManualClock(QDateTime start) : start_(std::move(start)) {}

void ManualClock::timerChanged(Timer& timer) {
    // A stopped timer gets -1, which nextDue skips. A known timer keeps its attach order. For
    // example, interval 500 at elapsed 1000 gives due 1500.
    const std::int64_t due = timer.running() ? elapsed_ + timer.interval() : -1;
    for (Entry& e : entries_) {
        if (e.timer == &timer) {
            e.due = due;
            return;
        }
    }
    entries_.push_back({&timer, due, nextOrder_++});
}

void ManualClock::timerDetached(Timer& timer) {
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

ManualClock::Entry* ManualClock::nextDue(std::int64_t until) {
    Entry* best = nullptr;
    for (Entry& e : entries_) {
        if (e.due < 0 || e.due > until) continue;
        if (!best || e.due < best->due || (e.due == best->due && e.order < best->order)) best = &e;
    }
    return best;
}

void ManualClock::advance(std::int64_t ms) {
    // A negative step counts as zero, so time never runs back.
    const std::int64_t until = elapsed_ + std::max<std::int64_t>(ms, 0);
    // The entry is searched for again each round, because a handler may grow or shrink entries_.
    while (Entry* e = nextDue(until)) {
        elapsed_ = e->due;
        Timer* timer = e->timer;
        e->due = elapsed_ + timer->interval(); // the handler may change it again
        timer->fire();                          // may attach or detach timers: `e` is stale now
    }
    elapsed_ = until;
}

} // namespace tavorin
