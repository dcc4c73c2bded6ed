#pragma once

#include <QByteArray>
#include <QString>

namespace tavorin {

// Why the file at `localPath` may not be replaced by one the program writes, or an empty text when it
// may: nothing stands there, or a regular file that belongs to the program's own user. A symbolic link
// (to a device, to a file elsewhere), a device, a pipe or a folder, or another user's file is refused, so
// that writing an office file never writes through a link or puts a file where the system had
// something else (as root, a link to /dev/null would otherwise be replaced).
QString replaceRefusal(const QString& localPath);

// Writes `bytes` whole to a new file beside `localPath`, created without following any link, and
// renames it over `localPath`, so a reader never sees half a file; refused as replaceRefusal says.
// A replaced file keeps its permissions. Returns an empty text on success, otherwise the reason.
QString replaceFile(const QString& localPath, const QByteArray& bytes);

} // namespace tavorin
