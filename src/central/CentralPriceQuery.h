#pragma once

#include "central/CentralPrices.h"
#include "central/PgConnection.h"

#include <QStringList>

namespace tavorin {

// The read of the published prices, shared by the board's link (asynchronous) and readCentralPrices:
// only the office's own codes, and never more rows than codes, so whatever else the table holds costs
// the board nothing. One statement, so its rows are one snapshot of the table.
PgStatement centralPricesStatement(const QStringList& codes);

// The rows of that statement as prices. All or nothing: a row whose price is no number (null, NaN,
// out of range) fails the whole read with its reason.
CentralRead centralReadOf(const PgRows& rows);

} // namespace tavorin
