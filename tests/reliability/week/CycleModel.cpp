/*
 * Predicts where layout 1's display cycle stands and checks a board against it. The constructor
 * derives the cycle's period from the settings. at maps a moment to its phase, walk count and
 * cursor by integer division. differences compares that state with the board's frame, timers, walk
 * counter and cursor.
 */
#include "CycleModel.h"

#include "startup/AppContext.h"

#include <algorithm>
#include <sstream>

namespace tavorin::test {

CycleModel::CycleModel(const SettingsRecord& settings)
    : table_(settings.tableMs), scroll_(settings.scrollMs), n_(settings.scrollCount),
      m_(settings.messageFactor), period_(table_ + std::int64_t(n_ + m_ + 1) * scroll_) {}

CycleModel::State CycleModel::at(std::int64_t t) const {
    const std::int64_t cycles = t / period_;
    const std::int64_t u = t % period_;
    // With a table time of 5000, 4999/1500 = 3, so the step at 4500 is taken; with 4500 the step
    // due at 4500 is dropped, leaving 2.
    const std::int64_t walksPerPhase = (table_ - 1) / kWalkMs; // a step due with the phase's end is not taken
    // Counts the walks of every completed cycle plus those of the current one, capped once the
    // scroll phase starts.
    const std::int64_t walks = cycles * walksPerPhase + std::min(u / kWalkMs, walksPerPhase);
    State s{};
    s.walk = int(walks % 32);
    s.fullTable = u < table_;
    const std::int64_t steps = s.fullTable ? 0 : (u - table_) / scroll_;
    s.spotlightShown = steps >= 1;
    s.messageBlinking = steps >= n_ + 1;
    // Traced with period 11000, N 3, M 2: at 7500 the steps are 2500/1000 = 2, so the cursor is 3
    // and the spotlight shows, but the message does not blink (2 < 4). At 12000 the board is in
    // the full table again with cursor 7.
    s.cursor = s.fullTable ? (cycles > 0 ? n_ + m_ + 2 : 0) : int(1 + steps);
    return s;
}

std::string CycleModel::differences(const BoardEngine& board, std::int64_t t) const {
    const State want = at(t);
    const Form& f = board.form();
    std::ostringstream out;
    const auto check = [&](const char* what, long long got, long long expected) {
        if (got != expected) out << what << ' ' << got << " (expected " << expected << ") ";
    };
    check("Frame2", f(QStringLiteral("Frame2")).visible(), want.spotlightShown);
    check("Timer4", f.timer(QStringLiteral("Timer4")).enabled(), want.messageBlinking);
    check("Timer1", f.timer(QStringLiteral("Timer1")).enabled(), want.fullTable);
    check("Timer3", f.timer(QStringLiteral("Timer3")).enabled(), want.fullTable);
    check("Timer2", f.timer(QStringLiteral("Timer2")).enabled(), !want.fullTable);
    check("walk", board.walkCounter(), want.walk);
    // A zero cursor means the model does not fix it, so it is not compared.
    if (want.cursor) check("cursor", board.context().display.spotlightCursor, want.cursor);
    if (!out.str().empty()) out << "at " << t << " ms";
    return out.str();
}

} // namespace tavorin::test
