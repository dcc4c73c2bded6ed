#include "store/MdbLibrary.h"

#include "platform/LibraryFunctions.h"

#include <QLibrary>

namespace tavorin {

namespace {

MdbLibrary load() {
    MdbLibrary api;
    // Kept mapped for the life of the process: a table read may be under way on any thread.
    static QLibrary library(QStringLiteral("mdb"), 3);
    if (!library.load()) {
        api.error = library.errorString();
        return api;
    }
    LibraryFunctions find(library, api.error);
    find(api.open, "mdb_open");
    find(api.close, "mdb_close");
    find(api.readCatalog, "mdb_read_catalog");
    find(api.isSystemTable, "mdb_is_system_table");
    find(api.readTable, "mdb_read_table");
    find(api.readColumns, "mdb_read_columns");
    find(api.freeTabledef, "mdb_free_tabledef");
    find(api.rewindTable, "mdb_rewind_table");
    find(api.fetchRow, "mdb_fetch_row");
    find(api.setBindSize, "mdb_set_bind_size");
    find(api.colToString, "mdb_col_to_string");
    find(api.numericToString, "mdb_numeric_to_string");
    find(api.uuidToString, "mdb_uuid_to_string");
    return api;
}

} // namespace

const MdbLibrary& mdbLibrary() {
    static const MdbLibrary mdb = load(); // thread-safe first initialisation
    return mdb;
}

} // namespace tavorin
