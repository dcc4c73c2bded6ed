#pragma once

#include "boards/BoardDesign.h"

namespace tavorin {

// The two shapes of board: a landscape table (20,640 twips wide, or wider) with the spotlight over
// its lower half, and a portrait one (11,655 wide) with the table in the upper half and the spotlight
// below it. Layouts fill in their texts, fonts and extras.
BoardDesign landscapeGeometry(int width = 20640);
BoardDesign portraitGeometry();

} // namespace tavorin
