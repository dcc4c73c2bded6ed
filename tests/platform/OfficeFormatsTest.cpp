/*
 * Checks how OfficeFormats prints a double: no exponent, no trailing zeros, at most fifteen
 * significant digits, and the separator from its decimalSeparator field, a comma by default.
 * Negative zero prints as 0, and 0.1 + 0.2 prints 0,3 because its binary error lies past the
 * fifteenth digit.
 */
#include "platform/OfficeFormats.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.value;
}

class OfficeNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(OfficeNumber, PrintsPlainWithOfficeSeparator) {
    const OfficeFormats formats;
    EXPECT_EQ(formats.number(GetParam().value), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfficeNumber,
    testing::Values(NumberCase{100, "100"}, NumberCase{0.5, "0,5"}, NumberCase{1e-5, "0,00001"},
                    NumberCase{-2.25, "-2,25"}, NumberCase{0, "0"}, NumberCase{-0.0, "0"},
                    NumberCase{1234567.891, "1234567,891"}, NumberCase{1e15, "1000000000000000"},
                    // fifteen significant digits, as the system prints a double
                    NumberCase{0.1 + 0.2, "0,3"}, NumberCase{1.0 / 3, "0,333333333333333"},
                    NumberCase{2.0 / 3, "0,666666666666667"}, NumberCase{1.1 * 1.1, "1,21"}));

TEST(OfficeNumberSeparator, FollowsTheSiteSetting) {
    OfficeFormats formats;
    // Setting the public field alone switches the separator for later calls.
    formats.decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(formats.number(10.55), QStringLiteral("10.55"));
}

} // namespace
} // namespace tavorin
