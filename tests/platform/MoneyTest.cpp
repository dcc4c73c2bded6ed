/*
 * Checks the fixed-point amount type, whose raw value counts ten-thousandths (10,55 is 105500),
 * through text parsing, formatting, shortest plain text and conversion from double. Each
 * parameterised suite pairs an input with the raw value or text it must give. Parsing rounds extra
 * decimals half to even on the digits and refuses anything outside the 64-bit raw range.
 * Formatting rounds half away from zero, and conversion from double rounds half to even and
 * clamps. The plain-text suite also checks that plainText and four-decimal format both parse back
 * to the same amount.
 */
#include "platform/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavorin {
namespace {

// The raw limits are the widest amounts: kMax reads 922337203685477,5807 and kMin reads
// -922337203685477,5808, as the tables show.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A text and the raw value it should parse to; an empty optional means the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<std::int64_t> raw;
};

// Lets gtest name each case by its text instead of dumping the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class MoneyParse : public testing::TestWithParam<ParseCase> {};

TEST_P(MoneyParse, ReadsOfficeText) {
    // The separator is passed explicitly; with a comma, a dot is just an invalid character, as
    // "10.55" in the invalid table shows.
    const std::optional<Money> got = Money::parse(QString::fromUtf8(GetParam().text), QLatin1Char(','));
    // Asserting presence first keeps the dereference below from touching an empty optional.
    ASSERT_EQ(got.has_value(), GetParam().raw.has_value());
    if (got) {
        EXPECT_EQ(got->raw(), *GetParam().raw);
    }
}

// Surrounding spaces and tabs, a leading sign, a missing integer part and leading zeros are
// accepted. Past four decimals the remaining digits decide rounding: in 7,12355 the tail 5 is an
// exact half, so 71235 goes to the even 71236, while 7,123451 is above half and rounds up to
// 71235. A sign on a value that rounds to zero still gives raw 0.
INSTANTIATE_TEST_SUITE_P(
    Valid, MoneyParse,
    testing::Values(ParseCase{"10,55", 105500}, ParseCase{"-3", -30000}, ParseCase{" 7,1234 ", 71234},
                    ParseCase{"\t+5,\t", 50000}, ParseCase{",5", 5000}, ParseCase{"-,5", -5000},
                    ParseCase{"0005,1000000", 51000}, ParseCase{"-0", 0},
                    // a fifth decimal: ties go to the even neighbour, decided on the digits themselves
                    ParseCase{"7,12345", 71234}, ParseCase{"7,12355", 71236}, ParseCase{"7,123451", 71235},
                    ParseCase{"7,12344999", 71234}, ParseCase{"7,12346", 71235},
                    ParseCase{"-7,12355", -71236}, ParseCase{"0,99995", 10000}, ParseCase{"0,00005", 0},
                    ParseCase{"-0,00005", 0}, ParseCase{"922337203685477,5807", kMax},
                    ParseCase{"-922337203685477,5808", kMin}, ParseCase{"-922337203685477,58075", kMin},
                    ParseCase{"922337203685477,58065", kMax - 1}));

// Refused: no digits, a second separator, inner spaces, misplaced or doubled signs, exponents,
// hex, non-ASCII digits, trailing junk, and any value that lands outside the raw range after
// rounding, such as 922337203685477,58075, whose half goes to the even neighbour one past kMax.
INSTANTIATE_TEST_SUITE_P(
    Invalid, MoneyParse,
    testing::Values(ParseCase{"", {}}, ParseCase{"   ", {}}, ParseCase{",", {}}, ParseCase{"-", {}},
                    ParseCase{"+", {}}, ParseCase{"-,", {}}, ParseCase{"10.55", {}}, ParseCase{"1,2,3", {}},
                    ParseCase{"1 000", {}}, ParseCase{"- 5", {}}, ParseCase{"5-", {}}, ParseCase{"+-5", {}},
                    ParseCase{"abc", {}}, ParseCase{"12a", {}}, ParseCase{"1e3", {}}, ParseCase{"0x10", {}},
                    ParseCase{"\xD9\xA3", {}} /* ARABIC-INDIC DIGIT THREE */, ParseCase{"1,5x", {}},
                    ParseCase{"922337203685477,5808", {}}, ParseCase{"-922337203685477,5809", {}},
                    ParseCase{"922337203685477,58075", {}}, ParseCase{"99999999999999999999", {}},
                    ParseCase{"18446744073709551616", {}}));

// Only the given character acts as separator: with '.', 10.55 parses and 10,55 is refused.
TEST(MoneyParseSeparator, OnlyTheGivenSeparatorCounts) {
    EXPECT_EQ(Money::parse(u"10.55", QLatin1Char('.')), Money::fromRaw(105500));
    EXPECT_EQ(Money::parse(u"10,55", QLatin1Char('.')), std::nullopt);
}

// A raw amount, the number of decimals to show, and the text expected.
struct FormatCase {
    std::int64_t raw;
    int decimals;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.raw << " with " << c.decimals << " decimals";
}

class MoneyFormat : public testing::TestWithParam<FormatCase> {};

// Unlike parsing, formatting rounds a dropped half away from zero: 105555 at three decimals is
// 10,5555, shown as 10,556, and -5 shows as -0,001. A result that rounds to zero prints without a
// sign, so -4 gives 0,000.
TEST_P(MoneyFormat, RoundsHalfAwayFromZero) {
    EXPECT_EQ(Money::fromRaw(GetParam().raw).format(GetParam().decimals, QLatin1Char(',')),
              QString::fromLatin1(GetParam().text));
}

// kMin at zero decimals rounds -922337203685477,5808 away from zero to -922337203685478, text that
// format can print although no raw amount holds it.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyFormat,
    testing::Values(FormatCase{105555, 3, "10,556"}, FormatCase{-105555, 3, "-10,556"},
                    FormatCase{105554, 3, "10,555"}, FormatCase{4, 3, "0,000"}, FormatCase{-4, 3, "0,000"},
                    FormatCase{5, 3, "0,001"}, FormatCase{-5, 3, "-0,001"}, FormatCase{105000, 3, "10,500"},
                    FormatCase{105555, 4, "10,5555"}, FormatCase{105555, 0, "11"}, FormatCase{-5000, 0, "-1"},
                    FormatCase{4999, 0, "0"}, FormatCase{-4999, 0, "0"}, FormatCase{0, 4, "0,0000"},
                    FormatCase{995, 2, "0,10"}, FormatCase{149999, 1, "15,0"}, FormatCase{-10, 3, "-0,001"},
                    FormatCase{kMax, 4, "922337203685477,5807"}, FormatCase{kMax, 3, "922337203685477,581"},
                    FormatCase{kMin, 4, "-922337203685477,5808"}, FormatCase{kMin, 0, "-922337203685478"}));

struct PlainCase {
    std::int64_t raw;
    const char* text;
};

void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.raw;
}

class MoneyPlain : public testing::TestWithParam<PlainCase> {};

// plainText drops trailing zeros, and the separator when nothing follows it (110000 is 11); both
// it and the four-decimal format must parse back to the same raw amount.
TEST_P(MoneyPlain, IsShortestAndParsesBack) {
    const Money amount = Money::fromRaw(GetParam().raw);
    const QString text = amount.plainText(QLatin1Char(','));
    EXPECT_EQ(text, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(Money::parse(text, QLatin1Char(',')), amount);
    EXPECT_EQ(Money::parse(amount.format(4, QLatin1Char(',')), QLatin1Char(',')), amount);
}

INSTANTIATE_TEST_SUITE_P(Table, MoneyPlain,
                         testing::Values(PlainCase{105500, "10,55"}, PlainCase{110000, "11"},
                                         PlainCase{-5000, "-0,5"}, PlainCase{0, "0"}, PlainCase{1, "0,0001"},
                                         PlainCase{-10, "-0,001"}, PlainCase{1000, "0,1"},
                                         PlainCase{123450000, "12345"}, PlainCase{10001, "1,0001"},
                                         PlainCase{kMin, "-922337203685477,5808"},
                                         PlainCase{kMax, "922337203685477,5807"}));

struct DoubleCase {
    double value;
    std::int64_t raw;
};

void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << c.value;
}

class MoneyFromDouble : public testing::TestWithParam<DoubleCase> {};

// Conversion from double rounds value × 10000 half to even, so exact ties split by parity: 0,00025
// gives 2 and 0,00135 gives 14.
TEST_P(MoneyFromDouble, RoundsHalfToEven) {
    EXPECT_EQ(Money::fromDouble(GetParam().value).raw(), GetParam().raw);
}

// Ties only where value * 10000 is exactly k + 0.5 in binary; the next test checks that it is.
const DoubleCase kTies[] = {{0.00005, 0},    {0.00025, 2},         {0.00135, 14},     {0.12345, 1234},
                            {0.12355, 1236}, {2.50025, 25002},     {-0.00005, 0},     {-0.00025, -2},
                            {-0.00135, -14}, {-12.34575, -123458}, {12.34575, 123458}};

// Guards the tie table: if a value's binary product were not exactly k + 0,5, the half-to-even
// expectation would not test a tie. trunc moves toward zero, so a negative product leaves -0,5,
// which signbit selects.
TEST(MoneyFromDoubleTies, AreExactTies) {
    for (const DoubleCase& c : kTies) {
        const double scaled = c.value * 10000;
        EXPECT_EQ(scaled - std::trunc(scaled), std::signbit(scaled) ? -0.5 : 0.5) << c.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Ties, MoneyFromDouble, testing::ValuesIn(kTies));
// Values off the tie round to the nearest step: 0,000051 gives 1 and 0,000049 gives 0.
INSTANTIATE_TEST_SUITE_P(Ordinary, MoneyFromDouble,
                         testing::Values(DoubleCase{1.1, 11000}, DoubleCase{0.99999, 10000},
                                         DoubleCase{-10.55, -105500}, DoubleCase{0.0, 0},
                                         DoubleCase{12.34565, 123456} /* just below the tie in binary */,
                                         DoubleCase{0.000049, 0}, DoubleCase{0.000051, 1}));
// NaN maps to zero, and anything beyond the raw range, infinities included, clamps to kMax or
// kMin; the last two cases show that a value at the very edge clamps as well.
INSTANTIATE_TEST_SUITE_P(OutOfRange, MoneyFromDouble,
                         testing::Values(DoubleCase{std::nan(""), 0},
                                         DoubleCase{std::numeric_limits<double>::infinity(), kMax},
                                         DoubleCase{-std::numeric_limits<double>::infinity(), kMin},
                                         DoubleCase{1e300, kMax}, DoubleCase{-1e300, kMin},
                                         DoubleCase{9.2233720368547758e14, kMax},
                                         DoubleCase{-9.2233720368547758e14, kMin}));

} // namespace
} // namespace tavorin
