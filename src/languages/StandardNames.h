#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

class Database;

// The Arabic names of the currencies the dirham and dinar offices quote, as their customers read them.
QString standardArabicName(QStringView devise);

// Gives every currency of `cours` that has no Arabic name yet its standard one; names the staff set are
// kept. Returns the codes named. Throws DbError.
QStringList fillStandardArabicNames(Database& param);

} // namespace tavorin
