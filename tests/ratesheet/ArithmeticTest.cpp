#include "RateTestSupport.h"

#include "ratesheet/CentralRate.h"
#include "ratesheet/ClientPrices.h"
#include "ratesheet/IntermediatePrices.h"
#include "ratesheet/ReferenceSpread.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

const QChar kComma = QLatin1Char(',');

struct CentralCase {
    const char* buy;
    const char* sell;
    const char* central;
};

void PrintTo(const CentralCase& c, std::ostream* os) {
    *os << c.buy << " / " << c.sell;
}

class CentralRate : public testing::TestWithParam<CentralCase> {};

TEST_P(CentralRate, IsTheMiddleRoundedHalfToEven) {
    const CentralCase& c = GetParam();
    EXPECT_EQ(central(amount(c.buy), amount(c.sell)).plainText(kComma), QString::fromLatin1(c.central));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CentralRate,
    testing::Values(CentralCase{"10,8123", "10,9125", "10,8624"}, CentralCase{"10", "11", "10,5"},
                    // an odd sum of ten-thousandths is a true half: it goes to the even neighbour
                    CentralCase{"10,8123", "10,9124", "10,8624"},
                    CentralCase{"10,8121", "10,9124", "10,8622"}, CentralCase{"0,0001", "0,0002", "0,0002"},
                    CentralCase{"0,0001", "0", "0"}, CentralCase{"-0,0003", "0", "-0,0002"},
                    CentralCase{"-0,0001", "0", "0"},
                    // the sum of two large amounts does not fit an amount; the middle does
                    CentralCase{"922337203685477,5807", "922337203685477,5807", "922337203685477,5807"},
                    CentralCase{"-922337203685477,5808", "-922337203685477,5808", "-922337203685477,5808"},
                    CentralCase{"922337203685477,5807", "-922337203685477,5808", "0"}));

TEST(CentralRateDinar, IsTheSingleRate) {
    EXPECT_EQ(central(amount("3,2567")), amount("3,2567"));
}

struct PriceCase {
    const char* central;
    const char* percent;
    const char* clientBuy;  // central × (1 − percent / 100), "0.000"
    const char* clientSell; // central × (1 + percent / 100), "0.000"
    const char* cession;    // central × (1 − percent / 100), "0.0000"
};

void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.central << " at " << c.percent << " %";
}

class ClientPrices : public testing::TestWithParam<PriceCase> {};

TEST_P(ClientPrices, RoundHalfAwayFromZeroAtTheirDecimals) {
    const PriceCase& c = GetParam();
    const Money rate = amount(c.central);
    const Money percent = amount(c.percent);
    EXPECT_EQ(clientBuy(rate, percent), QString::fromLatin1(c.clientBuy));
    EXPECT_EQ(clientSell(rate, percent), QString::fromLatin1(c.clientSell));
    EXPECT_EQ(cession(rate, percent), QString::fromLatin1(c.cession));
    // What a money column holds once the text is stored.
    EXPECT_EQ(clientBuyAmount(rate, percent), amount(c.clientBuy));
    EXPECT_EQ(clientSellAmount(rate, percent), amount(c.clientSell));
    EXPECT_EQ(cessionAmount(rate, percent), amount(c.cession));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClientPrices,
    testing::Values(
        // 10,699464, 11,025336 and 10,699464
        PriceCase{"10,8624", "1,5", "10,699", "11,025", "10,6995"},
        // no margin: the central rate itself at three and at four decimals
        PriceCase{"10,8624", "0", "10,862", "10,862", "10,8624"},
        PriceCase{"1,0005", "0", "1,001", "1,001", "1,0005"},
        // exact halves that a binary product would place just below the half: 1,9995, 2,0005; 0,50005
        PriceCase{"2", "0,025", "2,000", "2,001", "1,9995"},
        PriceCase{"1,0001", "50", "0,500", "1,500", "0,5001"},
        // 1,00046 rounds once, to 1,000, not first to 1,0005 and then up
        PriceCase{"1", "0,046", "1,000", "1,000", "0,9995"},
        // a negative margin, as the minus fields allow, and a negative rate mirror the positive ones
        PriceCase{"10", "-1,5", "10,150", "9,850", "10,1500"},
        PriceCase{"-10,8624", "1,5", "-10,699", "-11,025", "-10,6995"},
        PriceCase{"-1,0005", "0", "-1,001", "-1,001", "-1,0005"},
        // a margin of 100 % and beyond
        PriceCase{"10,8624", "100", "0,000", "21,725", "0,0000"},
        PriceCase{"10", "250", "-15,000", "35,000", "-15,0000"}));

TEST(ClientPricesText, UseTheGivenSeparator) {
    EXPECT_EQ(clientBuy(amount("10,8624"), amount("1,5"), QLatin1Char('.')), QStringLiteral("10.699"));
    EXPECT_EQ(clientSell(amount("10,8624"), amount("1,5"), QLatin1Char('.')), QStringLiteral("11.025"));
    EXPECT_EQ(cession(amount("10,8624"), amount("0"), QLatin1Char('.')), QStringLiteral("10.8624"));
}

TEST(ClientPricesRange, ExtremeProductsStayReadableAmounts) {
    const Money largest = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Money smallest = Money::fromRaw(std::numeric_limits<std::int64_t>::min());
    // Far beyond the range: the price stops at the last amount its text can write and read back.
    for (const QString& text : {clientSell(largest, amount("1000")), clientBuy(smallest, amount("-1000")),
                                clientBuy(largest, amount("0")), cession(smallest, amount("-50"))}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(Money::parse(text, kComma).has_value());
    }
    EXPECT_GT(clientSellAmount(largest, amount("1000")), amount("922337203685477"));
    EXPECT_LT(clientBuyAmount(smallest, amount("-1000")), amount("-922337203685477"));
}

struct PairCase {
    const char* first;
    const char* second; // unused by the spread
    const char* buy;
    const char* sell;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.first << " / " << c.second;
}

class Intermediate : public testing::TestWithParam<PairCase> {};

TEST_P(Intermediate, IsTheMiddleLessAndPlusOnePercent) {
    const PairCase& c = GetParam();
    EXPECT_EQ(intermediate(amount(c.first), amount(c.second)),
              (IntermediatePrices{amount(c.buy), amount(c.sell)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Intermediate,
    testing::Values(PairCase{"10", "11", "10,395", "10,605"},
                    // the middle is not rounded first: 10,86235 × 0,99 = 10,7537265
                    PairCase{"10,8123", "10,9124", "10,7537", "10,9710"},
                    // halves go to the even neighbour: 0,0148|5 and 0,0151|5; 0,0049|5 and 0,0050|5
                    PairCase{"0,01", "0,02", "0,0148", "0,0152"},
                    PairCase{"0,005", "0,005", "0,005", "0,005"},
                    PairCase{"-0,01", "-0,02", "-0,0148", "-0,0152"},
                    PairCase{"922337203685477,5807", "922337203685477,5807", "913113831648622,8049",
                             "922337203685477,5807"}));

class Spread : public testing::TestWithParam<PairCase> {};

TEST_P(Spread, IsThreePercentEachSide) {
    const PairCase& c = GetParam();
    EXPECT_EQ(spread(amount(c.first)), (SpreadRates{amount(c.buy), amount(c.sell)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Spread,
    testing::Values(PairCase{"10,5", "", "10,185", "10,815"},
                    PairCase{"10,6729", "", "10,3527", "10,9931"}, // 10,352713; 10,993087
                    // halves to even: 0,0048|5 and 0,0051|5; 0,0145|5 and 0,0154|5
                    PairCase{"0,005", "", "0,0048", "0,0052"}, PairCase{"0,015", "", "0,0146", "0,0154"},
                    PairCase{"-10,5", "", "-10,185", "-10,815"}));

} // namespace
} // namespace tavorin
