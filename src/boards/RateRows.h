#pragma once

#include "platform/Money.h"

#include <QString>

#include <vector>

namespace tavorin {

class Database;

// One currency as the boards show it.
struct RateRow {
    QString code;   // the column at position 1: the code as the boards print it
    QString devise; // the key
    double ta1 = 1; // quantity the price is quoted for
    QString name;   // nom_dev
    Money buy;      // Prix_Achat
    Money sell;     // Prix_Vente
    Money prix;     // reference price
    Money prixC;    // its previous value
};

// The first `limit` currencies but the national one, in display order. Throws DbError.
std::vector<RateRow> readRateRows(Database& param, const QString& nationalCode, int limit);

// The currency whose display order is `order`, if any. Throws DbError.
std::optional<RateRow> readSpotlightRow(Database& param, int order);

// SEK, NOK, DKK and JPY are quoted per hundred.
bool quotedPerHundred(const QString& devise);

} // namespace tavorin
