#pragma once

#include <QString>

namespace tavorin {

class DriveMap;
struct SetupReport;

namespace paths {
// The report files through which the rate windows print: the client's print and the office's preview.
inline const QString reportForClient = QStringLiteral("C:\\Program Files\\changes\\courschange.rpt");
inline const QString reportForPreview = QStringLiteral("C:\\Program Files\\changes\\courschanged.rpt");
} // namespace paths

// The report files shipped with the program, written where the rate windows look for them when there
// are none (an office's own files are kept).
void installReportFiles(const DriveMap& drives, SetupReport& report);

} // namespace tavorin
