#pragma once

#include "ratesheet/CoursgmColumns.h"

#include <vector>

namespace tavorin {

// What a selection of the dinar window reads into its fields: the dirham window's columns, with the
// quotation unit `unite` in `tabank` and the rank `nombreTC` in `Text1`.
const std::vector<FieldColumn>& coursgtndSelectedColumns();

// What its save stores, in order: every field of the sheet and the picture's path, the bank's single
// rate into both `Prix_V` and `Prix_A`.
const std::vector<FieldColumn>& coursgtndSavedColumns();

} // namespace tavorin
