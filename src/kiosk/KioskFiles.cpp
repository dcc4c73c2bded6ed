#include "kiosk/KioskFiles.h"

#include "kiosk/KioskPaths.h"
#include "platform/DriveMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavorin {

namespace {

// Copies a file stored in the program, unless the target exists. Written whole, not as a copy of the
// stored file, which would keep its read-only mode.
void installNew(const DriveMap& drives, const QString& stored, const QString& systemPath,
                SetupReport& report) {
    const QString local = drives.resolve(systemPath);
    if (QFileInfo::exists(local)) {
        report.kept << systemPath;
        return;
    }
    QFile source(stored);
    if (!source.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("fichier absent du programme : ") + stored;
        return;
    }
    const QByteArray bytes = source.readAll();
    QSaveFile target(local);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit()) {
        report.error = QStringLiteral("fichier impossible à écrire : ") + systemPath;
        return;
    }
    report.created << systemPath;
}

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
    if (!makeFolder(drives, paths::kioskFolder, report) || !makeFolder(drives, paths::kioskMedia, report))
        return report;
    installNew(drives, QStringLiteral(":/kiosk/modele_cours.html"), paths::kioskTemplate, report);
    return report;
}

SetupReport installKioskDemoFiles(const DriveMap& drives) {
    SetupReport report = installKioskFiles(drives);
    if (!report.error.isEmpty()) return report;
    const QStringList media = QDir(QStringLiteral(":/kiosk/media")).entryList(QDir::Files, QDir::Name);
    for (const QString& name : media) {
        installNew(drives, QStringLiteral(":/kiosk/media/") + name,
                   paths::kioskMedia + QLatin1Char('\\') + name, report);
        if (!report.error.isEmpty()) break;
    }
    return report;
}

} // namespace tavorin
