#pragma once

#include "ratesheet/CoursgmDesign.h"

namespace tavorin {

// The dinar window `coursgtnd`, the same in both builds: the dirham window's three frames, all shown,
// with the quotation unit under "Unite" where the dirham window has the bank's buying rate, the bank's
// single rate beside "Cours Central", the rank under "Classement" (`Text1`) and the central rate in a
// hidden `ccentre`; the buttons load and import the BCT's rates.
CoursgmDesign coursgtndDesign();

} // namespace tavorin
