// Site settings the fuzzing of site.ini found to give the office a decimal separator no amount can be
// typed or shown with.
#include "platform/Money.h"
#include "startup/SiteSettings.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

struct SeparatorCase {
    const char* what;
    QString line;    // the whole of site.ini
    QChar separator; // what the office gets
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
    *os << c.what;
}

class HostileDecimalSeparator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(HostileDecimalSeparator, OnlyAMarkAmountsCanBeWrittenWith) {
    const SeparatorCase& c = GetParam();
    const QChar separator = SiteSettings::parse(c.line).decimalSeparator();
    EXPECT_EQ(separator, c.separator);
    const Money amount = Money::fromRaw(-123456); // -12,3456
    EXPECT_EQ(Money::parse(amount.plainText(separator), separator), amount);
    EXPECT_EQ(Money::parse(amount.format(3, separator), separator), Money::fromRaw(-123460));
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, HostileDecimalSeparator,
    ::testing::Values(
        // A NUL read as the separator: every price shown with an invisible mark no one can type.
        SeparatorCase{"NUL", QStringLiteral("decimal_separator=") + QChar(0) + QLatin1Char('\n'), u','},
        SeparatorCase{"control", QStringLiteral("decimal_separator=\x01"), u','},
        SeparatorCase{"digit", QStringLiteral("decimal_separator=5"), u','},
        SeparatorCase{"other digit", QStringLiteral("decimal_separator=") + QChar(0x0665), u','},
        SeparatorCase{"minus sign", QStringLiteral("decimal_separator=-"), u','},
        SeparatorCase{"plus sign", QStringLiteral("decimal_separator=+"), u','},
        SeparatorCase{"letter", QStringLiteral("decimal_separator=e"), u','},
        SeparatorCase{"two marks", QStringLiteral("decimal_separator=,,"), u','},
        SeparatorCase{"nothing", QStringLiteral("decimal_separator="), u','},
        // The marks the offices use.
        SeparatorCase{"comma", QStringLiteral("decimal_separator=,"), u','},
        SeparatorCase{"point", QStringLiteral("decimal_separator = . "), u'.'},
        SeparatorCase{"Arabic decimal separator", QStringLiteral("decimal_separator=") + QChar(0x066B),
                      QChar(0x066B)}),
    [](const ::testing::TestParamInfo<SeparatorCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace tavorin::test
