/*
 * Installs the client's print report and then the office's preview report from the stored data
 * into their system paths, all under one SetupReport.
 */
#include "startup/ReportFiles.h"

#include "platform/StoredData.h"
#include "startup/OfficeSetup.h"
#include "startup/StoredFile.h"

namespace tavorin {

void installReportFiles(const DriveMap& drives, SetupReport& report) {
    installStoredFile(drives, storedDataPath(QStringLiteral("reports/courschange.rpt")),
                      paths::reportForClient, report);
    // The preview is tried only when the first copy left no error.
    if (report.error.isEmpty())
        installStoredFile(drives, storedDataPath(QStringLiteral("reports/courschanged.rpt")),
                          paths::reportForPreview, report);
}

} // namespace tavorin
