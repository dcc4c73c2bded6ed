/*
 * Checks chcar against a table of board lines, each giving a raw line and the text chcar must
 * produce. One test passes a mutable line and expects it rewritten to the result. The other passes
 * a const line and expects only the returned text to change. The cases show that commas become
 * points, except within the first three characters and in the last character.
 */
#include "RateTestSupport.h"

#include "ratesheet/Chcar.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// One row of the table: the line given to chcar and the text it must give back.
struct ChcarCase {
    const char* line;
    const char* converted;
};

void PrintTo(const ChcarCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class Chcar : public testing::TestWithParam<ChcarCase> {};

TEST_P(Chcar, RewritesTheLineInPlaceAndReturnsIt) {
    QString line = QString::fromLatin1(GetParam().line);
    const QString expected = QString::fromLatin1(GetParam().converted);
    EXPECT_EQ(chcar(line), expected);
    EXPECT_EQ(line, expected);
}

// With a const line, chcar still returns the converted text, but the line itself must come out
// exactly as it went in.
TEST_P(Chcar, LeavesAConstantLineAlone) {
    const QString line = QString::fromLatin1(GetParam().line);
    EXPECT_EQ(chcar(line), QString::fromLatin1(GetParam().converted));
    EXPECT_EQ(line, QString::fromLatin1(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Chcar,
    testing::Values(ChcarCase{"EUR:10,875:11,125", "EUR:10.875:11.125"},
                    ChcarCase{"EUR:10.875:11.125", "EUR:10.875:11.125"},
                    // the code's three characters and the last character are never changed
                    ChcarCase{"EU,R", "EU,R"}, ChcarCase{",,,:1,5", ",,,:1.5"},
                    ChcarCase{"EUR:10,875:11,", "EUR:10.875:11,"}, ChcarCase{"EUR,", "EUR,"},
                    ChcarCase{"EUR,,", "EUR.,"}, ChcarCase{",,,,,", ",,,.,"},
                    // a null price leaves its part empty
                    ChcarCase{"USD::9,855", "USD::9.855"}, ChcarCase{"", ""}, ChcarCase{",", ","}));

} // namespace
} // namespace tavorin
