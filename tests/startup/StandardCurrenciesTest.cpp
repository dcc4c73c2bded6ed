// A new dinar office takes each currency at the unit the Tunisian central bank quotes it for, and the
// demo's prices are prices for that unit.
#include "platform/DriveMap.h"
#include "startup/OfficeSetup.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

TEST(StandardCurrencies, ADinarOfficeStartsAtTheBanksUnitsWithDemoPricesForThem) {
    struct Case {
        const char* devise;
        double unit;
        double lowPerOne, highPerOne; // a plausible dinar price of one unit of the currency
    };
    const Case cases[] = {
        {"EUR", 1, 3, 4},         {"USD", 1, 2.5, 3.5},    {"JPY", 1000, 0.015, 0.025},
        {"CHF", 10, 3, 4},        {"SAR", 10, 0.7, 0.9},   {"QAR", 10, 0.7, 0.9},
        {"AED", 10, 0.7, 0.9},    {"SEK", 10, 0.25, 0.35}, {"DKK", 100, 0.4, 0.5},
        {"NOK", 100, 0.25, 0.35}, {"CNY", 1, 0.35, 0.45},  {"MAD", 10, 0.28, 0.35},
    };
    TempRoot root;
    const DriveMap drives(root.path());
    const SetupReport report = demoOffice(drives);
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    auto db = openDatabase(drives.resolve(paths::paramDinar));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devise);
        auto rs = db->openRecordset(QStringLiteral("select * from cours where devise = ?"),
                                    {QString::fromLatin1(c.devise)});
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->value(QStringLiteral("unite")).toDouble(), c.unit);
        EXPECT_EQ(rs->value(QStringLiteral("coupure")).toDouble(), c.unit);
        for (const char* column : {"Prix_Achat", "Prix_Vente"}) {
            const double perOne =
                rs->value(QLatin1String(column)).toMoney().value_or(Money()).toDouble() / c.unit;
            EXPECT_GT(perOne, c.lowPerOne) << column;
            EXPECT_LT(perOne, c.highPerOne) << column;
        }
    }
}

} // namespace
} // namespace tavorin::test
