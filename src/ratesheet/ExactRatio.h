#pragma once

#include "platform/Money.h"

#include <cstdint>

namespace tavorin::exact {

// Rate products are formed on whole ten-thousandths in 128 bits, so that the halves the rounding rules
// speak of are real halves and not the accident of a binary fraction.
using Wide = __int128;

enum class Tie { ToEven, AwayFromZero };

// numerator / denominator rounded to a whole number; the denominator must be positive.
Wide divideRounded(Wide numerator, Wide denominator, Tie tie);

// `count` steps of `step` ten-thousandths (step 10 for thousandths, 1 for ten-thousandths). A count
// beyond the range of an amount stops at the last whole step inside it, so the amount still reads
// back from its text form.
Money amountOfSteps(Wide count, std::int64_t step);

} // namespace tavorin::exact
