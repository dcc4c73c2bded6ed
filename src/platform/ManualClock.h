#pragma once

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <cstdint>
#include <vector>

namespace tavorin {

// Virtual time: advance(ms) fires every due timer in time order, each handler to its end, and moves
// the clock of day with it. Timers due at the same instant fire in the order they were attached.
class ManualClock final : public Clock, public TimerHost {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)));

    QDateTime now() const override { return start_.addMSecs(elapsed_); }
    std::int64_t elapsedMs() const { return elapsed_; }
    void advance(std::int64_t ms);

    void timerChanged(Timer& timer) override;
    void timerDetached(Timer& timer) override;

private:
    struct Entry {
        Timer* timer;
        std::int64_t due; // -1 when not running
        std::uint64_t order;
    };
    Entry* nextDue(std::int64_t until);

    QDateTime start_;
    std::int64_t elapsed_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Entry> entries_;
};

} // namespace tavorin
