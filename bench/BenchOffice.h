#pragma once

#include "platform/DriveMap.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "startup/AppContext.h"

#include <QString>
#include <QTemporaryDir>

namespace tavorin::bench {

// The code of generated currency `i` (1-based): C000001, C000002...
QString currencyCode(int i);

// A program folder in a temporary root: `currencies` generated currencies in PARAM.mdb, in the keyed
// back-office file and in the rate file (the back office and the file quote other prices than
// PARAM.mdb, so a sync really writes), flags for the fifteen rows a board shows, layout 1 in the given
// database mode, and no browser for the kiosk.
class BenchOffice {
public:
    BenchOffice(int currencies, const QString& mode);
    BenchOffice(const BenchOffice&) = delete;
    BenchOffice& operator=(const BenchOffice&) = delete;

    QString local(const QString& systemPath) const { return drives.resolve(systemPath); }

    QTemporaryDir dir;
    DriveMap drives;
    const int currencies;
};

// The program after its start procedure on an office (settings read, PARAM.mdb open), in virtual time.
struct StartedProgram {
    explicit StartedProgram(const BenchOffice& office,
                            const QString& site = QStringLiteral("kiosk_browser=none"));

    ManualClock clock;
    ScriptedDialogs dialogs;
    AppContext ctx;
};

} // namespace tavorin::bench
