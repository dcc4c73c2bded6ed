#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavorin {

// Resolves the Windows paths that the system keeps in its texts (configuration lines, database rows,
// fixed paths such as C:\tavorin\PARAM.mdb) to files of this machine.
//
//   C:\tavorin\PARAM.mdb        -> <root>/tavorin/PARAM.mdb
//   \tavorin\PARAM.mdb          -> the same: the root of the current drive, always C:
//   D:\x                        -> <folder of drive D>/x
//   \\HOST\SHARE\rest           -> <folder of share HOST\SHARE>/rest
//   relative\path               -> <current folder>/relative/path
//   /unix/path                  -> unchanged under a folder the site names (local_folders), else nothing
//
// A drive or share that the site does not map names nothing: the result is empty, which every file
// operation takes for a missing file, so such a path never reaches a file elsewhere on this machine. A
// path of this machine's own form (/etc/passwd) is no different: it names nothing unless it lies in a
// folder the site gives for that.
// Backslashes become slashes. Each name is matched without regard to case when the exact name does
// not exist, so C:\tavorin\param.mdb finds PARAM.mdb on a case-sensitive file system.
class DriveMap {
public:
    explicit DriveMap(QString rootOfC = {});

    void setDrive(QChar letter, const QString& folder);
    void setShare(const QString& host, const QString& share, const QString& folder);
    // Paths of this machine's own form inside `folder` are taken as they are.
    void allowLocalFolder(const QString& folder);

    QString rootOfC() const { return drives_.value(QLatin1Char('C')); }
    QString resolve(const QString& systemPath) const;

private:
    QHash<QChar, QString> drives_;   // upper-case letter -> folder
    QHash<QString, QString> shares_; // "HOST\SHARE" upper case -> folder
    QStringList localFolders_;       // clean absolute folders
};

// Finds an existing file or folder for `path`, matching each name without regard to case where the
// exact name is missing. Names that match nothing are kept as written (a file about to be created).
QString matchCaseInsensitive(const QString& localPath);

} // namespace tavorin
