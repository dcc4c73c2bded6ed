#pragma once

#include "platform/Money.h"

#include <QString>

#include <vector>

namespace tavorin {

// A currency as an installation seeds it, with the prices a demo office starts from.
struct CurrencySeed {
    QString devise;
    QString name;
    int order;     // nombreTC; 0 for the national currency, which no board shows
    double ta1;    // quantity the price is quoted for
    double unite;  // dinar quotation unit
    Money buy;     // demo prices
    Money sell;
};

// SEK, NOK, DKK and JPY are quoted per hundred: the boards and the printed rates put "100 " before them.
bool quotedPerHundred(QStringView devise);

// The dirham office's seventeen currencies, MAD included, named as the rate management window names
// them (the central bank's files are matched by these names).
const std::vector<CurrencySeed>& dirhamCurrencies();
// The dinar office's usual list, TND included.
const std::vector<CurrencySeed>& dinarCurrencies();

} // namespace tavorin
