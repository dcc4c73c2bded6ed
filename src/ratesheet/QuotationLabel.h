#pragma once

#include <QString>
#include <QStringView>

namespace tavorin {

// The label of a currency on the print: "100 SEK" for the four currencies quoted per hundred units
// (SEK, NOK, DKK, JPY), the code alone for every other.
QString quotationLabel(QStringView devise);

} // namespace tavorin
