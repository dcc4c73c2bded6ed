#pragma once

#include <QString>

namespace tavorin {

class DriveMap;
struct SetupReport;

// Writes a file shipped with the program (`stored`, a local path: see platform/StoredData.h) to
// `systemPath`, folders included, unless a file is there already: an office's own file is kept. Written
// whole rather than copied, since a copy would keep the installed file's read-only mode. Adds the path
// to the report's created or kept list, or sets its error.
void installStoredFile(const DriveMap& drives, const QString& stored, const QString& systemPath,
                       SetupReport& report);

} // namespace tavorin
