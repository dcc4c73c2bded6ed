#pragma once

#include "history/PriceHistory.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tavorin {

// The history as the `history` command prints it: one line a change, prices with the office separator.
QString historyLine(const HistoryRow& row, QChar decimalSeparator); // with its line feed
QString historyText(const std::vector<HistoryRow>& rows, QChar decimalSeparator);

// The history as CSV for other programs: a heading line, then one line a change, comma-separated,
// prices with a decimal point, times as yyyy-MM-dd HH:mm:ss, lines ended by CR LF.
QString historyCsvHeading();
QString historyCsvLine(const HistoryRow& row);
// The same line appended as UTF-8: what an export of a month or a year writes, with no string per field.
void appendHistoryCsvLine(QByteArray& out, const HistoryRow& row);
QString historyCsv(const std::vector<HistoryRow>& rows);

} // namespace tavorin
