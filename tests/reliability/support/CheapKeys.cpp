#include "reliability/support/CheapKeys.h"

#include <sqlite3.h>

#include <stdexcept>

namespace tavorin::test {

void useCheapKeyDerivation() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("no SQLite");
    // A process-wide default of the cipher, applied to every connection opened after it.
    const int rc = sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 2", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("the cipher refused cheap keys");
}

} // namespace tavorin::test
