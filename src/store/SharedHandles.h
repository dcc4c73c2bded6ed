#pragma once

#include "store/Database.h"

#include <memory>

namespace tavorin {

// The module-level database handles that every form shares.
struct SharedHandles {
    std::unique_ptr<Database> param;      // set by start-up, closed by Esc
    std::unique_ptr<Database> backOffice; // each opening replaces (and releases) the previous one

    void replaceBackOffice(std::unique_ptr<Database> db) { backOffice = std::move(db); }
    void closeParam() { param.reset(); }
};

} // namespace tavorin
