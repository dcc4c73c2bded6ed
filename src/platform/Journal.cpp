#include "platform/Journal.h"

#include "platform/RegularFile.h"

#include <unistd.h>

namespace tavorin {

static QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

void Journal::append(const QString& what, const QString& why) const {
    if (path_.isEmpty()) return;
    // Never waited on: anything but a regular file (a pipe, with or without a reader, a device) is
    // left alone and the line dropped.
    const RegularFile file = RegularFile::open(path_, RegularFile::Access::AppendOrCreate);
    if (!file.isOpen()) return;
    const QString line = clock_.now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char('\t') +
                         oneLine(what) + QLatin1Char('\t') + oneLine(why) + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    // One write: appended whole or, on a full disk, as far as it goes.
    [[maybe_unused]] const ssize_t written =
        ::write(file.descriptor(), bytes.constData(), std::size_t(bytes.size()));
}

} // namespace tavorin
