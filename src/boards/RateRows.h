#pragma once

#include "platform/Money.h"
#include "platform/OfficeFormats.h"
#include "startup/StandardCurrencies.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavorin {

class Database;

// One currency as the boards show it.
struct RateRow {
    QString code;                  // the column at position 1: the code as the boards print it
    QString devise;                // the key
    double ta1 = 1;                // quantity the price is quoted for
    QString name;                  // nom_dev
    Money buy;                     // Prix_Achat
    Money sell;                    // Prix_Vente
    Money prix;                    // reference price
    Money prixC;                   // its previous value
    std::optional<double> unite;   // dinar quotation unit, as the back office keeps it
    std::optional<double> coupure; // the unit the dinar boards show, copied from `unite` at their load
    QString signe;                 // full path of the flag picture, for the boards that take it from the row
};

// The column that orders the rows and picks the spotlight's currency: the display order `nombreTC`, or
// the row's `id` on the classic board.
enum class RowOrder { DisplayOrder, Id };

// The first `limit` currencies but the national one, in the given order. Throws DbError.
std::vector<RateRow> readRateRows(Database& param, const QString& nationalCode, int limit,
                                  RowOrder order = RowOrder::DisplayOrder);

// The currency whose `nombreTC` (or `id`) is `key`, if any; the national currency too. Throws DbError.
std::optional<RateRow> readSpotlightRow(Database& param, int key, RowOrder order = RowOrder::DisplayOrder);

// SEK, NOK, DKK and JPY are quoted per hundred.

// "1000 JPY": a unit, a space and the code; an empty unit leaves the code alone rather than a stray
// space in front of it.
QString unitAndCode(const OfficeFormats& formats, std::optional<double> unit, const QString& code);

} // namespace tavorin
