#include "store/ConnectString.h"

#include <QList>

namespace tavorin {

std::optional<QString> connectPassword(const QString& connect) {
    const QStringView pwd(u"PWD=");
    for (QStringView part : QStringView(connect).split(QLatin1Char(';'))) {
        // Blanks before the key are tolerated; the value is kept exactly, blanks included.
        while (!part.isEmpty() && part.front().isSpace())
            part = part.sliced(1);
        if (part.startsWith(pwd, Qt::CaseInsensitive)) return part.sliced(pwd.size()).toString();
    }
    return std::nullopt;
}

} // namespace tavorin
