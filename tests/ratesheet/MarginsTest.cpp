/*
 * Tests the margin arithmetic along two roads: the window's texts in SheetTexts, through
 * recomputeCentral and then applyMargins, and a stored row in RowPrices, through its own
 * applyMargins. The central rate is the middle of the bank's buying and selling rates, rounded to
 * four decimals; in the dinar window it is the selling rate alone. From it come the client buying
 * and selling prices, which take three decimals, and the cession price, which takes four, each
 * moved by its percentage. Each call returns a list of names: the inputs it could not read for the
 * sheet, or the result columns it left alone for the row. Any field those names touch keeps its
 * old value. The last test checks that both roads give the same amounts.
 */
#include "RateTestSupport.h"

#include "ratesheet/ClientPrices.h"
#include "ratesheet/RowMargins.h"
#include "ratesheet/SheetMargins.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Builds the expected list of names for a case. The order of the names matters, because the
// returned list is compared as a whole.
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* name : list)
        out.append(QString::fromLatin1(name));
    return out;
}

// The two bank rate texts go in, and ccentre is the text expected after recomputation; unreadable
// lists the fields that could not be read, in the order returned.
struct CentralTextCase {
    SheetWindow window;
    const char* tabank;
    const char* tvbank;
    const char* ccentre; // after the recomputation
    QStringList unreadable;
};

void PrintTo(const CentralTextCase& c, std::ostream* os) {
    *os << (c.window == SheetWindow::Dirham ? "dirham " : "dinar ") << '"' << c.tabank << "\" / \""
        << c.tvbank << '"';
}

class SheetCentral : public testing::TestWithParam<CentralTextCase> {};

// ccentre starts at "9,99" so that a failed read is visible as the old rate still in place.
TEST_P(SheetCentral, FollowsTheCentralBankFields) {
    const CentralTextCase& c = GetParam();
    SheetTexts sheet;
    sheet.tabank = QString::fromLatin1(c.tabank);
    sheet.tvbank = QString::fromLatin1(c.tvbank);
    sheet.ccentre = QStringLiteral("9,99");
    sheet.tac = QStringLiteral("1,000");
    EXPECT_EQ(recomputeCentral(sheet, c.window), c.unreadable);
    EXPECT_EQ(sheet.ccentre, QString::fromLatin1(c.ccentre));
    EXPECT_EQ(sheet.tac, QStringLiteral("1,000")) << "the client prices wait for the margins to be applied";
}

// Traced: (10,8123 + 10,9125) / 2 = 10,8624. The texts "10" and "11" give "10,5" with no padding
// zeros, and the blanks around " 10,8 " are ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetCentral,
    testing::Values(CentralTextCase{SheetWindow::Dirham, "10,8123", "10,9125", "10,8624", {}},
                    CentralTextCase{SheetWindow::Dirham, "10", "11", "10,5", {}},
                    CentralTextCase{SheetWindow::Dirham, " 10,8 ", "11,00", "10,9", {}},
                    // the dinar's unit field does not enter the central rate
                    CentralTextCase{SheetWindow::Dinar, "1000", "3,2567", "3,2567", {}},
                    CentralTextCase{SheetWindow::Dinar, "", "3,2500", "3,25", {}},
                    // a field without a number keeps the previous central rate and is named
                    CentralTextCase{SheetWindow::Dirham, "", "11", "9,99", names({"tabank"})},
                    CentralTextCase{SheetWindow::Dirham, "10,5", "1,2,3", "9,99", names({"tvbank"})},
                    CentralTextCase{SheetWindow::Dirham, "-", "abc", "9,99", names({"tabank", "tvbank"})},
                    CentralTextCase{SheetWindow::Dinar, "1", "", "9,99", names({"tvbank"})}));

// The three percentage texts and the central rate go in; tac, tvc and PRIXC are the texts expected
// after applying the margins.
struct SheetCase {
    const char* ccentre;
    const char* tach;
    const char* tvent;
    const char* tauxbq;
    const char* tac; // after applying the margins
    const char* tvc;
    const char* PRIXC;
    QStringList unreadable;
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.ccentre << " at " << c.tach << " / " << c.tvent << " / " << c.tauxbq;
}

class SheetMargins : public testing::TestWithParam<SheetCase> {};

// The old texts mark the prices that must not be written when one of their inputs cannot be read.
TEST_P(SheetMargins, WriteEachPriceItsInputsAllow) {
    const SheetCase& c = GetParam();
    SheetTexts sheet;
    sheet.ccentre = QString::fromLatin1(c.ccentre);
    sheet.tach = QString::fromLatin1(c.tach);
    sheet.tvent = QString::fromLatin1(c.tvent);
    sheet.tauxbq = QString::fromLatin1(c.tauxbq);
    sheet.tac = QStringLiteral("old tac");
    sheet.tvc = QStringLiteral("old tvc");
    sheet.PRIXC = QStringLiteral("old PRIXC");
    EXPECT_EQ(applyMargins(sheet), c.unreadable);
    EXPECT_EQ(sheet.tac, QString::fromLatin1(c.tac));
    EXPECT_EQ(sheet.tvc, QString::fromLatin1(c.tvc));
    EXPECT_EQ(sheet.PRIXC, QString::fromLatin1(c.PRIXC));
}

// Traced: 10,8624 × (1 − 1,5/100) = 10,699464, which becomes tac 10,699, and × (1 + 1,5/100) =
// 11,025336, which becomes tvc 11,025. In the second case the cession price at 1,5 gives 10,6995.
// A negative tvent lowers the selling price: 10 × 0,985 = 9,850.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetMargins,
    testing::Values(SheetCase{"10,8624", "1,5", "1,5", "0", "10,699", "11,025", "10,8624", {}},
                    SheetCase{"10,8624", "0", "0", "1,5", "10,862", "10,862", "10,6995", {}},
                    SheetCase{"10", "1", "-1,5", "2", "9,900", "9,850", "9,8000", {}},
                    // a percentage without a number leaves its own price only
                    SheetCase{"10,8624", "", "1,5", "0", "old tac", "11,025", "10,8624", names({"tach"})},
                    SheetCase{"10,8624", "1,5", "x", "", "10,699", "old tvc", "old PRIXC",
                              names({"tvent", "tauxbq"})},
                    // without a central rate nothing is written
                    SheetCase{"", "1,5", "1,5", "0", "old tac", "old tvc", "old PRIXC", names({"ccentre"})},
                    SheetCase{"10.8624", "1,5", "", "0", "old tac", "old tvc", "old PRIXC",
                              names({"ccentre", "tvent"})}));

// The same numbers as the first cases, with '.' used both to read the inputs and to write the
// results.
TEST(SheetMarginsSeparator, ReadsAndWritesWithTheOfficeSeparator) {
    SheetTexts sheet;
    sheet.tabank = QStringLiteral("10.8123");
    sheet.tvbank = QStringLiteral("10.9125");
    sheet.tach = QStringLiteral("1.5");
    sheet.tvent = QStringLiteral("1.5");
    sheet.tauxbq = QStringLiteral("0");
    const QChar point = QLatin1Char('.');
    EXPECT_EQ(recomputeCentral(sheet, SheetWindow::Dirham, point), QStringList());
    EXPECT_EQ(applyMargins(sheet, point), QStringList());
    EXPECT_EQ(sheet.ccentre, QStringLiteral("10.8624"));
    EXPECT_EQ(sheet.tac, QStringLiteral("10.699"));
    EXPECT_EQ(sheet.tvc, QStringLiteral("11.025"));
    EXPECT_EQ(sheet.PRIXC, QStringLiteral("10.8624"));
}

// nullptr stands for a NULL database column; any other text goes through amount.
std::optional<Money> column(const char* text) {
    if (text == nullptr) return std::nullopt;
    return amount(text);
}

// One row case: the five input columns, then the expected result columns, where nullptr means the
// column keeps its value from before, and unchanged names the columns left alone.
struct RowCase {
    const char* Prix_A;
    const char* Prix_V;
    const char* taux_a;
    const char* taux_v;
    const char* taux_bq;
    const char* Prix_Achat; // after applying; nullptr is NULL
    const char* Prix_Vente;
    const char* prix_c;
    QStringList unchanged;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    const auto show = [](const char* t) { return t ? t : "NULL"; };
    *os << show(c.Prix_A) << " / " << show(c.Prix_V) << " at " << show(c.taux_a) << " / " << show(c.taux_v)
        << " / " << show(c.taux_bq);
}

class RowMargins : public testing::TestWithParam<RowCase> {};

// The result columns are primed with distinct values (1, NULL and 3) so that a column left
// untouched can be told apart from one that was written.
TEST_P(RowMargins, StoreThePricesAsTheirTextsRoundThem) {
    const RowCase& c = GetParam();
    RowPrices row;
    row.Prix_A = column(c.Prix_A);
    row.Prix_V = column(c.Prix_V);
    row.taux_a = column(c.taux_a);
    row.taux_v = column(c.taux_v);
    row.taux_bq = column(c.taux_bq);
    row.Prix_Achat = amount("1");
    row.Prix_Vente = std::nullopt;
    row.prix_c = amount("3");
    RowPrices expected = row;
    expected.Prix_Achat = c.Prix_Achat ? column(c.Prix_Achat) : row.Prix_Achat;
    expected.Prix_Vente = c.Prix_Vente ? column(c.Prix_Vente) : row.Prix_Vente;
    expected.prix_c = c.prix_c ? column(c.prix_c) : row.prix_c;

    EXPECT_EQ(applyMargins(row), c.unchanged);
    EXPECT_EQ(row, expected);
}

// Dinar traced: 3,2567 × 0,98 = 3,191566, which becomes 3,192; × 1,02 = 3,321834, which becomes
// 3,322; at 1 % the cession price is 3,224133, which becomes 3,2241. A missing input Prix_A blocks
// the central rate, so all three results are left.
INSTANTIATE_TEST_SUITE_P(
    Table, RowMargins,
    testing::Values(
        // nullptr in a result column: that column keeps what it held
        RowCase{"10,8123", "10,9125", "1,5", "1,5", "0", "10,699", "11,025", "10,8624", {}},
        RowCase{"10,8123", "10,9125", "1,5", "1,5", "1,5", "10,699", "11,025", "10,6995", {}},
        // the central rate is the middle to four decimals before the margins apply: 10,86235 → 10,8624
        RowCase{"10,8123", "10,9124", "0", "0", "0", "10,862", "10,862", "10,8624", {}},
        // dinar: both columns hold the one rate
        RowCase{"3,2567", "3,2567", "2", "2", "1", "3,192", "3,322", "3,2241", {}},
        RowCase{"10,8123", "10,9125", nullptr, "1,5", "0", nullptr, "11,025", "10,8624",
                names({"Prix_Achat"})},
        RowCase{"10,8123", "10,9125", "1,5", nullptr, nullptr, "10,699", nullptr, nullptr,
                names({"prix_c", "Prix_Vente"})},
        RowCase{nullptr, "10,9125", "1,5", "1,5", "0", nullptr, nullptr, nullptr,
                names({"prix_c", "Prix_Achat", "Prix_Vente"})}));

// The loaders store the texts the window would show: both roads give the same amounts.
TEST(RowMarginsAgreeWithTheSheet, StoredAmountsReadAsTheWindowTexts) {
    // The pairs include equal rates and rates at the fourth decimal, and the percentages run from
    // negative values to 50, so that rounding on both roads is compared over a wide range.
    const char* rates[][2] = {{"10,8123", "10,9125"}, {"1,0005", "1,0005"}, {"2", "2"}, {"0,0001", "0,0002"}};
    const char* percents[] = {"0", "1,5", "0,025", "0,046", "-3,3333", "50"};
    for (const auto& pair : rates) {
        for (const char* percent : percents) {
            SCOPED_TRACE(std::string(pair[0]) + " / " + pair[1] + " at " + percent);
            RowPrices row;
            row.Prix_A = amount(pair[0]);
            row.Prix_V = amount(pair[1]);
            row.taux_a = row.taux_v = row.taux_bq = amount(percent);
            ASSERT_EQ(applyMargins(row), QStringList());

            SheetTexts sheet;
            sheet.tabank = QString::fromLatin1(pair[0]);
            sheet.tvbank = QString::fromLatin1(pair[1]);
            sheet.tach = sheet.tvent = sheet.tauxbq = QString::fromLatin1(percent);
            // The dirham window is used so that the sheet, like the row, takes its central rate as
            // the middle of both rates.
            ASSERT_EQ(recomputeCentral(sheet, SheetWindow::Dirham), QStringList());
            ASSERT_EQ(applyMargins(sheet), QStringList());

            const QChar comma = QLatin1Char(',');
            // Each sheet text is parsed back with the comma and must equal the stored amount
            // exactly, so a row written by the loaders reads the same as the window would show it.
            EXPECT_EQ(row.Prix_Achat, Money::parse(sheet.tac, comma));
            EXPECT_EQ(row.Prix_Vente, Money::parse(sheet.tvc, comma));
            EXPECT_EQ(row.prix_c, Money::parse(sheet.PRIXC, comma));
        }
    }
}

} // namespace
} // namespace tavorin
