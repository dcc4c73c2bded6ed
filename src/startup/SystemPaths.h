#pragma once

#include <QString>

namespace tavorin::paths {

// Fixed files of the system, as the system names them; the drive map finds them on this machine.
inline const QString config = QStringLiteral("C:\\tavorin\\config.ini");
inline const QString site = QStringLiteral("C:\\tavorin\\site.ini");
inline const QString journal = QStringLiteral("C:\\tavorin\\journal.log");
inline const QString paramDirham = QStringLiteral("C:\\tavorin\\PARAM.mdb");
inline const QString paramDirhamKiosk = QStringLiteral("C:\\tavorin\\param.mdb"); // the same file
inline const QString paramDinar = QStringLiteral("C:\\tavorin\\paramtnd.mdb");
inline const QString logo = QStringLiteral("C:\\tavorin\\logo.bmp");
inline const QString sidePicture = QStringLiteral("C:\\tavorin\\panneau.jpg"); // the demo's classic board
inline const QString flags = QStringLiteral("C:\\tavorin\\drapeaux\\"); // the standard flag folder
inline const QString screen = QStringLiteral("C:\\tavorin\\ecran.png"); // the screen, written on SIGUSR1
inline const QString backOfficeLocal = QStringLiteral("C:\\Program Files\\changes\\changes.mdb");
inline const QString backOfficeConnect = QStringLiteral(";PWD=mirtez");

// The back-office file on the office's server share: \\HOST\changes\changes.mdb.
inline QString backOfficeRemote(const QString& host) {
    return QStringLiteral("\\\\") + host + QStringLiteral("\\changes\\changes.mdb");
}

} // namespace tavorin::paths
