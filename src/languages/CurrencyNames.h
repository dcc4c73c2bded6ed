#pragma once

#include <QHash>
#include <QString>

namespace tavorin {

class Database;

// A currency's name in another language than the French `nom_dev` of `cours`, kept in a table of its
// own (`cours_noms`: devise, langue, nom) so that the columns other programs read stay as they are.
// Codes are compared without regard to case; a language is its two-letter code ("ar").
namespace currency_names {

// The names in `language` that are not empty, by code in upper case; none when the file has no such
// table yet. Throws DbError.
QHash<QString, QString> read(Database& db, const QString& language);

// Sets one name, making the table when missing. An empty (or blank) name shows none: no standard name
// is put in its place. Throws DbError.
void write(Database& db, const QString& devise, const QString& language, const QString& name);

} // namespace currency_names

} // namespace tavorin
