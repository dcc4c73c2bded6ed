#pragma once

#include <functional>

namespace tavorin {

class BoardEngine;

// What saving the display settings does to the board on screen: layouts 1, 2, 5, 6 and 7 take the
// record at once; the others (empty function) at their next start.
std::function<void()> settingsApplier(BoardEngine& board);

} // namespace tavorin
