/*
 * Replaces a file's contents by writing a new temporary file beside it and renaming that file over
 * the old name. The target is refused when it is a link, not a regular file, or owned by another
 * user. refusalOf checks the name with lstat twice: before the temporary file is made, and again
 * just before the rename. writeAll loops on write until every byte is out. Once the temporary file
 * exists, every failure unlinks it. Each error becomes a French reason text through systemReason.
 */
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {

namespace {

// Permission errors get one fixed wording; any other errno is the C library's message, decoded in
// the local encoding.
QString systemReason(int error) {
    if (error == EACCES || error == EPERM) return QStringLiteral("accès refusé");
    return QString::fromLocal8Bit(std::strerror(error));
}

// What stands at `name`, without following a link: empty when it may be replaced.
QString refusalOf(const QByteArray& name, mode_t* mode) {
    // lstat describes the link itself rather than what it points to, so a symbolic link is seen
    // and refused. ENOENT counts as allowed, since a missing file may simply be created.
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? QString() : systemReason(errno);
    if (S_ISLNK(info.st_mode)) return QStringLiteral("est un lien symbolique");
    if (!S_ISREG(info.st_mode)) return QStringLiteral("n'est pas un fichier ordinaire");
    if (info.st_uid != ::geteuid()) return QStringLiteral("n'appartient pas au compte du programme");
    // The 07777 mask keeps the permission bits plus setuid, setgid and sticky, so the new file can
    // get the same mode. It stays 0 when nothing stood at the name.
    if (mode) *mode = info.st_mode & 07777;
    return {};
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        // A write interrupted by a signal is retried. Any other negative count, or a zero count,
        // ends with false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

QString replaceRefusal(const QString& localPath) {
    // An empty path, which is what DriveMap::resolve returns for an unmapped drive or share, is
    // reported as a missing file.
    if (localPath.isEmpty()) return QStringLiteral("fichier introuvable");
    return refusalOf(QFile::encodeName(localPath), nullptr);
}

QString replaceFile(const QString& localPath, const QByteArray& bytes) {
    const auto failed = [&](const QString& why) {
        return QStringLiteral("impossible d'écrire %1 : %2").arg(localPath, why);
    };
    if (localPath.isEmpty()) return failed(QStringLiteral("fichier introuvable"));
    const QByteArray name = QFile::encodeName(localPath);
    mode_t mode = 0;
    if (const QString refused = refusalOf(name, &mode); !refused.isEmpty()) return failed(refused);

    const QFileInfo info(localPath);
    QByteArray temporary;
    int fd = -1;
    // Tries at most 16 random names in the target's own folder, such as .PARAM.mdb.0a1b2c3d.tmp,
    // so the rename stays on one file system. Only EEXIST leads to another try.
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() +
                                      QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                       QLatin1Char('0')));
        // A new name of our own, never a link: O_EXCL refuses whatever already stands there.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return failed(systemReason(errno));
    }
    // All 16 names were already taken.
    if (fd < 0) return failed(systemReason(EEXIST));
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failed(systemReason(error));
    };
    if (!writeAll(fd, bytes)) return abandon(errno ? errno : EIO);
    // Mode 0 means no file stood there, so the new file keeps 0666 minus the umask.
    if (mode != 0 && ::fchmod(fd, mode) != 0) return abandon(errno);
    // The data reaches the disk before the name points at it.
    if (::fsync(fd) != 0) return abandon(errno);
    // close can report a delayed write error. The descriptor is gone either way, so abandon, which
    // would close it again, is not used here.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(systemReason(error));
    }
    // Looked at again just before: the rename replaces the name itself, never what a link points to.
    if (const QString refused = refusalOf(name, nullptr); !refused.isEmpty()) {
        ::unlink(temporary.constData());
        return failed(refused);
    }
    if (::rename(temporary.constData(), name.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(systemReason(error));
    }
    return {};
}

} // namespace tavorin
