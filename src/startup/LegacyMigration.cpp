/*
 * Converts the old program's two Jet parameter files, and words the results and the advice that
 * goes with them. migrateLegacyParameterFiles resolves each file's system path through the drive
 * map and passes it to convertJetFile with the tables cours and param; describe turns each result
 * into one report line. migrateCommand and legacyParameterFileMessage build the command a person
 * must type while a file is still in Jet format.
 */
#include "startup/LegacyMigration.h"

#include "platform/DriveMap.h"
#include "startup/SystemPaths.h"

#include <QDir>

namespace tavorin {

std::vector<LegacyFileResult> migrateLegacyParameterFiles(const DriveMap& drives) {
    const QStringList tables{QStringLiteral("cours"), QStringLiteral("param")};
    std::vector<LegacyFileResult> results;
    // The results come in this order, the dirham file first, each labelled with its system path
    // rather than the local one.
    for (const QString& systemPath : {paths::paramDirham, paths::paramDinar})
        results.push_back({systemPath, convertJetFile(drives.resolve(systemPath), tables)});
    return results;
}

QString describe(const LegacyFileResult& result) {
    const JetConversion& c = result.conversion;
    // The status words are padded to one width so that the paths line up. Failed, and any value
    // not listed here, falls through to the failure line with its reason.
    switch (c.result) {
    case JetConversion::Result::Converted:
        return QStringLiteral("converti  %1 (original gardé : %2)")
            .arg(result.systemPath, QDir::toNativeSeparators(c.kept));
    case JetConversion::Result::NotJet:
        return QStringLiteral("inchangé  %1 (déjà au format du programme)").arg(result.systemPath);
    case JetConversion::Result::Missing:
        return QStringLiteral("absent    %1").arg(result.systemPath);
    case JetConversion::Result::Failed:
        break;
    }
    return QStringLiteral("échec     %1 : %2").arg(result.systemPath, c.reason);
}

QString migrateCommand(Edition edition, const QString& root) {
    // With no root known, the placeholder DIR is shown. A folder containing a space is quoted, so
    // that a command copied from the message reads as one argument.
    QString folder = root.isEmpty() ? QStringLiteral("DIR") : QDir::toNativeSeparators(root);
    if (folder.contains(QLatin1Char(' '))) folder = QLatin1Char('"') + folder + QLatin1Char('"');
    return editionName(edition).toLower() + QStringLiteral(" migrate --root ") + folder;
}

QString legacyParameterFileMessage(Edition edition, const QString& systemPath, const QString& root) {
    // One line each for the file and the command, so that neither is broken where the box wraps.
    return QStringLiteral("La base de paramètres est encore au format Jet de l'ancien programme :\n%1\n"
                          "Convertissez-la d'abord avec la commande :\n%2")
        .arg(systemPath, migrateCommand(edition, root));
}

} // namespace tavorin
