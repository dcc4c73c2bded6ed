#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

class Database;

// The codes a board asks the central database for: its rows of `cours` but the national currency.
QStringList officeCodes(Database& param, const QString& nationalCode);

} // namespace tavorin
