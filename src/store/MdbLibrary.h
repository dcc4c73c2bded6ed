#pragma once

// mdbtools expects glib's declarations before its own.
#include <glib.h>
#include <mdbtools.h>

#include <QString>

namespace tavorin {

// The functions of mdbtools that the Jet reader calls, found when the first Jet file is opened rather
// than when the program starts: only a migration and a back office kept in its old file read one, and
// binding the library would otherwise come before every board's first frame.
struct MdbLibrary {
    decltype(&mdb_open) open = nullptr;
    decltype(&mdb_close) close = nullptr;
    decltype(&mdb_read_catalog) readCatalog = nullptr;
    decltype(&mdb_is_system_table) isSystemTable = nullptr;
    decltype(&mdb_read_table) readTable = nullptr;
    decltype(&mdb_read_columns) readColumns = nullptr;
    decltype(&mdb_free_tabledef) freeTabledef = nullptr;
    decltype(&mdb_rewind_table) rewindTable = nullptr;
    decltype(&mdb_fetch_row) fetchRow = nullptr;
    decltype(&mdb_set_bind_size) setBindSize = nullptr;
    decltype(&mdb_col_to_string) colToString = nullptr;
    decltype(&mdb_numeric_to_string) numericToString = nullptr;
    decltype(&mdb_uuid_to_string) uuidToString = nullptr;
    QString error; // why it could not be loaded; empty once loaded

    bool loaded() const { return error.isEmpty(); }
};

// Loaded once, on the first call, and kept for the life of the process.
const MdbLibrary& mdbLibrary();

} // namespace tavorin
