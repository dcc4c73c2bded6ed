#pragma once

#include "boards/BoardEngine.h"
#include "boards/RateRows.h"
#include "startup/AppContext.h"

namespace tavorin::rules {

// Small questions every layout asks of its board.
inline bool fullBuild(const BoardEngine& b) { return b.context().edition == Edition::Velmora; }
inline bool inMode(const BoardEngine& b, const char* mode) {
    return b.context().settings.databaseMode == QLatin1String(mode);
}
inline bool backOfficeMode(const BoardEngine& b) { return inMode(b, "L") || inMode(b, "R"); }
inline bool hasRateFile(const BoardEngine& b) { return !b.context().settings.rateFile.isEmpty(); }
inline bool hasLargeFlags(const BoardEngine& b) { return !b.context().settings.largeFlagFolder.isEmpty(); }
inline const OfficeFormats& formats(const BoardEngine& b) { return b.context().formats; }

// "100 " before the codes quoted per hundred, in the spotlight texts.
inline QString hundred(const RateRow& row) { return quotedPerHundred(row.devise) ? QStringLiteral("100 ") : QString(); }

// The compact build's one-line spotlight text of its layouts: "EUR = 10,82 MAD".
inline QString compactSpotlight(const BoardEngine& b, const RateRow& row) {
    return hundred(row) + row.devise + QStringLiteral(" = ") + formats(b).plain(row.buy) + QStringLiteral(" MAD");
}

// Where F6 opens the rate management window: the own-rates mode, and on the boards that can run on
// market rates, that mode too (the full build only).
inline bool rateWindowAllowed(const BoardEngine& b, bool marketBoard) {
    return inMode(b, "N") || (marketBoard && fullBuild(b) && inMode(b, "M"));
}

} // namespace tavorin::rules
