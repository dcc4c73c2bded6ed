#pragma once

#include "market/MarketQuote.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavorin {

struct AppContext;

// "yyyyMMddHHmmss" of the local time: 20250905123502.
QString MarketTimestamp(const QDateTime& now);

// The service's address for a basket mode: the pairs written as they are, the key percent-encoded only
// where a query value cannot carry a character as it stands (a blank, "&", "#", "%", "+", a letter
// outside ASCII...); nullopt for a basket other than "PANIER" and "LIBRE".
std::optional<QString> marketRequestUrl(const QString& baseUrl, const QString& basketMode, const QString& key,
                                        const QString& timestamp);

// One market refresh: asks the service (site key market_url) for the quotes of the basket, keeps them
// in state.quotes and writes the prices into `cours`. Nothing is written unless the whole refresh
// succeeds. A status other than 200 is shown to the staff; every failure comes back as reasons.
QStringList FetchMarketRates(AppContext& ctx, MarketState& state);

} // namespace tavorin
