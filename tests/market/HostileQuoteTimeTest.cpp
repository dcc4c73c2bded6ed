// Quote times the fuzzing of the market-rate response found read as a day they do not name, beside
// the forms the service sends.
#include "market/QuoteTime.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

struct QuoteTimeCase {
    const char* tm;
    QDateTime expected; // invalid: the quote is refused rather than dated
};

void PrintTo(const QuoteTimeCase& c, std::ostream* os) {
    *os << c.tm;
}

class HostileQuoteTime : public ::testing::TestWithParam<QuoteTimeCase> {};

TEST_P(HostileQuoteTime, ReadsOnlyTheDayTheTextNames) {
    const QuoteTimeCase& c = GetParam();
    const QDateTime when = quoteTimeOf(QString::fromUtf8(c.tm));
    EXPECT_EQ(when.isValid(), c.expected.isValid()) << when.toString(Qt::ISODate).toStdString();
    if (c.expected.isValid()) {
        EXPECT_EQ(when, c.expected);
    }
}

const QDateTime kNoTime;
QDateTime at(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, HostileQuoteTime,
    ::testing::Values(
        // A year that was no digits read as -1, a valid date in the year before year 1.
        QuoteTimeCase{"202]-09-05 12:35:02", kNoTime}, QuoteTimeCase{"20x5-09-05 12:35:02", kNoTime},
        QuoteTimeCase{"\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa5-09-05 12:35:02", kNoTime}, // Arabic-Indic digits
        QuoteTimeCase{"0000-01-01 00:00:00", kNoTime}, QuoteTimeCase{"2025-02-30 12:35:02", kNoTime},
        QuoteTimeCase{"2025-09-05 12:3x:02", kNoTime},
        // What the service sends, and the ISO form beside it.
        QuoteTimeCase{"2025-09-05 12:35:02", at(2025, 9, 5, 12, 35, 2)},
        QuoteTimeCase{"0001-01-01 00:00:00", at(1, 1, 1, 0, 0, 0)},
        QuoteTimeCase{"2025-09-05T12:35:02", at(2025, 9, 5, 12, 35, 2)}),
    [](const ::testing::TestParamInfo<QuoteTimeCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace tavorin
