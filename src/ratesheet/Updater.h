#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

struct AppContext;

// How the board updater is started on this machine: the back office's program
// C:\Program Files\changes\devises\maj_tab.exe without arguments, or the command of the site key
// `updater_command` where that program is none of this system's (a script that does its work).
struct UpdaterLaunch {
    QString program; // a file of this machine, or a name found on the PATH
    QStringList arguments;
    QString workingFolder; // the program's own folder; empty for a name on the PATH
    QString shownAs;       // the program as the journal names it
    bool fromSite = false; // the site's command rather than the back office's program
};

UpdaterLaunch updaterLaunch(const AppContext& ctx);

// Starts the updater without waiting for it. A missing updater, or one that does not start, is
// journaled; the reason is returned (empty once it started) for the caller that tells the staff.
QString startUpdater(const AppContext& ctx);

} // namespace tavorin
