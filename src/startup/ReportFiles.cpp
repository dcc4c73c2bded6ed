#include "startup/ReportFiles.h"

#include "startup/OfficeSetup.h"
#include "startup/StoredFile.h"

namespace tavorin {

void installReportFiles(const DriveMap& drives, SetupReport& report) {
    installStoredFile(drives, QStringLiteral(":/reports/courschange.rpt"), paths::reportForClient, report);
    if (report.error.isEmpty())
        installStoredFile(drives, QStringLiteral(":/reports/courschanged.rpt"), paths::reportForPreview,
                          report);
}

} // namespace tavorin
