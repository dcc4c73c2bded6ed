/*
 * Labels a currency for the print, prefixing "100 " when quotedPerHundred says so.
 */
#include "ratesheet/QuotationLabel.h"

#include "startup/StandardCurrencies.h"

namespace tavorin {

QString quotationLabel(QStringView devise) {
    return quotedPerHundred(devise) ? QStringLiteral("100 ") + devise.toString() : devise.toString();
}

} // namespace tavorin
