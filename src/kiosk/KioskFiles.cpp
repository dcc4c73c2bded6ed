/*
 * Puts the kiosk folders and the shipped page template in place, and for the demo office its
 * pictures, recording created paths or the first error in a SetupReport. Folders come before any
 * file, and each stage stops once the report holds an error.
 */
#include "kiosk/KioskFiles.h"

#include "kiosk/KioskPaths.h"
#include "platform/DriveMap.h"
#include "platform/StoredData.h"
#include "startup/StoredFile.h"

#include <QDir>
#include <QFileInfo>

namespace tavorin {

namespace {

// An existing folder returns true without entering report.created, so created lists only new
// paths.
bool makeFolder(const DriveMap& drives, const QString& systemPath, SetupReport& report) {
    const QString local = drives.resolve(systemPath);
    if (QFileInfo(local).isDir()) return true;
    if (!QDir().mkdir(local)) {
        report.error = QStringLiteral("dossier impossible à créer : ") + systemPath;
        return false;
    }
    report.created << systemPath;
    return true;
}

} // namespace

SetupReport installKioskFiles(const DriveMap& drives) {
    SetupReport report;
    // Short-circuit: the media folder is tried only once the kiosk folder exists, and no file is
    // copied unless both do.
    if (!makeFolder(drives, paths::kioskFolder, report) || !makeFolder(drives, paths::kioskMedia, report))
        return report;
    installStoredFile(drives, storedDataPath(QStringLiteral("kiosk/modele_cours.html")), paths::kioskTemplate,
                      report);
    return report;
}

SetupReport installKioskDemoFiles(const DriveMap& drives) {
    SetupReport report = installKioskFiles(drives);
    if (!report.error.isEmpty()) return report;
    const QStringList media =
        QDir(storedDataPath(QStringLiteral("kiosk/media"))).entryList(QDir::Files, QDir::Name);
    for (const QString& name : media) {
        installStoredFile(drives, storedDataPath(QStringLiteral("kiosk/media/") + name),
                          paths::kioskMedia + QLatin1Char('\\') + name, report);
        // Stops at the first failing copy; files copied before it stay.
        if (!report.error.isEmpty()) break;
    }
    return report;
}

} // namespace tavorin
