/*
 * Drives the history pruning from a single timer. Each timeout prunes one slice, then sets the
 * next interval from whether rows are left, whether the database is missing and whether the
 * database refused.
 */
#include "boards/HistoryUpkeep.h"

#include "history/HistoryPruning.h"
#include "startup/AppContext.h"
#include "store/DbError.h"

namespace tavorin {

HistoryUpkeep::HistoryUpkeep(AppContext& ctx, std::function<bool()> busy)
    : ctx_(ctx), busy_(std::move(busy)), timer_(QStringLiteral("HistoryUpkeep"), kFirstStepMs, true) {
    timer_.setHandler([this] {
        if (busy_ && busy_()) return; // the next turn of the timer
        // A true step (rows left) calls again after 100 ms. A finished run, a missing database or
        // a refusal waits a day.
        timer_.setInterval(step() ? kStepMs : kDailyMs);
    });
}

bool HistoryUpkeep::step() {
    if (!ctx_.handles.param) return false;
    try {
        // Rows older than now minus history_days go. With 90 days, for example, everything before
        // 90 days ago is pruned, at most 2000 rows per slice.
        const PruneOutcome pruned = pruneHistory(*ctx_.handles.param, ctx_.clock.now().addDays(-ctx_.site.historyDays()),
                                                 PruneBudget{kSliceRows, std::chrono::milliseconds(0)});
        refusedLast_ = false;
        return !pruned.finished;
    } catch (const DbError& e) {
        // refusedLast_ journals only the first of a run of refusals; a successful slice clears it.
        if (!refusedLast_)
            ctx_.journal.append(QStringLiteral("Historique des cours"),
                                QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description()));
        refusedLast_ = true;
        return false;
    }
}

} // namespace tavorin
