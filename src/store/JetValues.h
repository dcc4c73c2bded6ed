#pragma once

#include "store/FieldValue.h"
#include "store/JetTable.h"

#include <QByteArrayView>
#include <QDateTime>

namespace tavorin {

// A fixed-size value as it lies in a row of the desktop engine's pages (little-endian): Byte, Integer,
// Long, Currency, Single, Double or DateTime. Null when `bytes` is too short for the type or the type
// is not a fixed-size number; a date outside the years 100 to 9999 is Null too.
FieldValue decodeJetFixed(JetType type, QByteArrayView bytes);

// The engine's dates are days since 1899-12-30; the fraction is the time of day, counted forward from
// the date even when the number is negative. Rounded to the second; invalid outside 100 to 9999.
QDateTime jetDateTime(double days);

} // namespace tavorin
