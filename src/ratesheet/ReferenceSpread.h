#pragma once

#include "platform/Money.h"

namespace tavorin {

struct SpreadRates {
    Money buy;
    Money sell;
    bool operator==(const SpreadRates&) const = default;
};

// The buying and selling rates derived from a reference rate: 3 % below and 3 % above it, as the money
// columns hold them, to the nearest ten-thousandth, ties to even (10,5 gives 10,185 and 10,815).
SpreadRates spread(Money reference);

} // namespace tavorin
