#pragma once

#include "ratesheet/SheetWindow.h"

#include <QString>
#include <QStringList>

namespace tavorin {

// The texts of the rate-sheet fields that the central rate and the margins work on, named after the
// window's controls.
struct SheetTexts {
    QString tabank;  // central bank's buying rate (dinar window: the quotation unit)
    QString tvbank;  // central bank's selling rate (dinar window: its single rate)
    QString ccentre; // central rate, plain form
    QString tach;    // buying margin in percent
    QString tvent;   // selling margin in percent
    QString tauxbq;  // cession rate in percent
    QString tac;     // client buying price, "0.000"
    QString tvc;     // client selling price, "0.000"
    QString PRIXC;   // cession price, "0.0000"
};

// Sets `ccentre` from the central-bank fields: dirham from `tabank` and `tvbank`, dinar from `tvbank`
// alone. Returns the names of the fields that hold no number; `ccentre` then keeps its text.
QStringList recomputeCentral(SheetTexts& sheet, SheetWindow window,
                             QChar decimalSeparator = QLatin1Char(','));

// Writes `tac`, `tvc` and `PRIXC`, in that order, from `ccentre` and the percentages in `tach`, `tvent`
// and `tauxbq`. Returns the names of the fields that hold no number; a price that needs one keeps its
// text and the others are still written.
QStringList applyMargins(SheetTexts& sheet, QChar decimalSeparator = QLatin1Char(','));

} // namespace tavorin
