#include "ratesheet/IntermediatePrices.h"

#include "ratesheet/ExactRatio.h"

namespace tavorin {

IntermediatePrices intermediate(Money buy, Money sell) {
    // mid × 0,99 = (buy + sell) × 99 / 200, kept whole until the one rounding.
    const exact::Wide sum = exact::Wide(buy.raw()) + exact::Wide(sell.raw());
    const auto at = [sum](int percent) {
        return exact::amountOfSteps(exact::divideRounded(sum * percent, 200, exact::Tie::ToEven), 1);
    };
    return {at(99), at(101)};
}

} // namespace tavorin
