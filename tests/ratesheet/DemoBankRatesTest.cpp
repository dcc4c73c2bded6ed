// The demo office's bank rates and margins give back, through the window's own arithmetic, the client
// and cession prices the demo shows: "Appliquer les taux" on any currency changes nothing.
#include "ratesheet/DemoBankRates.h"
#include "ratesheet/RowMargins.h"
#include "startup/OfficeSetup.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/TempRoot.h"

#include "platform/DriveMap.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// Returns what toMoney gives for the named column, so a column that yields no amount stays
// std::nullopt for the checks below to catch.
std::optional<Money> moneyOf(Recordset& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toMoney();
}

TEST(DemoBankRates, ApplyingTheRatesGivesBackTheDemosPrices) {
    TempRoot root;
    DriveMap drives(root.path());
    ASSERT_TRUE(demoOffice(drives).error.isEmpty());
    // The flag marks the dinar database; it is passed to addDemoBankRates and decides which
    // relation between Prix_A and Prix_V is expected.
    for (const auto& [path, dinar] : {std::pair{paths::paramDirham, false}, std::pair{paths::paramDinar, true}}) {
        SCOPED_TRACE(path.toStdString());
        auto db = openDatabase(drives.resolve(path));
        addDemoBankRates(*db, dinar);
        int priced = 0;
        // Only currencies with a positive buying price below their selling price are checked; the
        // others carry no demo prices to reproduce.
        auto rows = db->openRecordset(QStringLiteral("select * from cours where Prix_Achat > 0 and Prix_Vente > Prix_Achat"));
        for (; !rows->eof(); rows->moveNext()) {
            const QString devise = rows->value(QStringLiteral("devise")).toText();
            SCOPED_TRACE(devise.toStdString());
            RowPrices shown{moneyOf(*rows, "Prix_A"),     moneyOf(*rows, "Prix_V"),     moneyOf(*rows, "taux_a"),
                            moneyOf(*rows, "taux_v"),     moneyOf(*rows, "taux_bq"),    moneyOf(*rows, "Prix_Achat"),
                            moneyOf(*rows, "Prix_Vente"), moneyOf(*rows, "prix_c")};
            ASSERT_TRUE(shown.Prix_A && shown.Prix_V && shown.taux_a && shown.taux_v) << "no bank rates";
            EXPECT_GT(*shown.Prix_A, Money());
            if (dinar) {
                EXPECT_EQ(shown.Prix_A, shown.Prix_V) << "the dinar bank quotes one rate";
            } else {
                EXPECT_LT(*shown.Prix_A, *shown.Prix_V) << "the bank buys below its selling rate";
            }
            // applyMargins works on a copy and recomputes the results from Prix_A, Prix_V and the
            // three percentages. An empty list with an unchanged row means the stored demo prices
            // are exactly what the window would compute.
            RowPrices applied = shown;
            EXPECT_TRUE(applyMargins(applied).isEmpty());
            EXPECT_EQ(applied, shown) << "Appliquer les taux changes the demo's prices";
            ++priced;
        }
        // More than three priced currencies per database keeps the loop from passing on an empty
        // or near-empty result.
        EXPECT_GT(priced, 3);

        // A second run leaves rates the office already has alone.
        db->execute(QStringLiteral("update cours set Prix_A = ?, Prix_V = ? where devise = 'USD'"),
                    {Money::fromRaw(10000), Money::fromRaw(20000)});
        // USD's bank rates were just set to raw 10000 and 20000; reading Prix_A back unchanged
        // shows this second run did not overwrite them.
        addDemoBankRates(*db, dinar);
        auto usd = db->openRecordset(QStringLiteral("select Prix_A from cours where devise = 'USD'"));
        ASSERT_FALSE(usd->eof());
        EXPECT_EQ(moneyOf(*usd, "Prix_A"), Money::fromRaw(10000));
    }
}

} // namespace
} // namespace tavorin::test
