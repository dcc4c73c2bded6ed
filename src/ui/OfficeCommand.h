#pragma once

#include "platform/DriveMap.h"
#include "startup/Edition.h"

#include <functional>

namespace tavorin {

class AppContext;

// A command that works on the office as the board would find it (`history`, `print`, `names`): the site
// read, the start's checks and upkeep done with no timer running and no one asked anything, then `body`.
// A start or database error is said on standard error ("Erreur N : …") and the command exits 1.
int runOnStartedOffice(Edition edition, const DriveMap& drives, const std::function<int(AppContext&)>& body);

} // namespace tavorin
