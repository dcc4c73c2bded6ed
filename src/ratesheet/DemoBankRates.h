#pragma once

namespace tavorin {

class Database;

// Bank rates and margins for a demo office's currencies that have client prices and no bank rates,
// chosen so that "Appliquer les taux" gives back the very client prices the demo shows (the cession
// price to the last decimal within reach): a person trying the rate window sees the margins at work,
// not 0,000. The dirham bank quotes a buying and a selling rate around the central rate; the dinar bank
// one rate in both columns.
void addDemoBankRates(Database& rates, bool dinar);

} // namespace tavorin
