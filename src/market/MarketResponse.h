#pragma once

#include "market/MarketQuote.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavorin {

// Fills the fields of `quote` named by the keys of `object`; other fields keep what they held. Prices
// may come as quoted text (blanks allowed inside the quotes) or as numbers, with exponents; they are
// rounded to four decimals, half to even. Returns false when a price is no number, or one beyond what
// any price may be (kPriceCeiling), infinities included.
bool ParseQuote(const QJsonObject& object, MarketQuote& quote);

struct MarketResponse {
    std::optional<MarketQuotes> quotes; // set when the response holds a complete quote array
    QString error;                      // why not, otherwise
};

// Reads the service's JSON: the array under the key "response" (searched through nested objects),
// one quote per object. An envelope whose "status" is false, an empty array, an element that is not
// an object or a price that is no number make the whole response unusable.
MarketResponse parseMarketResponse(const QByteArray& body);

} // namespace tavorin
