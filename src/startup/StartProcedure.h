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

// Reads C:\tavorin\config.ini into ctx.settings, opens the parameter database of the layout into the
// shared handle and decides what to show. Throws StartupError (the configuration file missing, a line
// 4 or 8 that does not convert, a parameter database that cannot be opened).
StartDecision startUp(AppContext& ctx);

} // namespace tavorin
