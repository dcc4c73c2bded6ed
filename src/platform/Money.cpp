#include "platform/Money.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavorin {

namespace {

constexpr std::array<std::uint64_t, 5> kPow10 = {1, 10, 100, 1000, 10000};
// Magnitude of the most negative amount; the positive limit is one less.
constexpr std::uint64_t kNegativeLimit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1;

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
int digitValue(QChar c) {
    return c.unicode() - '0';
}

// |raw| without the overflow of negating the most negative value.
std::uint64_t magnitude(std::int64_t raw) {
    return raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
}

std::optional<std::int64_t> applySign(std::uint64_t magnitude, bool negative) {
    if (negative) {
        if (magnitude > kNegativeLimit) return std::nullopt;
        return std::int64_t(std::uint64_t(0) - magnitude);
    }
    if (magnitude >= kNegativeLimit) return std::nullopt;
    return std::int64_t(magnitude);
}

QString digits(std::uint64_t value) {
    return QString::number(qulonglong(value));
}

} // namespace

Money Money::fromDouble(double value) {
    if (std::isnan(value)) return Money();
    const double scaled = value * double(kScale);
    // Ties to even on the scaled value, independent of the current floating-point rounding mode.
    double rounded = std::floor(scaled);
    const double fraction = scaled - rounded; // exact for every double of this size
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (rounded >= kLimit) return Money(std::numeric_limits<std::int64_t>::max());
    if (rounded < -kLimit) return Money(std::numeric_limits<std::int64_t>::min());
    return Money(std::int64_t(rounded));
}

std::optional<Money> Money::parse(QStringView text, QChar decimalSeparator) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    qsizetype i = begin;

    bool negative = false;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    std::uint64_t units = 0;
    int digitCount = 0;
    for (; i < end && isAsciiDigit(text[i]); ++i, ++digitCount) {
        if (__builtin_mul_overflow(units, 10u, &units) ||
            __builtin_add_overflow(units, digitValue(text[i]), &units))
            return std::nullopt;
    }

    std::uint64_t fraction = 0; // the first four decimals
    int decimals = 0;
    int roundDigit = -1;       // the fifth decimal, if any
    bool stickyBeyond = false; // any non-zero decimal after the fifth
    if (i < end && text[i] == decimalSeparator) {
        for (++i; i < end && isAsciiDigit(text[i]); ++i, ++digitCount, ++decimals) {
            const int d = digitValue(text[i]);
            if (decimals < 4)
                fraction = fraction * 10 + std::uint64_t(d);
            else if (decimals == 4)
                roundDigit = d;
            else if (d != 0)
                stickyBeyond = true;
        }
    }
    if (i != end || digitCount == 0) return std::nullopt;

    fraction *= kPow10[4 - std::min(decimals, 4)];
    std::uint64_t total = 0;
    if (__builtin_mul_overflow(units, std::uint64_t(kScale), &total) ||
        __builtin_add_overflow(total, fraction, &total))
        return std::nullopt;
    const bool roundUp = roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || total % 2 != 0));
    if (roundUp && __builtin_add_overflow(total, 1u, &total)) return std::nullopt;

    const std::optional<std::int64_t> raw = applySign(total, negative);
    if (!raw) return std::nullopt;
    return Money(*raw);
}

QString Money::format(int decimals, QChar decimalSeparator) const {
    decimals = std::clamp(decimals, 0, 4);
    const std::uint64_t divisor = kPow10[4 - decimals];
    const std::uint64_t mag = magnitude(raw_);
    std::uint64_t kept = mag / divisor;
    // remainder >= divisor - remainder means at least half, without overflowing remainder * 2.
    const std::uint64_t remainder = mag % divisor;
    if (remainder != 0 && remainder >= divisor - remainder) ++kept;

    const std::uint64_t unit = kPow10[decimals];
    // A value that rounds to zero is shown without a sign.
    QString out = raw_ < 0 && kept != 0 ? QStringLiteral("-") : QString();
    out += digits(kept / unit);
    if (decimals > 0)
        out += decimalSeparator + digits(kept % unit).rightJustified(decimals, QLatin1Char('0'));
    return out;
}

QString Money::plainText(QChar decimalSeparator) const {
    const std::uint64_t mag = magnitude(raw_);
    QString out = raw_ < 0 ? QStringLiteral("-") : QString();
    out += digits(mag / kScale);
    std::uint64_t fraction = mag % kScale;
    if (fraction == 0) return out;
    int decimals = 4;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    return out + decimalSeparator + digits(fraction).rightJustified(decimals, QLatin1Char('0'));
}

} // namespace tavorin
