#pragma once

#include "ratesheet/CoursgmSheet.h"

namespace tavorin {

// The fields of the dinar window: the dirham window's, with `tabank` holding the quotation unit and
// `tvbank` the bank's single rate, and the currency's rank on the dinar boards.
struct CoursgtndSheet : CoursgmSheet {
    QString Text1; // "Classement": nombreTC

    using CoursgmSheet::field;
    QString* field(QStringView control) override;
};

} // namespace tavorin
