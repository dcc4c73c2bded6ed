#include "platform/OfficeFormats.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace tavorin {

QString OfficeFormats::number(double value) const {
    if (!std::isfinite(value)) return QString::number(value);
    // The system prints fifteen significant digits (0.1 + 0.2 shows as 0,3). Any decimal of at most
    // fifteen digits survives the trip through a double, so the shortest form of the rounded value
    // is exactly those digits without trailing zeros.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const double rounded = std::strtod(buffer, nullptr);
    if (rounded == 0.0) return QStringLiteral("0"); // no "-0"
    QString text = QString::number(rounded, 'f', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

} // namespace tavorin
