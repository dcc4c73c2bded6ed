#pragma once

#include "history/PriceChange.h"

#include "ratesheet/BamCsv.h"
#include "ratesheet/LoadingOutcome.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavorin {

class Database;

// The three loadings read the export's fields into the central bank's columns differently.
enum class BamSource {
    BanknoteDownload,  // field 1 is the buying rate (`Prix_A`), field 2 the selling rate (`Prix_V`)
    ReferenceDownload, // field 1 is a reference rate: 3 % below it and 3 % above it
    ManualImport,      // field 1 is the selling rate, field 2 the buying rate
};

// The central bank's rates of one currency, by the rate row's `nom_dev`. A rate the file gives no
// number for is none, and the reason is kept.
struct BamRates {
    int row = 0; // in the file
    QString name;
    std::optional<Money> Prix_A;
    std::optional<Money> Prix_V;
    QStringList unreadable; // "champ 2 (vente) : « abc » n'est pas un nombre"
};

std::vector<BamRates> bamRatesOf(const BamCsv& csv, BamSource source);

// What writing the rates did to the rate rows.
struct BamWriteReport {
    // By the office's codes: the currencies written, those of the file left as they were and why, and
    // those the file does not have.
    LoadingOutcome outcome;
    QStringList unknownNames; // names no rate row has
    QStringList pricesKept;   // "EUR : Prix_Achat" for prices the margins could not set
    // Nothing written: a value the price gate refused (`refused`), or a held move no one confirmed; the
    // gate's reasons, one per currency and value.
    bool declined = false;
    bool refused = false;
    QStringList notWritten;
};

// Writes each currency's rates into the first rate row of its `nom_dev`, by position: `Prix_A` at 5,
// `Prix_V` at 4. With `withMargins`, the row's margins follow from the two new rates: `prix_c`, then
// position 3 (`Prix_Achat`) and position 6 (`Prix_Vente`), each as its text form rounds it. `Date_MAJ`
// takes `today` on every row that took its rates. A currency whose file row lacks a rate it needs is
// written not at all: half of a pair of rates, or a price made of an old and a new rate, would price it
// wrongly; it is left out with the reason.
//
// One transaction; a row that cannot be written keeps all its columns and the others are still
// written. Throws DbError when the table's columns are not at the positions written, or the
// transaction cannot begin or commit. A move the guard holds is put to the staff through `ask`, and a
// no writes nothing.
BamWriteReport writeBamRates(Database& param, const std::vector<BamRates>& rates, bool withMargins,
                             const QDateTime& today, const PriceStamp& stamp, const PriceQuestion& ask);

} // namespace tavorin
