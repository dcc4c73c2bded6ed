#pragma once

#include "boards/BoardEngine.h"
#include "startup/OfficeSetup.h"

#include <cstdint>
#include <string>

namespace tavorin::test {

// Where layout 1's display cycle must stand at any moment since its load, worked out from the settings
// record alone: a full-table phase of `table_ms` with a highlight step every 1.5 s, then one spotlight
// step every `scroll_ms` for the N currencies and the M message steps, then the full table again. The
// walk counter goes on from phase to phase and wraps after 32 steps. Reloads leave all of it alone.
class CycleModel {
public:
    explicit CycleModel(const SettingsRecord& settings);

    struct State {
        bool spotlightShown;  // Frame2
        bool messageBlinking; // Timer4
        bool fullTable;       // Timer1 and Timer3 run, Timer2 does not
        int walk;
        int cursor; // 0 when the model does not fix it (the first full table)
    };
    State at(std::int64_t msSinceLoad) const;

    // Compares the board with the model; an empty text when they agree, else what differs.
    std::string differences(const BoardEngine& board, std::int64_t msSinceLoad) const;

private:
    static constexpr int kWalkMs = 1500;
    std::int64_t table_, scroll_;
    int n_, m_;
    std::int64_t period_;
};

} // namespace tavorin::test
