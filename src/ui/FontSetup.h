#pragma once

namespace tavorin {

// The board's faces are Windows fonts; where they are missing, the nearest installed face stands in
// (metric-compatible where one exists), the same on every machine.
void installFontSubstitutes();

} // namespace tavorin
