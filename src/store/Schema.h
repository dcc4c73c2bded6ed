#pragma once

#include <QStringList>

namespace tavorin {

class Database;

// The one place that creates and upgrades the tables of the system's own database files.
//
// cours: positions 0 to 6 are fixed, since loaders write them by position:
//   0 num (key), 1 devise, 2 nom_dev, 3 Prix_Achat, 4 Prix_V, 5 Prix_A, 6 Prix_Vente,
//   then nombreTC, id, ta1, ta2, unite, coupure, taux_a, taux_v, taux_bq, prix, prix_c, reserve,
//   signe, Date_MAJ, montantTC.
// param: 15 columns read and written by position (0 is a key nobody reads).
// cours_source, cours_history, cours_writer, cours_history_reach: the time and source of each price and its changes, kept by
// triggers on cours (see history/PriceChange.h); cours and param keep their columns.
// Text columns compare without regard to case; money columns are CURRENCY (exact ten-thousandths).
namespace schema {
constexpr int kVersion = 3;

// Creates missing tables and brings an older file up to kVersion, in one transaction. A file already
// at kVersion is checked: the price records' tables, rows and triggers that are missing or not as this
// program makes them are made again (a table without its columns kept aside under another name), and
// what was wrong is returned, one line each, for the journal.
QStringList ensure(Database& db);

// cours_noms (devise, langue, nom): a currency's name in another language than `nom_dev`'s French,
// one row per code and language. Made when missing, by the first program that needs it, without
// touching the file's version: a file without it is as good as one with it, empty.
bool hasCurrencyNames(Database& db);
// Makes cours_noms when missing; returns whether it made it. Throws DbError.
bool ensureCurrencyNames(Database& db);
} // namespace schema

} // namespace tavorin
