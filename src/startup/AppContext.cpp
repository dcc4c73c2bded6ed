/*
 * Builds the shared context; `formats` reads the member `site` and the journal's path comes from
 * the member `drives`, both already initialised before them.
 */
#include "startup/AppContext.h"

#include "startup/SystemPaths.h"

namespace tavorin {

AppContext::AppContext(Edition edition_, DriveMap drives_, SiteSettings site_, const Clock& clock_,
                       TimerHost& timers_, Dialogs& dialogs_)
    : edition(edition_), drives(std::move(drives_)), site(std::move(site_)),
      formats{site.decimalSeparator(), site.timeFormat()}, clock(clock_), timers(timers_), dialogs(dialogs_),
      journal(drives.resolve(paths::journal), clock_) {}

} // namespace tavorin
