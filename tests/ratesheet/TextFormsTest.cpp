/*
 * Checks the three text forms of an amount and the quotation label of a currency code. Each table
 * row gives an amount in comma-decimal text with its expected plain, three-decimal and
 * four-decimal texts. textOf must write those texts, and storedAs must give the amount each text
 * parses back to, so what is stored matches what is shown. Further tests cover the decimal
 * separator, the limits of Money's raw value, and which codes are labelled per hundred.
 */
#include "RateTestSupport.h"

#include "ratesheet/QuotationLabel.h"
#include "ratesheet/TextForms.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavorin {
namespace {

// The expected texts are written the way staff type amounts, so amount() can parse them back for
// the stored comparison.
struct FormCase {
    const char* amount;
    const char* plain;
    const char* three;
    const char* four;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.amount;
}

class TextForms : public testing::TestWithParam<FormCase> {};

TEST_P(TextForms, WriteAndStoreTheAmount) {
    const FormCase& c = GetParam();
    const Money value = amount(c.amount);
    const struct {
        TextForm form;
        const char* text;
    } forms[] = {
        {TextForm::Plain, c.plain}, {TextForm::ThreeDecimals, c.three}, {TextForm::FourDecimals, c.four}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(textOf(value, f.form), QString::fromLatin1(f.text));
        // The stored amount carries the rounding of its text.
        EXPECT_EQ(storedAs(value, f.form), amount(f.text));
    }
}

// Three decimals round half away from zero: 10,8755 becomes 10,876 and -10,8755 becomes -10,876. A
// zero result drops its sign, so -0,0004 becomes 0,000. Plain keeps only the digits it needs,
// while four decimals pads 10,5 to 10,5000.
INSTANTIATE_TEST_SUITE_P(Table, TextForms,
                         testing::Values(FormCase{"10,8755", "10,8755", "10,876", "10,8755"},
                                         FormCase{"10,5", "10,5", "10,500", "10,5000"},
                                         FormCase{"10", "10", "10,000", "10,0000"},
                                         FormCase{"10,88", "10,88", "10,880", "10,8800"},
                                         FormCase{"10,8795", "10,8795", "10,880", "10,8795"},
                                         FormCase{"10,8794", "10,8794", "10,879", "10,8794"},
                                         FormCase{"-10,8755", "-10,8755", "-10,876", "-10,8755"},
                                         FormCase{"-0,0004", "-0,0004", "0,000", "-0,0004"},
                                         FormCase{"0", "0", "0,000", "0,0000"}));

// The separator argument replaces the comma in every form.
TEST(TextFormsSeparator, FollowsTheOffice) {
    const QChar point = QLatin1Char('.');
    EXPECT_EQ(textOf(amount("10,5"), TextForm::Plain, point), QStringLiteral("10.5"));
    EXPECT_EQ(textOf(amount("10,88"), TextForm::ThreeDecimals, point), QStringLiteral("10.880"));
    EXPECT_EQ(textOf(amount("10,88"), TextForm::FourDecimals, point), QStringLiteral("10.8800"));
}

TEST(TextFormsRange, ExtremeAmountsStoreAsAmountsTheirFormCanHold) {
    // At the limits of the raw value, three-decimal storing must give an amount whose own text
    // parses back to it and which lies fewer than 10 raw units from the extreme. Four decimals
    // keep the extreme unchanged.
    const Money largest = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Money smallest = Money::fromRaw(std::numeric_limits<std::int64_t>::min());
    for (const Money extreme : {largest, smallest}) {
        const Money stored = storedAs(extreme, TextForm::ThreeDecimals);
        EXPECT_EQ(Money::parse(textOf(stored, TextForm::ThreeDecimals), QLatin1Char(',')), stored);
        EXPECT_LT((extreme - stored).raw() * (extreme.raw() < 0 ? -1 : 1), 10);
        EXPECT_EQ(storedAs(extreme, TextForm::FourDecimals), extreme);
    }
}

struct LabelCase {
    const char* devise;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.devise;
}

class QuotationLabel : public testing::TestWithParam<LabelCase> {};

// Only the four listed codes get the 100 prefix, and only on an exact match, so SEKX and an empty
// code come back unchanged.
TEST_P(QuotationLabel, PutsHundredBeforeTheCurrenciesQuotedPerHundred) {
    EXPECT_EQ(quotationLabel(QString::fromLatin1(GetParam().devise)), QString::fromLatin1(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Table, QuotationLabel,
                         testing::Values(LabelCase{"SEK", "100 SEK"}, LabelCase{"NOK", "100 NOK"},
                                         LabelCase{"DKK", "100 DKK"}, LabelCase{"JPY", "100 JPY"},
                                         LabelCase{"EUR", "EUR"}, LabelCase{"USD", "USD"},
                                         LabelCase{"SEKX", "SEKX"}, LabelCase{"", ""}));

} // namespace
} // namespace tavorin
