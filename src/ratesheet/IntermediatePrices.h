#pragma once

#include "platform/Money.h"

namespace tavorin {

struct IntermediatePrices {
    Money buy;
    Money sell;
    bool operator==(const IntermediatePrices&) const = default;
};

// From the central bank's rates: their middle less 1 % and plus 1 %, each to the nearest
// ten-thousandth, ties to even (10 and 11 give 10,395 and 10,605).
IntermediatePrices intermediate(Money buy, Money sell);

} // namespace tavorin
