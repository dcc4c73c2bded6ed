/*
 * Builds the application context the way a board's start would. The site settings adjust a copy of
 * the drive map, timers run on a manual clock, and dialogs are scripted to standard error. The
 * start procedure then runs, followed by `body`, whose result is the exit status.
 */
#include "ui/OfficeCommand.h"

#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "startup/AppContext.h"
#include "startup/StartProcedure.h"
#include "store/DbError.h"

#include <cstdio>

namespace tavorin {

int runOnStartedOffice(Edition edition, const DriveMap& drives, const std::function<int(AppContext&)>& body) {
    const SiteSettings site = SiteSettings::read(drives);
    DriveMap map = drives;
    // Only the copy is changed; the caller's map stays as given.
    site.applyTo(map);
    SystemClock clock;
    ManualClock timers(clock.now()); // no timer runs in a command
    ScriptedDialogs dialogs(stderr);
    AppContext ctx(edition, map, site, clock, timers, dialogs);
    QString failure;
    try {
        startUp(ctx);
        // Start errors and database errors thrown by `body` are caught as well and also give 1.
        return body(ctx);
    } catch (const StartupError& e) {
        failure = QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    } catch (const DbError& e) {
        failure = QStringLiteral("Erreur %1 : %2").arg(e.number()).arg(e.description());
    }
    std::fputs(failure.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    return 1;
}

} // namespace tavorin
