// Amounts typed by the staff or stored as text by other programs: Money's parse with either decimal
// separator, and the store's readings of a text column as an amount, an integer or a real.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "platform/Money.h"
#include "store/FieldValue.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

using namespace tavorin;

namespace {

// The amount of a plain decimal of at most 14 whole digits and 4 decimals, by the long way round.
std::optional<std::int64_t> plainDecimal(const QString& text, const QRegularExpression& shape) {
    const auto m = shape.match(text);
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0) return std::nullopt;
    const std::int64_t whole = m.captured(2).toLongLong();
    const std::int64_t fraction = m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    const std::int64_t raw = whole * Money::kScale + fraction;
    return m.captured(1) == QLatin1String("-") ? -raw : raw;
}

QRegularExpression plainShape(QChar separator) {
    return QRegularExpression(QStringLiteral("^[ \\t]*([+-]?)([0-9]{0,14})(?:%1([0-9]{0,4}))?[ \\t]*\\z")
                                  .arg(QRegularExpression::escape(QString(separator))));
}

void checkAmount(const QString& text, QChar separator, const QRegularExpression& shape) {
    const std::optional<Money> amount = Money::parse(text, separator);
    if (const auto expected = plainDecimal(text, shape)) {
        FUZZ_CHECK(amount && amount->raw() == *expected);
    }
    if (!amount) return;
    // What the system writes of an amount reads back as that amount.
    FUZZ_CHECK(Money::parse(amount->plainText(separator), separator) == amount);
    FUZZ_CHECK(Money::parse(amount->format(4, separator), separator) == amount);
    // Three decimals are the amount to the nearest thousandth.
    if (const auto shown = Money::parse(amount->format(3, separator), separator))
        FUZZ_CHECK(std::abs(__int128(shown->raw()) - __int128(amount->raw())) <= 5);
    // Blanks around an amount change nothing.
    FUZZ_CHECK(Money::parse(QStringLiteral(" \t") + text + QStringLiteral("\t "), separator) == amount);
}

void checkStoredText(const QString& text) {
    const FieldValue stored(text);
    FUZZ_CHECK(stored.toMoney() == Money::parse(text, QLatin1Char('.')));
    const std::optional<double> real = stored.toDouble();
    if (real) FUZZ_CHECK(std::isfinite(*real));
    if (const auto amount = stored.toMoney(); amount && real)
        FUZZ_CHECK(std::abs(*real - amount->toDouble()) <= 1e-4 + std::abs(*real) * 1e-12);
    (void)stored.toInteger();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.takeByte();
    // Typed text may hold any character; the two separators the offices use, and one they do not.
    static const QChar separators[] = {QLatin1Char(','), QLatin1Char('.'), QChar(u'\u066B')};
    static const QRegularExpression shapes[] = {plainShape(separators[0]), plainShape(separators[1]),
                                                plainShape(separators[2])};
    const QString text = input.restAsUtf16();
    checkAmount(text, separators[choice % 3], shapes[choice % 3]);
    checkStoredText(text);
    return 0;
}
