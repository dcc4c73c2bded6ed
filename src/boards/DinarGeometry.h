#pragma once

#include "boards/BoardDesign.h"

namespace tavorin {

// The one design of the two dinar boards: a 4:3 screen, a header band with the date title and the
// clock, fifteen rows with the unit in front of the code, the office name at the bottom. The spotlight,
// the footer and the form's height are each layout's, since layout 6 makes room for a title bar.
BoardDesign dinarGeometry();

} // namespace tavorin
