/*
 * Maps Windows font families the boards name onto installed free families, only where the named
 * family is itself missing.
 */
#include "ui/FontSetup.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tavorin {

void installFontSubstitutes() {
    const struct {
        const char* family;
        const char* substitute;
    } table[] = {{"Georgia", "DejaVu Serif"},       {"Verdana", "DejaVu Sans"},
                 {"Tahoma", "DejaVu Sans"},         {"Cambria", "Caladea"},
                 {"Calibri", "Carlito"},            {"Times New Roman", "Liberation Serif"},
                 {"Arial", "Liberation Sans"},      {"MS Sans Serif", "DejaVu Sans"}};
    const QStringList installed = QFontDatabase::families();
    for (const auto& entry : table) {
        const QString family = QLatin1String(entry.family);
        // A family that is installed keeps its own face.
        if (installed.contains(family, Qt::CaseInsensitive)) continue;
        // With the substitute missing as well, no substitution is made and Qt picks its own
        // fallback.
        if (installed.contains(QLatin1String(entry.substitute), Qt::CaseInsensitive))
            QFont::insertSubstitution(family, QLatin1String(entry.substitute));
    }
}

} // namespace tavorin
