#pragma once

#include <QString>

namespace tavorin::paths {

// The kiosk's fixed folder and files, as the system names them.
inline const QString kioskFolder = QStringLiteral("C:\\tavorin\\AffichageCours");
inline const QString kioskTemplate = QStringLiteral("C:\\tavorin\\AffichageCours\\modele_cours.html");
inline const QString kioskPage = QStringLiteral("C:\\tavorin\\AffichageCours\\index.html");
inline const QString kioskMedia = QStringLiteral("C:\\tavorin\\AffichageCours\\media");

} // namespace tavorin::paths
