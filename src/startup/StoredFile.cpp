/*
 * Installs a file shipped with the program at its system path unless one is already there, and
 * records the path in the setup report as kept or created, or sets the report's error.
 */
#include "startup/StoredFile.h"

#include "platform/DriveMap.h"
#include "startup/OfficeSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavorin {

void installStoredFile(const DriveMap& drives, const QString& stored, const QString& systemPath,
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
    // QSaveFile writes beside the target and renames only on commit, so a failed folder, open,
    // short write or commit leaves no partial file.
    QSaveFile target(local);
    if (!QDir().mkpath(QFileInfo(local).path()) || !target.open(QIODevice::WriteOnly) ||
        target.write(bytes) != bytes.size() || !target.commit()) {
        report.error = QStringLiteral("fichier impossible à écrire : ") + systemPath;
        return;
    }
    report.created << systemPath;
}

} // namespace tavorin
