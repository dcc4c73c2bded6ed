#pragma once

#include "platform/Timer.h"

#include <functional>

namespace tavorin {

struct AppContext;

// The pruning of the price history beyond the site's reach (history_days), done on the board's timers
// once it is on the screen rather than before its first frame: a slice of rows at each step, each its
// own short transaction, so the event loop is never held for long, until nothing older than the reach
// is left; then again once a day, so a board that runs for months keeps its history within its reach.
// A step is put off while `busy` says the board is in the middle of a refresh.
class HistoryUpkeep {
public:
    static constexpr int kFirstStepMs = 1000;          // after the board is shown
    static constexpr int kStepMs = 100;                // between slices
    static constexpr int kDailyMs = 24 * 3600 * 1000;  // once nothing is left
    static constexpr int kSliceRows = 2000;

    HistoryUpkeep(AppContext& ctx, std::function<bool()> busy);

    Timer& timer() { return timer_; }
    // One slice; whether older changes are left. A file that refuses is journaled once and tried again
    // the next day.
    bool step();

private:
    AppContext& ctx_;
    std::function<bool()> busy_;
    Timer timer_;
    bool refusedLast_ = false;
};

} // namespace tavorin
