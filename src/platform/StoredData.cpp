#include "platform/StoredData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavorin {

namespace {

QString dataFolder() {
    QString installed;
    if (QCoreApplication::instance())
        installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                    QStringLiteral(TAVORIN_INSTALLED_DATA));
    // Empty in a package build, so an installed program never reads the build machine's sources.
    const QString sources = QStringLiteral(TAVORIN_SOURCE_DATA);
    if (sources.isEmpty() || (!installed.isEmpty() && QFileInfo(installed).isDir())) return installed;
    return sources;
}

} // namespace

QString storedDataPath(const QString& relative) {
    return dataFolder() + QLatin1Char('/') + relative;
}

} // namespace tavorin
