#pragma once

#include "ratesheet/CoursgmGrid.h"

#include <vector>

namespace tavorin {

// The dinar window's ten grid columns: the dirham compact grid without the cost price, the intermediate
// prices computed from `Prix_A` and `Prix_V` (the same single rate once the BCT's rates are loaded).
// The cells of a row come from coursgmGridRow.
const std::vector<CoursgmGridColumn>& coursgtndGridColumns();

} // namespace tavorin
