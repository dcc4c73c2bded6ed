#pragma once

#include "history/PriceChange.h"
#include "central/CentralPrices.h"

#include <QString>
#include <QStringList>

namespace tavorin {

class Database;

// What a sync step could not do; the board journals each line and goes on.
struct StepFailures {
    QStringList reasons;
    bool ok() const { return reasons.isEmpty(); }
};

// How a matched row is written. Plain: only the two prices. WithTrend: also the reference price `prix`
// to the new buying price and its previous value `prix_c` to the old one, so the trend markers show
// whether the price rose or fell.
enum class PriceWrite { Plain, WithTrend };

// What a back-office copy takes besides the prices. UniteToCoupure: the back-office quotation unit
// `unite` becomes the row's `coupure`, the unit the dinar boards show in front of the code.
enum class UnitCopy { None, UniteToCoupure };

// Imports a rate file: each non-empty line is "CODE:buy:sell" ('.' or ',' as the decimal mark, ';' may
// stand for ':'). Codes are looked up as written, without regard to case; unknown codes are skipped. A
// line with fewer than three fields or a price that is no number is skipped and reported; the other
// lines are still imported. All in one transaction on `param`, stamped by `stamp`; a move the guard holds
// writes nothing of the file and is reported.
StepFailures importRateFile(Database& param, const QString& localPath, const QString& systemPath,
                            const PriceStamp& stamp, PriceWrite write = PriceWrite::Plain);

// Copies Prix_Achat and Prix_Vente of every back-office row but the national currency (no limit of
// fifteen) into the rows of the same code in `param`, in one transaction, held like the rate file.
StepFailures copyFromBackOffice(Database& backOffice, Database& param, const QString& nationalCode,
                                const PriceStamp& stamp, PriceWrite write = PriceWrite::Plain,
                                UnitCopy unit = UnitCopy::None);

// What a copy of the central prices did: why nothing was written, if so, and the office's currencies
// that the central database priced before (their last price came from it) and no longer publishes.
struct CentralCopy {
    StepFailures failures;
    QStringList withdrawn;
};

// Writes the prices read from the central database into the rows of the same code in `param`, in one
// transaction through the price gate, stamped by `stamp`; codes the office has no row for are skipped.
CentralCopy copyFromCentral(const std::vector<CentralPrice>& prices, Database& param, const QString& nationalCode,
                            const PriceStamp& stamp, PriceWrite write = PriceWrite::Plain);

} // namespace tavorin
