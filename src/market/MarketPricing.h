#pragma once

#include "history/PriceChange.h"
#include "market/MarketQuote.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace tavorin {

class Database;
struct StartupSettings;

// A quote older than this by its own time (`tm`) is stale: the whole refresh writes nothing. Four days
// cover a weekend with a holiday on either side.
constexpr int kMaxQuoteAgeDays = 4;

// How the quotes become prices, from configuration lines 9 to 13.
struct MarketPricing {
    enum class Basket { Libre, Panier };
    enum class Choice { Mean, Close }; // "m": (h + l) / 2, "c": c
    Basket basket = Basket::Libre;
    Choice choice = Choice::Mean;
    double pricePercent = 0, buyPercent = 0, sellPercent = 0;
};

// The pairs the service is asked for, in the order asked: PANIER against the dollar, LIBRE against the
// dirham. A quote of any other pair in an answer is not the office's and is passed over.
const QStringList& basketPairs(MarketPricing::Basket basket);

// nullopt (and the reason) for a basket other than "PANIER" or "LIBRE", a choice other than "m" or
// "c", or a percentage that is no number: such a configuration must not write prices.
std::optional<MarketPricing> pricingFromSettings(const StartupSettings& settings, QChar decimalSeparator,
                                                 QString* error);

// Writes the prices of the quoted currencies (and GIP after GBP) in one transaction: all rows or none.
// A quote is taken on its whole pair, one of basketPairs; PANIER takes the euro from EUR/USD only. A quote
// whose low is above its high is unreadable, a quote older than kMaxQuoteAgeDays before the stamp's time
// (or dated more than a day after it) is stale, and an answer without one asked pair prices nothing.
// The stamp's time dates the basket's dollar; a move the guard holds writes nothing. Returns the reasons
// when nothing was written.
QStringList ApplyMarketRates(Database& param, const MarketQuotes& quotes, const MarketPricing& pricing,
                             MarketState& state, const PriceStamp& stamp);

} // namespace tavorin
