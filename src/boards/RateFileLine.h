#pragma once

#include "platform/Money.h"

#include <QString>

namespace tavorin {

// One line of a rate file as the import reads it: "CODE:buy:sell", '.' or ',' as the decimal mark,
// ';' in place of ':'. Fields after the third are ignored. Marks are unified over the whole line
// first, so a code is never read with a '.', ':' or ';' in it.
struct RateFileLine {
    enum class Kind {
        Prices,       // code, buy and sell are set
        Blank,        // an empty line, passed over without a word
        TooFewFields, // fewer than three fields
        NotANumber,   // a price that is no number
    };
    Kind kind = Kind::Blank;
    QString code; // also of a line whose price is no number
    Money buy;
    Money sell;
    QString notANumber; // the price that is no number, as the line writes it
};

RateFileLine parseRateFileLine(QString line);

} // namespace tavorin
