#pragma once

#include "boards/BoardEngine.h"
#include "market/MarketClient.h"
#include "startup/AppContext.h"

namespace tavorin {

// The sync step of mode "M" on the boards that run on market rates (full build only): a failed
// refresh leaves the stored prices, is journaled and shows the status mark.
inline void refreshFromMarket(BoardEngine& board, MarketState& market) {
    if (board.context().edition != Edition::Velmora) return;
    const QString what = QStringLiteral("Cours du marché");
    board.guard(what, [&] { board.report(what, StepFailures{FetchMarketRates(board.context(), market)}); });
}

} // namespace tavorin
