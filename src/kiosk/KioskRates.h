#pragma once

#include <QHash>
#include <QString>

namespace tavorin {

class Database;

// The rates as the page reads them: a JSON array, without white space, of one object per row of the
// rates database (in the order of `id`, the currencies the page never shows left out):
//   [{"devise":"EUR","libelle":"EURO","achat":10.9000,"vente":11.2000},...]
// The code is trimmed and upper-cased; a row without a code is skipped. With `arabic` (a bilingual
// office, board_languages=fr,ar), a row whose code has an Arabic name also carries it:
//   {"devise":"EUR","libelle":"EURO","libelle_ar":"يورو","achat":...}
// Throws DbError.
QString BuildRatesJson(Database& rates, const QHash<QString, QString>* arabic = nullptr);

} // namespace tavorin
