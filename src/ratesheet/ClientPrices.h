#pragma once

#include "platform/Money.h"

#include <QString>

namespace tavorin {

// The office's prices derived from the central rate and a percentage. Each price is the exact product
// rounded half away from zero to the decimals of its text form, which is also what a money column
// holds once the text is stored.

// central × (1 − buyMargin / 100), to three decimals.
Money clientBuyAmount(Money central, Money buyMargin);
// central × (1 + sellMargin / 100), to three decimals.
Money clientSellAmount(Money central, Money sellMargin);
// central × (1 − cessionRate / 100), to four decimals.
Money cessionAmount(Money central, Money cessionRate);

// The same prices in their text forms: "0.000" for the client prices, "0.0000" for the cession price.
QString clientBuy(Money central, Money buyMargin, QChar decimalSeparator = QLatin1Char(','));
QString clientSell(Money central, Money sellMargin, QChar decimalSeparator = QLatin1Char(','));
QString cession(Money central, Money cessionRate, QChar decimalSeparator = QLatin1Char(','));

} // namespace tavorin
