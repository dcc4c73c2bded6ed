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
        if (installed.contains(family, Qt::CaseInsensitive)) continue;
        if (installed.contains(QLatin1String(entry.substitute), Qt::CaseInsensitive))
            QFont::insertSubstitution(family, QLatin1String(entry.substitute));
    }
}

FontPreparation::FontPreparation() : reading_([] { QFontDatabase::families(); }) {}

FontPreparation::~FontPreparation() {
    if (reading_.joinable()) reading_.join();
}

void FontPreparation::finish() {
    if (finished_) return;
    finished_ = true;
    if (reading_.joinable()) reading_.join();
    // Substitutions are not guarded like lookups: installed by this thread once the reading is done.
    installFontSubstitutes();
}

} // namespace tavorin
