#pragma once

#include "platform/Money.h"

#include <QString>

#include <vector>

namespace tavorin {

// One currency of the Tunisian central bank's rate table: its code and its single rate.
struct BctRate {
    int row = 0;      // the table row it came from ("</tr>" piece, counted from 0)
    QString code;     // the last three characters of cell 3
    QString rateText; // the seven characters before cell 5's first "</div>", as they stand
    Money rate;
};

// A table row between the first and the last two that gave no rate, and why.
struct BctSkippedRow {
    int row = 0;
    QString reason;
};

struct BctTable {
    std::vector<BctRate> rates;
    std::vector<BctSkippedRow> skipped;
};

// Reads the bank's page (an HTML table saved as ".xls") as the loader reads it. The lines, trimmed of
// blanks at both ends, are joined without a separator; the text is cut at every "</tr>" into rows and
// each row at every "</td>" into cells. The first row and the last two pieces are no currencies. The
// code is the last three characters of cell 3; the rate is exactly the seven characters that stand
// before the first "</div>" of cell 5 (found in any letter case), so "3,2150 </div>" gives "3,2150 ".
// A row without those cells, without that "</div>", or whose rate text is no number is skipped.
//
// Takes any text and never fails: it is the first thing a downloaded page meets.
BctTable parseBctPage(const QString& fileText);

} // namespace tavorin
