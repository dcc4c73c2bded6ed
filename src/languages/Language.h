#pragma once

#include <QString>

namespace tavorin::language {

// The languages a board can show, by their two-letter codes as site.ini and cours_noms write them.
inline const QString french = QStringLiteral("fr");
inline const QString arabic = QStringLiteral("ar");

} // namespace tavorin::language
