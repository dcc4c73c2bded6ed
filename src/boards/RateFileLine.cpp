#include "boards/RateFileLine.h"

#include <QStringList>

namespace tavorin {

RateFileLine parseRateFileLine(QString line) {
    using Kind = RateFileLine::Kind;
    if (line.isEmpty()) return {};
    line.replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char(':'), QLatin1Char(';'));
    const QStringList fields = line.split(QLatin1Char(';'));
    if (fields.size() < 3) return {Kind::TooFewFields, {}, {}, {}, {}};
    // The marks were made commas above, so the prices read the same whatever the office separator.
    const auto buy = Money::parse(fields[1], QLatin1Char(','));
    const auto sell = Money::parse(fields[2], QLatin1Char(','));
    if (!buy || !sell) return {Kind::NotANumber, fields[0], {}, {}, buy ? fields[2] : fields[1]};
    return {Kind::Prices, fields[0], *buy, *sell, {}};
}

} // namespace tavorin
