/*
 * Derives buy and sell rates as 97 % and 103 % of the reference, multiplying raw amounts in a wide
 * integer first.
 */
#include "ratesheet/ReferenceSpread.h"

#include "ratesheet/ExactRatio.h"

namespace tavorin {

SpreadRates spread(Money reference) {
    const auto at = [reference](int percent) {
        const exact::Wide product = exact::Wide(reference.raw()) * percent;
        return exact::amountOfSteps(exact::divideRounded(product, 100, exact::Tie::ToEven), 1);
    };
    return {at(97), at(103)};
}

} // namespace tavorin
