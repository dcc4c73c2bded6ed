#include "ratesheet/Chcar.h"

namespace tavorin {

QString chcar(QString& line) {
    // 0-based: from index 3 (the fourth character) to size - 2 (the one before the last).
    for (qsizetype i = 3; i + 1 < line.size(); ++i) {
        if (line[i] == QLatin1Char(',')) line[i] = QLatin1Char('.');
    }
    return line;
}

QString chcar(const QString& line) {
    QString copy = line;
    return chcar(copy);
}

} // namespace tavorin
