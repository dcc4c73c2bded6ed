#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace tavorin {

// A fixed-point amount with four decimals, held as ten-thousandths.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromUnits(std::int64_t units) { return Money(units * kScale); }
    // Rounds half to even, as the database's money type does. NaN gives 0; values beyond the range
    // clamp to the largest or smallest amount, so garbage shows as garbage rather than as a zero price.
    static Money fromDouble(double value);
    // Office text ("10,55", "-3", " 7,12345 "): optional sign, digits, at most one decimal separator.
    // Blanks around the text are allowed; anything else is no number. More than four decimals round
    // half to even.
    static std::optional<Money> parse(QStringView text, QChar decimalSeparator);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }

    // Fixed decimals ("0.000" is format(3, ',')), rounding half away from zero.
    QString format(int decimals, QChar decimalSeparator) const;
    // Shortest form: no trailing zeros, no separator for whole amounts ("10,55", "11", "-0,5").
    QString plainText(QChar decimalSeparator) const;

    constexpr auto operator<=>(const Money&) const = default;
    constexpr Money operator+(Money other) const { return Money(raw_ + other.raw_); }
    constexpr Money operator-(Money other) const { return Money(raw_ - other.raw_); }
    constexpr Money operator-() const { return Money(-raw_); }

private:
    constexpr explicit Money(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

} // namespace tavorin
