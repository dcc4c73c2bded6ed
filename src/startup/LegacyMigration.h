#pragma once

#include "startup/Edition.h"
#include "store/JetMigration.h"

#include <QString>

#include <vector>

namespace tavorin {

class DriveMap;

struct LegacyFileResult {
    QString systemPath; // C:\tavorin\PARAM.mdb
    JetConversion conversion;
};

// Converts the parameter databases that an office brings from the older program, Jet files, into the
// program's own: C:\tavorin\PARAM.mdb then C:\tavorin\paramtnd.mdb, tables cours and param (see
// convertJetFile). Files already converted, or missing, are left alone.
std::vector<LegacyFileResult> migrateLegacyParameterFiles(const DriveMap& drives);

// One French line for the console about one file.
QString describe(const LegacyFileResult& result);

// The command that converts the parameter databases of the program folder under `root`:
// "velmora migrate --root DIR".
QString migrateCommand(Edition edition, const QString& root);

// The start-up refusal for a parameter database still in the Jet format, under the engine's number
// for a database format it will not open.
constexpr int kLegacyParameterFile = 3343;
QString legacyParameterFileMessage(Edition edition, const QString& systemPath, const QString& root);

} // namespace tavorin
