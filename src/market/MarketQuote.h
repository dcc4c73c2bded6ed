#pragma once

#include "platform/Money.h"

#include <QString>

#include <vector>

namespace tavorin {

// One quote of the market-rate service. The prices hold exactly four decimals.
struct MarketQuote {
    QString id;
    Money o, h, l, c; // open, high, low, close
    QString ch, cp, t;
    QString s;  // the pair, "EUR/USD"
    QString tm; // when, "2025-09-05 12:35:02"
};

using MarketQuotes = std::vector<MarketQuote>;

// What the market refresh keeps from one refresh to the next.
struct MarketState {
    MarketQuotes quotes; // MarketQuotes: the quotes of the last response
    double quoteRate = 0;      // the rate of the last quote used
    bool statusMessageShown = false; // one status message on screen at a time
    bool fetching = false;           // a request under way: the board's event loop runs meanwhile
};

} // namespace tavorin
