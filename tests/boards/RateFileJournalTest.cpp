// What the rate file's journal lines say: each bad line that nothing of it was written, with the code
// and the value that is no number, cut short; the code may still take the prices of another line.
#include "boards/SyncSteps.h"

#include "startup/AppContext.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

struct LineCase {
    const char* name;
    QByteArray line;
    const char* journaled; // after "C:\tavorin\cours.txt, ligne 2 : "
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class RateFileJournal : public ::testing::TestWithParam<LineCase> {};

TEST_P(RateFileJournal, SaysWhatWasNotWritten) {
    const LineCase& c = GetParam();
    OfficeFixture office;
    office.root.write(QStringLiteral("tavorin/cours.txt"), "EUR:10,8:11,2\r\n" + c.line + "\r\n");
    auto param = office.openParam();
    const StepFailures failures = importRateFile(
        *param, office.root.file(QStringLiteral("tavorin/cours.txt")),
        QStringLiteral("C:\\tavorin\\cours.txt"), office.ctx().priceStamp(QStringLiteral("fichier")));
    ASSERT_EQ(failures.reasons.size(), 1) << failures.reasons.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(failures.reasons[0],
              QStringLiteral("C:\\tavorin\\cours.txt, ligne 2 : ") + QString::fromUtf8(c.journaled));
    EXPECT_LT(failures.reasons[0].size(), 200);
    // The good line is written whatever the bad one names.
    auto rs = param->openRecordset(QStringLiteral("select Prix_Achat from cours where devise='EUR'"));
    EXPECT_EQ(rs->value(0).toMoney(), Money::fromDouble(10.8));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RateFileJournal,
    ::testing::Values(
        LineCase{"SellingPriceNoNumber", "USD:9,5:abc",
                 "USD : prix non numérique « abc », rien d'écrit de cette ligne"},
        LineCase{"BuyingPriceNoNumber", "USD:n/a:9,9",
                 "USD : prix non numérique « n/a », rien d'écrit de cette ligne"},
        LineCase{"TheSameCodeAsAGoodLine", "EUR:x:11",
                 "EUR : prix non numérique « x », rien d'écrit de cette ligne"},
        LineCase{"TooFewFields", "GBP:12", "moins de trois champs, rien d'écrit de cette ligne"},
        LineCase{
            "ALongField", "USD:9,5:" + QByteArray(100000, 'z'),
            "USD : prix non numérique « zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz… (99968 caractères de plus) », rien "
            "d'écrit de cette ligne"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavorin::test
