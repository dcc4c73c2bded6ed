/*
 * Rounds 128-bit quotients to whole numbers and turns counts of steps into amounts kept inside the
 * 64-bit range.
 */
#include "ratesheet/ExactRatio.h"

#include <limits>

namespace tavorin::exact {

Wide divideRounded(Wide numerator, Wide denominator, Tie tie) {
    Wide quotient = numerator / denominator; // toward zero
    const Wide remainder = numerator % denominator;
    if (remainder == 0) return quotient;
    // Twice the remainder's size, compared with the denominator, finds the half. For 7/2 the
    // quotient is 3 and the remainder 1, a tie; ToEven moves the odd 3 to 4, while 5/2 stays at 2.
    const Wide twice = (remainder < 0 ? -remainder : remainder) * 2;
    const bool away =
        twice > denominator || (twice == denominator && (tie == Tie::AwayFromZero || quotient % 2 != 0));
    if (away) quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

Money amountOfSteps(Wide count, std::int64_t step) {
    // Division toward zero keeps both limits inside the range.
    const Wide most = std::numeric_limits<std::int64_t>::max() / step;
    const Wide least = std::numeric_limits<std::int64_t>::min() / step;
    // Clamping the count first keeps count × step inside int64. With step 10, at most max/10 steps
    // are allowed.
    if (count > most) count = most;
    if (count < least) count = least;
    return Money::fromRaw(std::int64_t(count * step));
}

} // namespace tavorin::exact
