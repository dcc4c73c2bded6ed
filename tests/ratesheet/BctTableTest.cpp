// Reading the Tunisian central bank's rate table: which rows are currencies, the code and the
// seven-character rate, and what a broken row gives.
#include "BctPageSupport.h"
#include "RateTestSupport.h"

#include "ratesheet/BctTable.h"

#include <QStringList>

namespace tavorin::test {
namespace {

BctTable parse(const std::string& page) {
    return parseBctPage(QString::fromStdString(page));
}

QStringList codesOf(const BctTable& table) {
    QStringList codes;
    for (const BctRate& r : table.rates)
        codes << r.code;
    return codes;
}

struct RateCase {
    const char* name;
    std::string rateCell; // what stands before the row's own "</div>"
    const char* rateText;
    const char* rate;
};

class BctRateText : public testing::TestWithParam<RateCase> {};

TEST_P(BctRateText, IsExactlyTheSevenCharactersBeforeTheFirstClosingDivision) {
    const RateCase& c = GetParam();
    const BctTable table = parse(bctPage({bctRow("EUR", c.rateCell)}));
    ASSERT_EQ(table.rates.size(), 1u);
    EXPECT_TRUE(table.skipped.empty());
    EXPECT_EQ(table.rates[0].code, "EUR");
    EXPECT_EQ(table.rates[0].rateText, QString::fromLatin1(c.rateText));
    EXPECT_EQ(table.rates[0].rate, amount(c.rate));
}

INSTANTIATE_TEST_SUITE_P(Cases, BctRateText,
                         testing::Values(RateCase{"BlankBeforeTheDivisionEnd", "3,2150 ", "3,2150 ", "3,215"},
                                         RateCase{"NoBlank", "<b>12,3456", "12,3456", "12,3456"},
                                         RateCase{"LongerRateCutToSeven", "123,45678", "3,45678", "3,4568"},
                                         RateCase{"BlanksBeforeTheRate", "   3,215 ", " 3,215 ", "3,215"},
                                         RateCase{"UpperCaseDivisionEndComesFirst",
                                                  "2,9570 </DIV><div>1,0000 ", "2,9570 ", "2,957"},
                                         RateCase{"DecimalPoint", " 2.9570 ", "2.9570 ", "2,957"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BctTable, TheFirstRowAndTheLastTwoPiecesAreNeverRead) {
    const BctTable table = parse(bctPage({bctRow("EUR", "3,2150 "), bctRow("USD", "2,9570 ")}));
    EXPECT_EQ(codesOf(table), (QStringList{"EUR", "USD"})) << "GBP heads the page and CHF follows the rows";
    ASSERT_EQ(table.rates.size(), 2u);
    EXPECT_EQ(table.rates[0].row, 1);
    EXPECT_EQ(table.rates[1].row, 2);
    EXPECT_TRUE(table.skipped.empty());
}

TEST(BctTable, LinesAreTrimmedAndJoinedWithoutSeparator) {
    // The rate is cut over two lines; the indentation of the second goes, nothing stands between them.
    const std::string row = "<tr><td>1</td><td>N</td><td>1</td>\n\t<td>\n   USD  \n</td><td>10</td>"
                            "<td><div>2,95\n      70 </div></td></tr>\n";
    const BctTable table = parse(bctPage({row}));
    ASSERT_EQ(table.rates.size(), 1u);
    EXPECT_EQ(table.rates[0].code, "USD");
    EXPECT_EQ(table.rates[0].rateText, "2,9570 ");
}

TEST(BctTable, ABrokenRowIsSkippedAndTheRowsAroundItAreRead) {
    struct Broken {
        std::string row;
        const char* why; // a word of the reason
    };
    const Broken broken[] = {
        {"<tr><td>1</td><td>N</td><td>1</td><td>SEK</td></tr>", "cellule"},
        {"<tr><td>1</td><td>N</td><td>1</td><td>NOK</td><td>10</td><td>3,2150</td></tr>", "</div>"},
        {"<tr><td>1</td><td>N</td><td>1</td><td>DKK</td><td>10</td><td>3,2</div></td></tr>", "nombre"},
        {"<tr><td>1</td><td>N</td><td>1</td><td>CNY</td><td>10</td><td>3</div></td></tr>", "sept"},
        {bctRow("JPY", "ABCDEFG"), "nombre"},
        {bctRow("CAD", "0,0000 "), "nul"},
        {bctRow("SAR", "-1,2500"), "négatif"},
        {"<tr><td>1</td><td>N</td><td>1</td>X</td><td>10</td><td><div>3,2150 </div></td></tr>", "code"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.row);
        const BctTable table = parse(bctPage({bctRow("EUR", "3,2150 "), b.row, bctRow("USD", "2,9570 ")}));
        EXPECT_EQ(codesOf(table), (QStringList{"EUR", "USD"}));
        ASSERT_EQ(table.skipped.size(), 1u);
        EXPECT_EQ(table.skipped[0].row, 2);
        EXPECT_TRUE(table.skipped[0].reason.contains(QString::fromUtf8(b.why)))
            << table.skipped[0].reason.toStdString();
    }
}

TEST(BctTable, AnyTextGivesAnAnswer) {
    const std::string texts[] = {
        "",
        "</tr>",
        "</tr></tr></tr>",
        "</tr></tr></tr></tr>",
        "<html>no table at all</html>",
        "</td></td></td></td></td></div></tr></tr></tr>",
        std::string(5000, '<') + "</tr>" + std::string(5000, '\n') + "</tr></tr>",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const BctTable table = parse(text);
        EXPECT_TRUE(table.rates.empty());
    }
    EXPECT_EQ(parse("</tr></tr></tr>").skipped.size(), 1u)
        << "the one piece after the first and before the last two";
}

} // namespace
} // namespace tavorin::test
