/*
 * Checks FieldValue's conversions to integer, money, text and date-time against tables of input
 * values and expected results. Each test loops over its cases with non-fatal EXPECT_EQ, so every
 * failing case is reported and not only the first. The failure message shows the value as text,
 * which names the case. Money cases are given in raw units, at ten thousand per unit: raw 105500
 * reads as 10.55.
 */
#include "store/FieldValue.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// One fixed timestamp serves both as an input value and as the result that parsed text must give.
const QDateTime kNoon(QDate(2024, 3, 5), QTime(12, 30, 15));

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Money raw 25000 is 2.5000 and also
// gives 2, while 25001 is just over the half and gives 3. Text is trimmed and may carry decimals,
// but not a decimal comma. A double beyond the int64 range, Null and a date-time all give nullopt.
TEST(FieldValue, ToIntegerRoundsHalfToEven) {
    const std::pair<FieldValue, std::optional<std::int64_t>> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {Money::fromRaw(25000), 2},
        {Money::fromRaw(35000), 4},
        {Money::fromRaw(-25000), -2},
        {Money::fromRaw(-35000), -4},
        {Money::fromRaw(25001), 3},
        {Money::fromRaw(-24999), -2},
        {" 42 ", 42},
        {"4.5", 4},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {1e30, std::nullopt},
        {FieldValue(), std::nullopt},
        {kNoon, std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.toInteger(), expected) << value.toText().toStdString();
}

// 10.55 as text gives raw 105500, exact to the fourth decimal. The double 0.1 + 0.2 still lands on
// raw 3000. 2^62 times ten thousand does not fit in int64, so it gives nullopt.
TEST(FieldValue, ToMoneyIsExact) {
    const std::pair<FieldValue, std::optional<std::int64_t>> cases[] = {
        {"10.55", 105500},
        {"-0.0001", -1},
        {"10,55", std::nullopt},
        {"", std::nullopt},
        {3, 30000},
        {10.55, 105500},
        {0.1 + 0.2, 3000},
        {std::int64_t(1) << 62, std::nullopt}, // no room for the decimals
        {FieldValue(), std::nullopt},
    };
    for (const auto& [value, raw] : cases) {
        const auto money = value.toMoney();
        // Compares raw amounts, and nullopt when the conversion gave none.
        EXPECT_EQ(money ? std::optional(money->raw()) : std::nullopt, raw) << value.toText().toStdString();
    }
}

// Doubles print without exponent or trailing zeros (1e20 in full, 2.0 as "2"). Money drops its
// trailing zeros (raw -5000 gives "-0.5"). A date-time prints with a space between date and time.
// A quote in text is kept as it is.
TEST(FieldValue, ToTextIsPlain) {
    const std::pair<FieldValue, const char*> cases[] = {
        {FieldValue(), ""},
        {std::int64_t(-7), "-7"},
        {0.1, "0.1"},
        {1e20, "100000000000000000000"},
        {2.0, "2"},
        {Money::fromRaw(105500), "10.55"},
        {Money::fromRaw(-5000), "-0.5"},
        {kNoon, "2024-03-05 12:30:15"},
        {"O'X", "O'X"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.toText(), QString::fromUtf8(text));
}

// Text with a space or a 'T' between date and time parses, and a date alone gives midnight. Other
// text and integers give nullopt.
TEST(FieldValue, ToDateTimeReadsStoredText) {
    const std::pair<FieldValue, std::optional<QDateTime>> cases[] = {
        {"2024-03-05 12:30:15", kNoon},
        {"2024-03-05T12:30:15", kNoon},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"hier", std::nullopt},
        {45000, std::nullopt},
        {kNoon, kNoon},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.toDateTime(), expected) << value.toText().toStdString();
}

} // namespace
} // namespace tavorin
