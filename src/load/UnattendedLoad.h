#pragma once

#include "platform/Clock.h"
#include "platform/DriveMap.h"
#include "startup/Edition.h"

#include <QString>
#include <QStringList>

namespace tavorin {

// One of the staff's loadings run with no one at the screen: "bam" (the banknote rates of Bank
// Al-Maghrib), "bam-ref" (its reference rates), "bct" (the Tunisian central bank's rates) or "market"
// (the market-rate refresh of the board's basket). The same request, parsing, writes and journal rows
// as the button; the questions are answered as site.ini says:
//
//   load_import_file   a file imported when the download fails (the manual import's offer is
//                      then accepted); none by default, and the offer is declined
//
// `day` is the day asked for (dd/MM/yyyy), today when empty. Every loading writes in one transaction,
// so a loading that fails has written nothing.
struct LoadOutcome {
    bool written = false;
    QStringList why; // what went wrong: the boxes a person would have seen, the journal rows added
};

bool isLoadingName(const QString& what);

LoadOutcome runUnattendedLoad(Edition edition, const DriveMap& drives, const Clock& clock,
                              const QString& what, const QString& day);

// `velmora load WHAT [--date dd/MM/yyyy]`: 0 when rates were written, else why on standard error and 1;
// at the head office (central_publish_after_load=yes) the written rates are then published, and a
// publish that fails exits 4 (kLoadedNotPublished), why on standard error.
int loadCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& day);

} // namespace tavorin
