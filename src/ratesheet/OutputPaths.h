#pragma once

#include <QString>

namespace tavorin::paths {

// Where the rate windows' outputs go, as the system names them.
inline const QString boardFile = QStringLiteral("C:\\cours.ini");
inline const QString updater = QStringLiteral("C:\\Program Files\\changes\\devises\\maj_tab.exe");
inline const QString reportDatabase = QStringLiteral("C:\\Program Files\\changes\\etats.mdb");
// A print on a machine without a printer becomes a PDF here.
inline const QString reportPdfFolder = QStringLiteral("C:\\tavorin\\etats\\");

} // namespace tavorin::paths
