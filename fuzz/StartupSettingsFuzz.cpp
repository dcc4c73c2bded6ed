// The configuration file config.ini: its bytes as the start reads them, through the start-up
// settings and the market pricing taken from its lines 9 to 13.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "market/MarketPricing.h"
#include "platform/TextFile.h"
#include "startup/StartupSettings.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace tavorin;

namespace {

std::optional<StartupSettings> read(const QStringList& lines, Edition edition, QChar separator) {
    try {
        return parseStartupSettings(lines, edition, separator);
    } catch (const StartupError& e) {
        // The two failures the start reports: a layout or period that does not convert, or overflows.
        FUZZ_CHECK(e.number() == runtime_error::TypeMismatch || e.number() == runtime_error::Overflow);
        FUZZ_CHECK(!e.description().isEmpty());
        return std::nullopt;
    }
}

// Line `number` (from 1) when the file has it and it is not empty: then it sets its value.
std::optional<QString> lineOf(const QStringList& lines, int number) {
    if (number > lines.size() || lines.at(number - 1).isEmpty()) return std::nullopt;
    return lines.at(number - 1);
}

void checkLinesOneToSix(const StartupSettings& s, const QStringList& lines) {
    const StartupSettings defaults;
    FUZZ_CHECK(s.officeName == lineOf(lines, 1).value_or(defaults.officeName));
    FUZZ_CHECK(s.rateFile == lineOf(lines, 2).value_or(defaults.rateFile));
    FUZZ_CHECK(s.flagFolder == lineOf(lines, 3).value_or(defaults.flagFolder));
    FUZZ_CHECK(s.layout <= 9);
    if (const auto line4 = lineOf(lines, 4)) FUZZ_CHECK(QChar(u'0' + s.layout) == line4->at(7));
    FUZZ_CHECK(s.largeFlagFolder == lineOf(lines, 5).value_or(defaults.largeFlagFolder));
    FUZZ_CHECK(s.databaseMode == lineOf(lines, 6).value_or(defaults.databaseMode));
}

void checkFullBuild(const StartupSettings& s, const QStringList& lines, QChar separator) {
    checkLinesOneToSix(s, lines);
    FUZZ_CHECK(s.marketKey == lineOf(lines, 7).value_or(QString()));
    // A plain count of minutes is that many minutes.
    static const QRegularExpression plainMinutes(QStringLiteral("^[0-9]{1,4}$"));
    if (const auto line8 = lineOf(lines, 8); line8 && plainMinutes.match(*line8).hasMatch())
        FUZZ_CHECK(s.refreshPeriod == line8->toInt());
    FUZZ_CHECK(s.marketPriceChoice.size() <= 1);

    QString error;
    const std::optional<MarketPricing> pricing = pricingFromSettings(s, separator, &error);
    if (!pricing) {
        FUZZ_CHECK(!error.isEmpty());
        return;
    }
    FUZZ_CHECK(std::isfinite(pricing->pricePercent));
    FUZZ_CHECK(std::isfinite(pricing->buyPercent));
    FUZZ_CHECK(std::isfinite(pricing->sellPercent));
}

void checkCompactBuild(const StartupSettings& s, const QStringList& lines) {
    checkLinesOneToSix(s, lines);
    // The compact build reads six lines: the others keep their defaults whatever the file says.
    const StartupSettings defaults;
    FUZZ_CHECK(s.marketKey == defaults.marketKey && s.refreshPeriod == defaults.refreshPeriod);
    FUZZ_CHECK(s.marketPriceChoice == defaults.marketPriceChoice && s.basketMode == defaults.basketMode);
    FUZZ_CHECK(s.pricePercent == defaults.pricePercent && s.buyPercent == defaults.buyPercent);
    FUZZ_CHECK(s.sellPercent == defaults.sellPercent && s.logoSwitch == defaults.logoSwitch);
}

void checkLines(const QString& text, const QStringList& lines) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (unified.endsWith(QLatin1Char('\n'))) unified.chop(1);
    FUZZ_CHECK(lines.join(QLatin1Char('\n')) == unified);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const QChar separator = input.takeByte() % 2 ? QLatin1Char('.') : QLatin1Char(',');
    const QByteArray bytes = input.rest();

    const QString text = decodeText(bytes, TextEncoding::Windows1252);
    // The code page keeps every byte: the text written back is the file.
    FUZZ_CHECK(encodeWindows1252(text) == bytes);
    const QStringList lines = splitLines(text);
    checkLines(text, lines);

    const auto full = read(lines, Edition::Velmora, separator);
    const auto compact = read(lines, Edition::Quenlo, separator);
    // The compact build reads fewer lines: it fails only where the full build fails too.
    FUZZ_CHECK(compact || !full);
    if (full) checkFullBuild(*full, lines, separator);
    if (compact) checkCompactBuild(*compact, lines);
    return 0;
}
