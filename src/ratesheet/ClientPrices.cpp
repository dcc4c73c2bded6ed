/*
 * Derives the office's buying, selling and cession prices from a central rate. The rate's raw
 * ten-thousandths are multiplied by 100 % plus or minus the percentage, in the same raw units, and
 * then divided into whole steps with half-away rounding: steps of 10 raw units for the client
 * prices and 1 for the cession price. The text functions only format the amount already rounded,
 * so a stored text and its amount always agree.
 */
#include "ratesheet/ClientPrices.h"

#include "ratesheet/ExactRatio.h"

namespace tavorin {

namespace {

// A percentage of ten-thousandths is a fraction of millionths: 1,5 % is 15000 / 1000000.
constexpr exact::Wide kWholeInPercentRaw = 100 * Money::kScale;

// central × (1 + signedPercent / 100), rounded half away from zero to steps of `step` ten-thousandths.
Money scaledByPercent(Money central, exact::Wide signedPercentRaw, std::int64_t step) {
    // For central 10,8624 and buy margin 1,5: 108624 × 985000 = 106994640000, divided by 10000000
    // gives 10699.464, rounded to 10699 steps of 10, so 10,699.
    const exact::Wide numerator = exact::Wide(central.raw()) * (kWholeInPercentRaw + signedPercentRaw);
    const exact::Wide count =
        exact::divideRounded(numerator, kWholeInPercentRaw * step, exact::Tie::AwayFromZero);
    return exact::amountOfSteps(count, step);
}

// Step sizes in raw ten-thousandths: 10 gives three decimals, 1 gives four.
constexpr std::int64_t kThousandth = 10;
constexpr std::int64_t kTenThousandth = 1;

} // namespace

Money clientBuyAmount(Money central, Money buyMargin) {
    return scaledByPercent(central, -exact::Wide(buyMargin.raw()), kThousandth);
}

Money clientSellAmount(Money central, Money sellMargin) {
    return scaledByPercent(central, exact::Wide(sellMargin.raw()), kThousandth);
}

Money cessionAmount(Money central, Money cessionRate) {
    return scaledByPercent(central, -exact::Wide(cessionRate.raw()), kTenThousandth);
}

QString clientBuy(Money central, Money buyMargin, QChar decimalSeparator) {
    return clientBuyAmount(central, buyMargin).format(3, decimalSeparator);
}

QString clientSell(Money central, Money sellMargin, QChar decimalSeparator) {
    return clientSellAmount(central, sellMargin).format(3, decimalSeparator);
}

QString cession(Money central, Money cessionRate, QChar decimalSeparator) {
    return cessionAmount(central, cessionRate).format(4, decimalSeparator);
}

} // namespace tavorin
