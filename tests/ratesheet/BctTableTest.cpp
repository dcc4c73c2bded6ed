// Reading the Tunisian central bank's rate table: which rows are currencies, the code and the
// seven-character rate, and what a broken row gives.
#include "BctPageSupport.h"
#include "RateTestSupport.h"

#include "platform/TextFile.h"
#include "ratesheet/BctTable.h"

#include <QStringList>

namespace tavorin::test {
namespace {

// Runs the positional reader on a page built as a std::string, converted from UTF-8.
BctTable parse(const std::string& page) {
    return parseBctPage(QString::fromStdString(page));
}

// Gives the codes of the rates read, in page order, so that a whole table can be compared with one
// list.
QStringList codesOf(const BctTable& table) {
    QStringList codes;
    for (const BctRate& r : table.rates)
        codes << r.code;
    return codes;
}

// The name doubles as the gtest parameter name shown for each case.
struct RateCase {
    const char* name;
    std::string rateCell; // what stands before the row's own "</div>"
    const char* rateText;
    const char* rate;
};

class BctRateText : public testing::TestWithParam<RateCase> {};

// The search for the closing tag ignores case, so "</DIV>" ends the rate before a later "</div>".
// The seven characters are kept as text, blanks included: "   3,215 " gives " 3,215 ", and
// "123,45678" gives "3,45678", whose amount equals amount("3,4568"). A decimal point gives the
// same amount as a comma.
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

// bctPage puts a GBP row before the rows and a CHF row after them. Neither is read, because the
// first piece and the last two pieces split at "</tr>" (the CHF row and the text after it) are
// dropped. Row numbers start at 1 with the first row read.
TEST(BctTable, TheFirstRowAndTheLastTwoPiecesAreNeverRead) {
    const BctTable table = parse(bctPage({bctRow("EUR", "3,2150 "), bctRow("USD", "2,9570 ")}));
    EXPECT_EQ(codesOf(table), (QStringList{"EUR", "USD"})) << "GBP heads the page and CHF follows the rows";
    ASSERT_EQ(table.rates.size(), 2u);
    EXPECT_EQ(table.rates[0].row, 1);
    EXPECT_EQ(table.rates[1].row, 2);
    EXPECT_TRUE(table.skipped.empty());
}

// Each line is trimmed, then joined to the next with nothing between. So "2,95" and "70 </div>"
// become "2,9570 </div>", and the blank before the tag stays because it is not at a line's end.
TEST(BctTable, LinesAreTrimmedAndJoinedWithoutSeparator) {
    // The rate is cut over two lines; the indentation of the second goes, nothing stands between them.
    const std::string row = "<tr><td>1</td><td>N</td><td>1</td>\n\t<td>\n   USD  \n</td><td>10</td>"
                            "<td><div>2,95\n      70 </div></td></tr>\n";
    const BctTable table = parse(bctPage({row}));
    ASSERT_EQ(table.rates.size(), 1u);
    EXPECT_EQ(table.rates[0].code, "USD");
    EXPECT_EQ(table.rates[0].rateText, "2,9570 ");
}

// Each broken row sits between EUR and USD and must be skipped as row 2, while both neighbours are
// still read. The reasons tell apart the following faults: a missing cell, a missing "</div>",
// seven characters that are no number, too few characters, a zero rate, a negative rate, and a row
// whose code cell lacks its opening tag.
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

// Empty text, bare row ends and 5000 "<" followed by 5000 newlines all give no rates without
// failing. "</tr></tr></tr>" splits into four empty pieces, and only the second is read, so it
// becomes the one skipped row.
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

// --- The page as the bank publishes it today --------------------------------------------------------

QString windows1252(const std::string& page) {
    // Decodes the bytes as Windows-1252, so the raw \xE9 of the support pages becomes "é" as on
    // the bank's page.
    return decodeText(QByteArray::fromStdString(page), TextEncoding::Windows1252);
}

// These are the currencies the office reads. TND has no row on any test page.
const QStringList kOfficeCodes = {"EUR", "USD", "GBP", "CHF", "JPY", "DKK", "TND"};

// The interbank rates have four decimals and differ from the manual ones, so reading the wrong
// table would show in the amounts.
const std::vector<BctCellRow> kInterbank = {{"UEM", "EURO", "EUR", "1", "3,3842"},
                                            {"USA", "DOLLAR DES USA", "USD", "1", "3,1127"},
                                            {"GBR", "LIVRE STERLING", "GBP", "1", "3,9711"}};
// Units of 1, 10, 100 and 1000 with three-decimal rates. Each row's flag alt text (UEM, USA, ...)
// differs from its ISO code.
const std::vector<BctCellRow> kManual = {{"UEM", "EURO", "EUR", "1", "3,412"},
                                         {"USA", "DOLLAR DES USA", "USD", "1", "3,138"},
                                         {"GBR", "LIVRE STERLING (*)", "GBP", "1", "4,004"},
                                         {"CHE", "FRANC SUISSE", "CHF", "10", "37,157"},
                                         {"JPN", "YEN JAPONAIS", "JPY", "1000", "21,320"},
                                         {"DNK", "COURONNE DANOISE", "DKK", "100", "45,480"}};

// The positional reader finds nothing on today's page, while readBctPage reads the manual-exchange
// table. It takes the code from the second cell rather than the alt text, and the rate 3,412
// rather than the interbank 3,3842. It takes the unit as bankUnit and the day from the span after
// "Journée du".
TEST(BctTodaysPage, TheManualExchangeTableGivesCodeUnitAndRateOfEachRow) {
    const QString page = windows1252(bctTodayPage("15/03/2024", kInterbank, kManual));
    EXPECT_TRUE(parseBctPage(page).rates.empty()) << "the cell positions of old give nothing";
    const BctTable table = readBctPage(page, kOfficeCodes);
    EXPECT_EQ(codesOf(table), (QStringList{"EUR", "USD", "GBP", "CHF", "JPY", "DKK"}))
        << "the second cell, never the flag's alt text";
    ASSERT_EQ(table.rates.size(), kManual.size());
    for (std::size_t i = 0; i < kManual.size(); ++i) {
        SCOPED_TRACE(kManual[i].code);
        EXPECT_EQ(table.rates[i].rate, amount(kManual[i].rate.c_str())) << "the manual-exchange rate";
        EXPECT_EQ(table.rates[i].bankUnit, std::stoi(kManual[i].unit));
    }
    EXPECT_TRUE(table.skipped.empty()) << "headings and layout rows are no currency rows";
    EXPECT_EQ(bctPageDay(page), QDate(2024, 3, 15));
}

// The positional reading is used when it yields an office currency, and then bankUnit stays 0.
// When neither reading finds an office currency, as with XAU, the positional result is returned as
// it stands.
TEST(BctTodaysPage, TheOldPositionsComeFirstWhenTheyGiveAnOfficeCurrency) {
    const QString old = QString::fromStdString(bctPage({bctRow("EUR", "3,2150 ")}));
    const BctTable table = readBctPage(old, kOfficeCodes);
    ASSERT_EQ(table.rates.size(), 1u);
    EXPECT_EQ(table.rates[0].bankUnit, 0) << "the old page gives no unit";
    // A page of neither kind: the positional reading's reasons are what there is to say.
    const QString neither = QString::fromStdString(bctPage({bctRow("XAU", "3,2150 ")}));
    EXPECT_EQ(codesOf(readBctPage(neither, kOfficeCodes)), QStringList{"XAU"});
}

// SEK is no office code, yet its bad row is still reported, with a reason starting with "SEK". Bad
// units are zero, empty, decimal, negative, a word, or a number beyond the int range. Bad rates
// are text that is no number, or zero.
TEST(BctTodaysPage, ARowWithABadUnitOrRateIsSkippedWithItsReason) {
    struct Broken {
        const char* unit;
        const char* rate;
        const char* why; // a word of the reason
    };
    const Broken broken[] = {{"0", "3,412", "unité"},   {"", "3,412", "unité"},
                             {"1,5", "3,412", "unité"}, {"-10", "3,412", "unité"},
                             {"dix", "3,412", "unité"}, {"99999999999", "3,412", "unité"},
                             {"1", "n/a", "nombre"},    {"1", "0,000", "nul"}};
    for (const Broken& b : broken) {
        SCOPED_TRACE(std::string(b.unit) + " / " + b.rate);
        const BctTable table =
            readBctPage(windows1252(bctTodayPage(
                            "15/03/2024", kInterbank,
                            {kManual[0], {"SWE", "COURONNE SUEDOISE", "SEK", b.unit, b.rate}, kManual[1]})),
                        kOfficeCodes);
        EXPECT_EQ(codesOf(table), (QStringList{"EUR", "USD"}));
        ASSERT_EQ(table.skipped.size(), 1u);
        EXPECT_TRUE(table.skipped[0].reason.startsWith(QStringLiteral("SEK")));
        EXPECT_TRUE(table.skipped[0].reason.contains(QString::fromUtf8(b.why)))
            << table.skipped[0].reason.toStdString();
    }
}

// The heading may have "é" as a byte, as &eacute;, as a plain E in capitals, or as UTF-8 bytes
// read in the code page, with tags between it and the date. An impossible date gives an invalid
// QDate, while a page without the heading gives nullopt.
TEST(BctTodaysPage, TheDayThePageSays) {
    struct Case {
        std::string text;
        std::optional<QDate> day;
    };
    const Case cases[] = {
        {"<p>Journ\xE9"
         "e du 15/03/2024</p>",
         QDate(2024, 3, 15)},
        {"<p>Journ&eacute;e du <b>05/01/2025</b></p>", QDate(2025, 1, 5)},
        {"<p>JOURNEE DU 1/2/2024</p>", QDate(2024, 2, 1)},
        {"<p>Journ\xC3\xA9"
         "e du 15/03/2024</p>",
         QDate(2024, 3, 15)}, // UTF-8 read in the code page
        {"<p>Journ\xE9"
         "e du 31/02/2024</p>",
         QDate()},
        {"<p>Cours du 15/03/2024</p>", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bctPageDay(windows1252(c.text)), c.day);
    }
}

} // namespace
} // namespace tavorin::test
