#pragma once

#include "platform/Money.h"

#include <QString>

namespace tavorin {

// The three ways the rate windows write an amount.
enum class TextForm {
    Plain,         // shortest, no trailing zeros: 10,8755; 10,5; 10
    ThreeDecimals, // "0.000", halves away from zero: 10,880
    FourDecimals,  // "0.0000": 10,8800
};

QString textOf(Money amount, TextForm form, QChar decimalSeparator = QLatin1Char(','));

// The amount a money column holds once the text of `form` is stored into it: the text's rounding is
// kept. Beyond the range of an amount it stops at the last value the form can write and read back.
Money storedAs(Money amount, TextForm form);

} // namespace tavorin
