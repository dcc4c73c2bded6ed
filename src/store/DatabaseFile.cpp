/*
 * Turns the regular-file check's refusals into database errors, then applies that check to a
 * database file and to the journals SQLite may open beside it, throwing before any engine touches
 * them.
 */
#include "store/DatabaseFile.h"

namespace tavorin {

DbError refusedDatabaseFile(const QString& localPath, const FileCheck& check) {
    switch (check.refusal) {
    case RegularFile::Refusal::Missing:
        return dberr::fileNotFound(localPath);
    case RegularFile::Refusal::NotRegular:
        return DbError(
            dberr::FileNotFound,
            QStringLiteral("Impossible d'ouvrir le fichier '%1' : %2.").arg(localPath, check.reason));
    // Every remaining refusal is one the system made, so it is reported as locked (3051).
    default:
        return DbError(
            dberr::FileLocked,
            QStringLiteral("Impossible d'ouvrir le fichier '%1' : %2").arg(localPath, check.reason));
    }
}

void requireDatabaseFile(const QString& localPath) {
    const FileCheck check = checkRegularFile(localPath);
    if (!check.ok()) throw refusedDatabaseFile(localPath, check);
}

void requireRegularJournals(const QString& localPath) {
    for (const char* suffix : {"-journal", "-wal"}) {
        const QString journal = localPath + QLatin1String(suffix);
        const FileCheck check = checkRegularFile(journal);
        // Only a journal that exists but is not regular throws; missing or otherwise refused ones
        // let the open go on.
        if (check.refusal == RegularFile::Refusal::NotRegular) throw refusedDatabaseFile(journal, check);
    }
}

} // namespace tavorin
