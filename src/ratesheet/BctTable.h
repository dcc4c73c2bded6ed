#pragma once

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

namespace tavorin {

// One currency of the Tunisian central bank's rate table: its code and its single rate.
struct BctRate {
    int row = 0;      // the table row it came from ("</tr>" piece, counted from 0)
    QString code;     // the last three characters of cell 3
    QString rateText; // the seven characters before cell 5's first "</div>", as they stand
    Money rate;
    int bankUnit = 0; // how many units of the currency `rate` is for; 0 when the page does not say
};

// A table row between the first and the last two that gave no rate, and why.
struct BctSkippedRow {
    int row = 0;
    QString reason;
    QString code; // the currency the row is for, when it says; empty otherwise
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
// A row without those cells, without that "</div>", or whose rate text is no number is skipped. The
// texts of the page that a reason quotes are cut short.
//
// Takes any text and never fails: it is the first thing a downloaded page meets.
BctTable parseBctPage(const QString& fileText);

// Reads the bank's page as it is published today: rows of four cells (the name with its flag picture,
// the ISO code, the unit, the rate). The code is the text of the second cell and the rate that of the
// fourth, tags left out (a flag's `alt` text, which looks like a code, is no part of it); the unit is
// the third, a positive whole number. The page holds two tables, the interbank rates and then the
// manual-exchange rates, which are the office's: the rows of the last table that has currency rows
// are taken. A row of four cells whose second cell is no three-letter code (a heading) is passed over
// in silence; a currency row whose unit or rate is unusable is skipped with the reason.
BctTable parseBctCellRows(const QString& fileText);

// The positional reading first; where it gives no currency of `officeCodes`, the rows of four cells,
// when the page has any.
BctTable readBctPage(const QString& fileText, const QStringList& officeCodes);

// The day the page gives its rates for, from its "Journée du dd/mm/yyyy"; none when it does not say,
// an invalid date when what it says is no day.
std::optional<QDate> bctPageDay(const QString& fileText);

} // namespace tavorin
