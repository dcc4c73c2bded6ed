#pragma once

#include "platform/Money.h"

namespace tavorin {

// The dirham central rate: the middle of the central bank's buying and selling rates, to the nearest
// ten-thousandth, ties to even (10,8123 and 10,9125 give 10,8624).
Money central(Money buy, Money sell);

// The dinar central rate: the central bank's single rate is the central rate.
Money central(Money rate);

} // namespace tavorin
