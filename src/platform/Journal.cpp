#include "platform/Journal.h"

#include <QFile>

namespace tavorin {

static QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

void Journal::append(const QString& what, const QString& why) const {
    if (path_.isEmpty()) return;
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString line = clock_.now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char('\t') +
                         oneLine(what) + QLatin1Char('\t') + oneLine(why) + QLatin1Char('\n');
    file.write(line.toUtf8());
}

} // namespace tavorin
