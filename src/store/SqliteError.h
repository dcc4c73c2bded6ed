#pragma once

#include "store/DbError.h"

struct sqlite3;

namespace tavorin {

// The DbError for a failed SQLite call on the file `path`; read the connection's message before the
// statement is reset. A file that stays busy past the time-out is "in use" (3045).
DbError sqliteError(sqlite3* db, int resultCode, const QString& path);

} // namespace tavorin
