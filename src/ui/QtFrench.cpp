#include "ui/QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavorin {

bool installQtFrench() {
    // Lives as long as the application that uses it.
    static QTranslator qtbase;
    if (!qtbase.isEmpty()) return true;
    if (!qtbase.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&qtbase);
}

} // namespace tavorin
