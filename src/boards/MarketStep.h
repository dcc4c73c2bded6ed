#pragma once

#include "boards/BoardEngine.h"
#include "market/MarketClient.h"
#include "startup/AppContext.h"

namespace tavorin {

// The sync step of mode "M" on the boards that run on market rates (full build only): a failed
// refresh leaves the stored prices, is journaled and shows the status mark.
inline void refreshFromMarket(BoardEngine& board, MarketState& market) {
    if (board.context().edition != Edition::Velmora) return;
    // A reload that comes while the service is still answering shows the prices the board has; the
    // request under way brings the new ones.
    if (market.fetching) return;
    const QString what = QStringLiteral("Cours du marché");
    market.fetching = true;
    board.guard(what, [&] { board.report(what, StepFailures{FetchMarketRates(board.context(), market)}); });
    market.fetching = false;
}

} // namespace tavorin
