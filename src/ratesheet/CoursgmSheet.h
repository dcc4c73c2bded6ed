#pragma once

#include "ratesheet/SheetMargins.h"

#include <QString>
#include <QStringView>

namespace tavorin {

// The texts of every field of the dirham window, named after its controls: the rate sheet that the
// central rate and the margins work on, and the fields that are only loaded and stored.
struct CoursgmSheet : SheetTexts {
    QString TPR;   // cost price
    QString tres;  // reserve
    QString coupu; // last banknote, free text
    QString chem;  // full path of the currency's picture (a hidden label)

    virtual ~CoursgmSheet() = default;

    // The text of a field by its control's name; null for a name the window does not have. A window
    // with more fields names them too.
    virtual QString* field(QStringView control);
    const QString* field(QStringView control) const;
};

} // namespace tavorin
