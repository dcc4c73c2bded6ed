/*
 * Opens a file as a RegularFile without ever waiting on it. open first looks at the name: stat
 * when reading, lstat when appending, so a link is seen as itself. It then opens with O_NONBLOCK,
 * checks the descriptor actually opened with fstat, and finally clears O_NONBLOCK. Each errno is
 * turned into a Refusal and a staff-facing reason by refusalOf and reasonOf. Moves and handTo pass
 * on ownership of the descriptor, and close runs in the destructor.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tavorin {

namespace {

const QString kMissing = QStringLiteral("fichier introuvable");
const QString kNotRegular = QStringLiteral("n'est pas un fichier ordinaire");

QString systemReason(int error) {
    // Permission errors get one fixed wording, and any other error gets the system's own text.
    if (error == EACCES || error == EPERM) return QStringLiteral("accès refusé");
    return QString::fromLocal8Bit(std::strerror(error));
}

RegularFile::Refusal refusalOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return RegularFile::Refusal::Missing;
    // These are the errors that opening something other than a regular file gives, so they count
    // as NotRegular rather than unreadable.
    case ENXIO:  // a pipe without a reader, opened for writing
    case EISDIR: // a folder, opened for writing
    case ENODEV:
    case EAGAIN:
    case ELOOP: // a link, opened for writing
        return RegularFile::Refusal::NotRegular;
    default:
        return RegularFile::Refusal::Unreadable;
    }
}

QString reasonOf(int error) {
    switch (refusalOf(error)) {
    case RegularFile::Refusal::Missing:
        return kMissing;
    case RegularFile::Refusal::NotRegular:
        return kNotRegular;
    default:
        return systemReason(error);
    }
}

int openFlags(RegularFile::Access access) {
    // O_NONBLOCK keeps open from waiting on a pipe or device. O_CLOEXEC keeps the descriptor out
    // of programs started later.
    const int never = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // A file the program writes is never reached through a link.
    return access == RegularFile::Access::Read ? O_RDONLY | never
                                               : O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | never;
}

} // namespace

RegularFile RegularFile::open(const QString& localPath, Access access) {
    if (localPath.isEmpty()) return {Refusal::Missing, kMissing};
    const QByteArray name = QFile::encodeName(localPath);
    // What stands there is looked at first, so a device is not even opened (opening some does things).
    struct stat info {};
    const int looked = access == Access::Read ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    if (looked == 0) {
        if (!S_ISREG(info.st_mode)) return {Refusal::NotRegular, kNotRegular};
    } else {
        const int error = errno;
        // When appending, a missing name is no refusal, because the open below creates it. Any
        // other failure, and every failure when reading, stops here.
        if (access == Access::Read || error != ENOENT) return {refusalOf(error), reasonOf(error)};
    }
    int fd = -1;
    do {
        // A signal that interrupts open is retried rather than reported.
        fd = ::open(name.constData(), openFlags(access), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        return {refusalOf(error), reasonOf(error)};
    }
    // The name may have been switched to something else since the look above: what was opened decides.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {Refusal::NotRegular, kNotRegular};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Reads and writes that follow expect a blocking descriptor. If the flag cannot be cleared,
    // the descriptor is closed and the file is refused.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return {Refusal::Unreadable, systemReason(error)};
    }
    // The size comes from the fstat of the descriptor actually opened, not from the first look.
    return {fd, access, qint64(info.st_size)};
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), access_(other.access_), size_(other.size_), refusal_(other.refusal_),
      reason_(std::move(other.reason_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this check, a self-move would close its own descriptor.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        access_ = other.access_;
        size_ = other.size_;
        refusal_ = other.refusal_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

RegularFile::~RegularFile() {
    close();
}

void RegularFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RegularFile::handTo(QFile& file) {
    if (fd_ < 0) return false;
    const QIODevice::OpenMode mode =
        access_ == Access::Read ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Append;
    if (!file.open(fd_, mode, QFileDevice::AutoCloseHandle)) return false;
    // Forgetting the descriptor here keeps the destructor from closing what the QFile now owns.
    fd_ = -1; // the file closes it now
    return true;
}

FileCheck checkRegularFile(const QString& localPath) {
    // The file is closed again when it goes out of scope, so only its verdict is returned.
    const RegularFile file = RegularFile::open(localPath);
    return {file.refusal(), file.reason()};
}

} // namespace tavorin
