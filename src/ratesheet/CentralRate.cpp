#include "ratesheet/CentralRate.h"

#include "ratesheet/ExactRatio.h"

namespace tavorin {

Money central(Money buy, Money sell) {
    // The sum of two extreme amounts does not fit 64 bits; its half always does.
    const exact::Wide sum = exact::Wide(buy.raw()) + exact::Wide(sell.raw());
    return exact::amountOfSteps(exact::divideRounded(sum, 2, exact::Tie::ToEven), 1);
}

Money central(Money rate) {
    return rate;
}

} // namespace tavorin
