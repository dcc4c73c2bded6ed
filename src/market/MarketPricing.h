#pragma once

#include "history/PriceChange.h"
#include "market/MarketQuote.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace tavorin {

class Database;
struct StartupSettings;

// How the quotes become prices, from configuration lines 9 to 13.
struct MarketPricing {
    enum class Basket { Libre, Panier };
    enum class Choice { Mean, Close }; // "m": (h + l) / 2, "c": c
    Basket basket = Basket::Libre;
    Choice choice = Choice::Mean;
    double pricePercent = 0, buyPercent = 0, sellPercent = 0;
};

// nullopt (and the reason) for a basket other than "PANIER" or "LIBRE", a choice other than "m" or
// "c", or a percentage that is no number: such a configuration must not write prices.
std::optional<MarketPricing> pricingFromSettings(const StartupSettings& settings, QChar decimalSeparator,
                                                 QString* error);

// Writes the prices of the quoted currencies (and GIP after GBP) in one transaction: all rows or none.
// The stamp's time dates the basket's dollar; a move the guard holds writes nothing. Returns the reasons
// when nothing was written.
QStringList ApplyMarketRates(Database& param, const MarketQuotes& quotes, const MarketPricing& pricing,
                             MarketState& state, const PriceStamp& stamp);

} // namespace tavorin
