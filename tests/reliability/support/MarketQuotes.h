#pragma once

#include "platform/Money.h"
#include "reliability/support/ReliabilityOffice.h"

#include <QByteArray>
#include <QStringList>

namespace tavorin::test {

// The currencies the service quotes against the dirham in the basket mode "LIBRE".
const QStringList& librePairCodes();

// A complete answer of the market-rate service: every LIBRE pair, each closing at the buying price
// of the back office's generation `generation` (generationPrices), quoted at `time` (yyyy-MM-dd
// HH:mm:ss; the boards take quotes of the last four days only).
QByteArray quotesBody(int generation, const QString& time = QStringLiteral("2026-12-14 09:00:00"));

// An office priced by the market in the plainest way: layout 1 in mode "M" reloading every minute,
// LIBRE quotes taken at their close, no percentage, every row quoted for one unit with no adjustment,
// so that each currency's buying and selling price is its quote's close.
void setUpPlainMarketOffice(ReliabilityOffice& office, const QString& serviceUrl, int timeoutSeconds);

// What the board shows once the quotes of `generation` are applied: the quoted currencies at their
// close, the others at `others`.
ShownPrices marketTexts(const ShownPrices& shown, const OfficeFormats& formats, int generation,
                        const StoredPrices& others);

} // namespace tavorin::test
