// Windows paths as configuration lines and database rows hold them, resolved by the drive map: a
// path on a mapped drive or share never leaves that drive's folder, whatever ".." it climbs, one
// on a drive or share that is not mapped names nothing, and a path of this machine's own form names
// something only under a folder the site allows.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "platform/DriveMap.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavorin;

namespace {

// A small machine: drive C with the program folder, drive D and the back office's share.
struct Machine {
    QTemporaryDir dir;
    QString c, d, share;
    DriveMap drives;

    Machine() {
        c = dir.filePath(QStringLiteral("c"));
        d = dir.filePath(QStringLiteral("d"));
        share = dir.filePath(QStringLiteral("server-changes"));
        QDir().mkpath(c + QStringLiteral("/tavorin/drapeaux"));
        QDir().mkpath(d + QStringLiteral("/Changes"));
        QDir().mkpath(share);
        QFile(c + QStringLiteral("/tavorin/PARAM.mdb")).open(QIODevice::WriteOnly);
        QFile(share + QStringLiteral("/changes.mdb")).open(QIODevice::WriteOnly);
        drives = DriveMap(c);
        drives.setDrive(QLatin1Char('d'), d);
        drives.setShare(QStringLiteral("SERVER"), QStringLiteral("changes"), share);
        drives.allowLocalFolder(kLocalFolder);
    }
    static inline const QString kLocalFolder = QStringLiteral("/srv/tavorin-fuzz");
};

bool isUnder(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// The folder the path names a place in, or none for a path of no mapped drive or share.
std::optional<QString> mappedFolder(const Machine& m, const QString& path) {
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        QString slashed = path;
        slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QStringList names = slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (names.size() >= 2 && names[0].compare(QLatin1String("server"), Qt::CaseInsensitive) == 0 &&
            names[1].compare(QLatin1String("changes"), Qt::CaseInsensitive) == 0)
            return m.share;
        return std::nullopt;
    }
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) {
        const QChar drive = path[0].toUpper();
        if (drive == QLatin1Char('C')) return m.c;
        if (drive == QLatin1Char('D')) return m.d;
        return std::nullopt;
    }
    if (path.startsWith(QLatin1Char('\\'))) return m.c;
    return std::nullopt;
}

} // namespace

// Qt warns of each path with a NUL in it; the checks are what matter.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Machine machine;
    const QString path = decodeWindows1252(fuzz::FuzzInput(data, size).rest());
    const QString resolved = machine.drives.resolve(path);
    // A drive or share the machine does not map names nothing; every other path names something.
    const bool driveOrShare = (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) ||
                              (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].unicode() < 128 &&
                               path[0].isLetter());
    // A path of this machine's own form ("/...") is read with Windows' separators and "..", and names
    // something only inside the allowed folder.
    const bool localForm = !driveOrShare && path.startsWith(QLatin1Char('/'));
    const bool insideAllowed =
        localForm && isUnder(QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))),
                             Machine::kLocalFolder);
    FUZZ_CHECK(resolved.isEmpty() == (path.isEmpty() || (driveOrShare && !mappedFolder(machine, path)) ||
                                      (localForm && !insideAllowed)));
    if (localForm && !resolved.isEmpty()) FUZZ_CHECK(isUnder(resolved, Machine::kLocalFolder));
    FUZZ_CHECK(!resolved.contains(QLatin1Char('\\')) || !mappedFolder(machine, path));
    if (const auto folder = mappedFolder(machine, path)) {
        if (!isUnder(resolved, *folder)) {
            fuzz::show("path", path);
            fuzz::show("resolved", resolved);
        }
        FUZZ_CHECK(isUnder(resolved, *folder));
        FUZZ_CHECK(!resolved.split(QLatin1Char('/')).contains(QStringLiteral("..")));
    }
    // The same path resolves the same way each time.
    FUZZ_CHECK(machine.drives.resolve(path) == resolved);
    return 0;
}
