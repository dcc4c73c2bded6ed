#include "ratesheet/QuotationLabel.h"

#include <array>

namespace tavorin {

QString quotationLabel(QStringView devise) {
    static constexpr std::array<QStringView, 4> kPerHundred = {u"SEK", u"NOK", u"DKK", u"JPY"};
    for (QStringView code : kPerHundred) {
        if (devise == code) return QStringLiteral("100 ") + devise.toString();
    }
    return devise.toString();
}

} // namespace tavorin
