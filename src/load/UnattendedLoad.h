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
//                      then accepted), taken only when it holds the day asked; none by default, and
//                      the offer is declined
//
// `day` is the day asked for (dd/MM/yyyy), today when empty; the market service gives the rates of the
// moment only, so another day is refused. Every loading writes in one transaction, so a loading that
// fails has written nothing.
//
// What `velmora load` exits with, for the timer's unit and the monitoring that watches it.
namespace loadstatus {
constexpr int AllWritten = 0; // every currency the source gave for the office (the market: asked) written
constexpr int NothingWritten = 1;
constexpr int Refused = 2; // a request that cannot be honoured (an unknown loading, a day the source has not)
constexpr int Partial = 3; // some written, some left as they were: each named on standard error
} // namespace loadstatus

struct LoadOutcome {
    int status = loadstatus::NothingWritten;
    bool written = false; // some rates written
    QStringList said;     // what was written and what the source does not have (standard output)
    // What went wrong: the currencies left out and why, or when nothing was written, the boxes a person
    // would have seen and the journal rows added (standard error).
    QStringList why;
};

bool isLoadingName(const QString& what);

LoadOutcome runUnattendedLoad(Edition edition, const DriveMap& drives, const Clock& clock,
                              const QString& what, const QString& day);

// `velmora load WHAT [--date dd/MM/yyyy]`: what was written on standard output, what was not on
// standard error, and the status of loadstatus. At the head office (central_publish_after_load=yes)
// rates that were written are then published to the boards; a publish that fails exits 4
// (kLoadedNotPublished), why on standard error.
int loadCommand(Edition edition, const DriveMap& drives, const QString& what, const QString& day);

} // namespace tavorin
