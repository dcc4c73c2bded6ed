#include "platform/Journal.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {

static QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

void Journal::append(const QString& what, const QString& why) const {
    if (path_.isEmpty()) return;
    // Never waited on: a pipe without a reader fails to open at once, and anything but a regular file
    // (a pipe with a reader, a device) is left alone.
    const int fd = ::open(QFile::encodeName(path_).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const QString line = clock_.now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char('\t') +
                             oneLine(what) + QLatin1Char('\t') + oneLine(why) + QLatin1Char('\n');
        const QByteArray bytes = line.toUtf8();
        // One write: appended whole or, on a full disk, as far as it goes.
        [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), std::size_t(bytes.size()));
    }
    ::close(fd);
}

} // namespace tavorin
