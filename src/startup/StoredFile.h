#pragma once

#include <QString>

namespace tavorin {

class DriveMap;
struct SetupReport;

// Writes a file stored in the program (a Qt resource) to `systemPath`, folders included, unless a file
// is there already: an office's own file is kept. Written whole rather than copied, since a copy would
// keep the stored file's read-only mode. Adds the path to the report's created or kept list, or sets
// its error.
void installStoredFile(const DriveMap& drives, const QString& stored, const QString& systemPath,
                       SetupReport& report);

} // namespace tavorin
