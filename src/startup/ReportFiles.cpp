#include "startup/ReportFiles.h"

#include "platform/DriveMap.h"
#include "startup/OfficeSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavorin {

namespace {

// Written whole rather than copied, which would keep the stored file's read-only mode.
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
    if (!QDir().mkpath(QFileInfo(local).path()) || !target.open(QIODevice::WriteOnly) ||
        target.write(bytes) != bytes.size() || !target.commit()) {
        report.error = QStringLiteral("fichier impossible à écrire : ") + systemPath;
        return;
    }
    report.created << systemPath;
}

} // namespace

void installReportFiles(const DriveMap& drives, SetupReport& report) {
    installNew(drives, QStringLiteral(":/reports/courschange.rpt"), paths::reportForClient, report);
    if (report.error.isEmpty())
        installNew(drives, QStringLiteral(":/reports/courschanged.rpt"), paths::reportForPreview, report);
}

} // namespace tavorin
