#include "startup/StartupSettings.h"

#include "platform/Money.h"

#include <QStringList>

namespace tavorin {

namespace {

StartupError typeMismatch() { return {runtime_error::TypeMismatch, QStringLiteral("Incompatibilité de type")}; }

// The layout number: the eighth character as an unsigned byte.
std::uint8_t layoutNumber(const QString& line) {
    if (line.size() < 8 || !line.at(7).isDigit() || line.at(7).unicode() > '9') throw typeMismatch();
    return std::uint8_t(line.at(7).unicode() - '0');
}

StartupError overflow() { return {runtime_error::Overflow, QStringLiteral("Dépassement de capacité")}; }

// Whether the text is written as a number (blanks around, a sign, digits, decimals), however long.
bool writtenAsNumber(const QString& line, QChar decimalSeparator) {
    QStringView text(line);
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (!text.isEmpty() && blank(text.front())) text = text.mid(1);
    while (!text.isEmpty() && blank(text.back())) text.chop(1);
    qsizetype i = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
            ++digits;
        else if (text[i] == decimalSeparator && !separatorSeen)
            separatorSeen = true;
        else
            return false;
    }
    return digits > 0;
}

// A 16-bit integer as the runtime converts text: blanks around, a sign, decimals rounded half to even.
// A number too long for any type is still a number: it overflows, it does not mismatch.
std::int16_t shortInteger(const QString& line, QChar decimalSeparator) {
    const auto amount = Money::parse(line, decimalSeparator);
    if (!amount) throw writtenAsNumber(line, decimalSeparator) ? overflow() : typeMismatch();
    const std::int64_t whole = amount->raw() / Money::kScale;
    const std::int64_t rest = amount->raw() % Money::kScale;
    std::int64_t rounded = whole;
    if (rest * 2 > Money::kScale || (rest * 2 == Money::kScale && whole % 2 != 0)) rounded += 1;
    if (rest * 2 < -Money::kScale || (rest * 2 == -Money::kScale && whole % 2 != 0)) rounded -= 1;
    if (rounded < -32768 || rounded > 32767) throw overflow();
    return std::int16_t(rounded);
}

} // namespace

StartupSettings parseStartupSettings(const QStringList& lines, Edition edition, QChar decimalSeparator) {
    StartupSettings s;
    const int lastLine = edition == Edition::Velmora ? 14 : 6;
    for (int number = 1; number <= lastLine && number <= lines.size(); ++number) {
        const QString& line = lines.at(number - 1);
        if (line.isEmpty()) continue;
        switch (number) {
        case 1: s.officeName = line; break;
        case 2: s.rateFile = line; break;
        case 3: s.flagFolder = line; break;
        case 4: s.layout = layoutNumber(line); break;
        case 5: s.largeFlagFolder = line; break;
        case 6: s.databaseMode = line; break;
        case 7: s.marketKey = line; break;
        case 8: s.refreshPeriod = shortInteger(line, decimalSeparator); break;
        case 9: s.marketPriceChoice = line.left(1); break;
        case 10: s.basketMode = line; break;
        case 11: s.pricePercent = line; break;
        case 12: s.buyPercent = line; break;
        case 13: s.sellPercent = line; break;
        case 14: s.logoSwitch = line; break;
        }
    }
    return s;
}

} // namespace tavorin
