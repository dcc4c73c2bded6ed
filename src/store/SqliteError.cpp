/*
 * Turns a failed SQLite call into a DbError. Lock and read-only codes get their own errors, and a
 * missing column or table is recognised from the engine's message and keeps its name. Anything
 * else carries the message as it is.
 */
#include "store/SqliteError.h"

#include <sqlite3.h>

namespace tavorin {

DbError sqliteError(sqlite3* db, int resultCode, const QString& path) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    // Masking keeps only the primary code, so an extended busy or locked code still counts as the
    // file being in use.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return dberr::fileInUse(path);
    case SQLITE_READONLY:
        return dberr::readOnly();
    default:
        break;
    }
    // The compact build adds a missing column when a query on it fails with the engine's number.
    const QLatin1String noColumn("no such column: "), noTable("no such table: ");
    if (message.startsWith(noColumn))
        return DbError(dberr::UnknownColumn,
                       QStringLiteral("Champ inconnu : %1").arg(message.mid(noColumn.size())));
    if (message.startsWith(noTable))
        return DbError(dberr::UnknownTable,
                       QStringLiteral("Table inconnue : %1").arg(message.mid(noTable.size())));
    return DbError(dberr::Other, message);
}

} // namespace tavorin
