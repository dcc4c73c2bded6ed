/*
 * Classifies files by extension and turns a folder's playable ones into the JSON playlist the
 * kiosk page reads, skipping every other file.
 */
#include "kiosk/KioskMedia.h"

#include "kiosk/KioskText.h"

#include <QDir>

namespace tavorin {

QString mediaType(const QString& fileName) {
    // Without a '.', lastIndexOf gives -1 and mid(0) keeps the whole name: "a.JPG" gives "jpg",
    // "README" gives "readme".
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    static const QStringList images = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("gif"), QStringLiteral("webp")};
    static const QStringList videos = {QStringLiteral("mp4"), QStringLiteral("webm")};
    if (images.contains(extension)) return QStringLiteral("image");
    if (videos.contains(extension)) return QStringLiteral("video");
    return {};
}

QString BuildMediaJson(const QString& localFolder) {
    // By name, as the office's own file system lists a folder, so the playlist keeps a stable order.
    const QStringList names = QDir(localFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString json = QStringLiteral("[");
    QString separator;
    for (const QString& name : names) {
        const QString type = mediaType(name);
        // The separator is set only after an entry is written, so skipped files leave no stray
        // comma, and none playable gives "[]".
        if (type.isEmpty()) continue;
        // "media/" with a forward slash, relative to the page written beside the media folder.
        json += separator + QStringLiteral("{\"src\":\"") + JsonEscape(QStringLiteral("media/") + name) +
                QStringLiteral("\",\"type\":\"") + type + QStringLiteral("\"}");
        separator = QStringLiteral(",");
    }
    json += QLatin1Char(']');
    return json;
}

} // namespace tavorin
