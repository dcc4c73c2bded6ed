#pragma once

#include "history/PriceChange.h"

#include "ratesheet/BctTable.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace tavorin {

class Database;

// What writing the bank's rates did to the rate rows.
struct BctWriteReport {
    QStringList written;      // codes whose rows took their rate
    QStringList unknownCodes; // rates of currencies the office has no row for
    QStringList failures;     // "EUR : why" for rows left as they were
    QStringList pricesKept;   // "EUR : Prix_Achat" for prices a missing percentage left as they were
    // Nothing written: a value the price gate refused (`refused`), or a held move no one confirmed; the
    // gate's reasons, one per currency and value.
    bool declined = false;
    bool refused = false;
    QStringList notWritten;
};

// Writes each rate into the row of its currency (`devise`): the bank's single rate, brought from the
// bank's unit to the row's `unite` when the page gives one (rate × unite ÷ bank unit, to the
// ten-thousandth), into positions 5 (`Prix_A`) and 4 (`Prix_V`); then the margins of the row from that rate:
// `prix_c`, position 3
// (`Prix_Achat`) and position 6 (`Prix_Vente`), each as its text form rounds it; `Date_MAJ` takes
// `today`. A row that cannot be written keeps all its columns and the others are still written, all in
// one transaction, a held move put to the staff through `ask`. Throws DbError when the transaction
// cannot begin or commit.
BctWriteReport writeBctRates(Database& param, const std::vector<BctRate>& rates, const QDateTime& today,
                             const PriceStamp& stamp, const PriceQuestion& ask);

} // namespace tavorin
