#pragma once

#include "history/PriceChange.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DriveMap.h"
#include "platform/Form.h"
#include "platform/Journal.h"
#include "platform/OfficeFormats.h"
#include "platform/Timer.h"
#include "startup/Edition.h"
#include "startup/SiteSettings.h"
#include "startup/StartupSettings.h"
#include "store/SharedHandles.h"

#include <functional>

namespace tavorin {

// Module-level display state shared by the boards and the settings dialog.
struct DisplayShared {
    int spotlightCursor = 1; // 1 = first currency; wider than a byte so long cycles never overflow
    int scrollCount = 0;     // copy of the settings' scroll_count
    int messageFactor = 0;   // copy of message_factor
    Color rowColor = colors::White; // copy of color_table_text
};

// Everything a form reaches at module level: the program's edition, the machine's surroundings, the
// start-up settings, the shared database handles and the shared display state.
struct AppContext {
    AppContext(Edition edition, DriveMap drives, SiteSettings site, const Clock& clock, TimerHost& timers,
               Dialogs& dialogs);

    QString resolve(const QString& systemPath) const { return drives.resolve(systemPath); }
    // A file a person has just chosen in this machine's file dialog: a path of the machine's own form is
    // taken as it stands (the person chose it); a system path goes through the drive map.
    QString resolveChosen(const QString& chosen) const {
        return chosen.startsWith(QLatin1Char('/')) ? chosen : drives.resolve(chosen);
    }
    // A price write by `source` now, under the site's guard.
    PriceStamp priceStamp(const QString& source) const {
        return {source, clock.now(), site.maxMovePercent(), formats.decimalSeparator};
    }

    Edition edition;
    DriveMap drives;
    SiteSettings site;
    OfficeFormats formats;
    const Clock& clock;
    TimerHost& timers;
    Dialogs& dialogs;
    Journal journal;
    StartupSettings settings;
    SharedHandles handles;
    DisplayShared display;
    // The start left the history's pruning to the board, to be done once it is on the screen.
    bool historyPruningLeft = false;
    // Whether a file (a local path) holds a picture the screen can show. The core cannot decode
    // pictures; the view sets this, and without it a file that can be read counts as one.
    std::function<bool(const QString& localPath)> pictureReadable;
    // Told the files pictureReadable is about to be asked about, in that order, so that it may check
    // some of them meanwhile; may be unset.
    std::function<void(const QStringList& localPaths)> picturesAhead;
};

} // namespace tavorin
