#include "platform/DriveMap.h"

#include <QDir>
#include <QFileInfo>

namespace tavorin {

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool isDriveLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

QString shareKey(QString host, QString share) {
    while (!host.isEmpty() && isSeparator(host.front()))
        host.remove(0, 1);
    return host.toUpper() + QLatin1Char('\\') + share.toUpper();
}

QStringList components(QStringView path) {
    QString slashed = path.toString();
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Names below a drive or share, as Windows reads them: "." is nothing and ".." never climbs above
// the drive's root.
QString underFolder(const QString& folder, QStringView tail) {
    QStringList kept;
    for (const QString& name : components(tail)) {
        if (name == QLatin1String(".")) continue;
        if (name == QLatin1String("..")) {
            if (!kept.isEmpty()) kept.removeLast();
            continue;
        }
        kept.append(name);
    }
    if (kept.isEmpty()) return matchCaseInsensitive(folder);
    const QString joint = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return matchCaseInsensitive(folder + joint + kept.join(QLatin1Char('/')));
}

// The name in `folder` that equals `name` without regard to case; the first in sorted order when
// several do, so the choice does not depend on the order of the directory.
QString findIgnoringCase(const QString& folder, const QString& name) {
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

} // namespace

DriveMap::DriveMap(QString rootOfC) {
    setDrive(QLatin1Char('C'), rootOfC);
}

void DriveMap::setDrive(QChar letter, const QString& folder) {
    // An empty folder would turn C:\x into /x, a file at the top of this machine.
    if (folder.isEmpty())
        drives_.remove(letter.toUpper());
    else
        drives_.insert(letter.toUpper(), QDir::cleanPath(QDir(folder).absolutePath()));
}

void DriveMap::setShare(const QString& host, const QString& share, const QString& folder) {
    if (folder.isEmpty())
        shares_.remove(shareKey(host, share));
    else
        shares_.insert(shareKey(host, share), QDir::cleanPath(QDir(folder).absolutePath()));
}

void DriveMap::allowLocalFolder(const QString& folder) {
    if (!folder.startsWith(QLatin1Char('/'))) return;
    const QString clean = QDir::cleanPath(folder);
    if (!localFolders_.contains(clean)) localFolders_ << clean;
}

QString DriveMap::resolve(const QString& systemPath) const {
    if (systemPath.isEmpty()) return {};
    const QStringView path(systemPath);

    // \\HOST\SHARE\rest (or with slashes). A share the site does not map, or a host without a share,
    // names nothing: never "//HOST/..." read as a folder of this machine.
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        const QStringList names = components(path);
        if (names.size() < 2) return {};
        const auto folder = shares_.constFind(shareKey(names[0], names[1]));
        if (folder == shares_.cend()) return {};
        return underFolder(*folder, QStringList(names.mid(2)).join(QLatin1Char('/')));
    }
    // C:\rest, also C: and C:rest. A drive the site does not map names nothing.
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && isDriveLetter(path[0])) {
        const auto folder = drives_.constFind(path[0].toUpper());
        if (folder == drives_.cend()) return {};
        return underFolder(*folder, path.mid(2));
    }
    if (path[0] == QLatin1Char('/')) {
        // Read as Windows reads it (backslashes, "..") before its folder is judged.
        const QString clean = QDir::cleanPath(QString(systemPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
        for (const QString& folder : localFolders_)
            if (clean == folder || clean.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')))
                return matchCaseInsensitive(clean);
        return {};
    }
    // \rest is the root of the current drive, which for the system is always C:.
    if (path[0] == QLatin1Char('\\')) {
        const auto folder = drives_.constFind(QLatin1Char('C'));
        if (folder == drives_.cend()) return {};
        return underFolder(*folder, path);
    }
    QString slashed = systemPath;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return matchCaseInsensitive(QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + slashed));
}

QString matchCaseInsensitive(const QString& localPath) {
    if (localPath.isEmpty() || QFileInfo::exists(localPath)) return localPath;
    const bool absolute = localPath.startsWith(QLatin1Char('/'));
    const QStringList names = localPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString found = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString prefix =
            found.isEmpty() || found.endsWith(QLatin1Char('/')) ? found : found + QLatin1Char('/');
        QString exact = prefix + names[i];
        if (QFileInfo::exists(exact)) {
            found = std::move(exact);
            continue;
        }
        const QString match = findIgnoringCase(found.isEmpty() ? QStringLiteral(".") : found, names[i]);
        if (match.isEmpty()) // nothing further can exist: keep the rest as written
            return prefix + QStringList(names.mid(i)).join(QLatin1Char('/'));
        found = prefix + match;
    }
    return found;
}

} // namespace tavorin
