#pragma once

#include <cstdint>

namespace tavorin {

struct AppContext;

// What the start procedure leaves to do once the configuration is read and the parameter database
// is open.
struct StartDecision {
    enum class Kind {
        Board, // show the board of `layout`
        Kiosk, // layout 9: write the kiosk page and end
        End,   // nothing to show: the program ends
    };
    Kind kind = Kind::End;
    std::uint8_t layout = 1;
};

// When the history beyond the site's reach is pruned: within the start (bounded in time, the rest at the
// next start), or later, by a running board after its first frame (boards/HistoryUpkeep).
enum class HistoryPruning { AtStart, Later };

// Reads C:\tavorin\config.ini into ctx.settings, opens the parameter database of the layout into the
// shared handle, checks the history's records and decides what to show. Throws StartupError (the
// configuration file missing, a line 4 or 8 that does not convert, a parameter database that cannot be
// opened).
StartDecision startUp(AppContext& ctx, HistoryPruning pruning = HistoryPruning::AtStart);

// Prunes the history beyond the site's reach for as long as one start may take (about a second); what
// is left is said in the journal and pruned at the next start.
void pruneHistoryAtStart(AppContext& ctx);

} // namespace tavorin
