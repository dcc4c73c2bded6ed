#pragma once

namespace tavorin {

class Database;

// The compact build keeps in `cours.nom_dev` the name by which the central bank's files name each
// currency ("1 EURO", "100 COURONNES DANOISES"); its loadings find the rows by these names. A table
// made without that column gets it here, with the names of the dirham office's seventeen currencies;
// other rows keep no name. A table that has the column is left as it is.
//
// Returns true when the column was added. The column and its names arrive together or not at all, so
// a failure part way leaves a table that the next load names again. Throws DbError.
bool addCurrencyNames(Database& param);

} // namespace tavorin
