// The one gate every price passes: plainly wrong values refused whatever the settings, wild moves held
// under the office's limit, the bank's columns judged like the client's.
#include "history/PriceChange.h"
#include "startup/StartProcedure.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavorin::test {
namespace {

class PriceGateTest : public ::testing::Test {
protected:
    PriceGateTest() {
        office.setPrices(QStringLiteral("EUR"), 10.82, 11.0);
        start();
        office.param().execute(QStringLiteral("update cours set Prix_A=?, Prix_V=? where devise='EUR'"),
                               {Money::fromDouble(10.7), Money::fromDouble(10.9)});
    }

    void start(const QString& site = {}) {
        office.writeSite(site);
        office.newContext();
        startUp(office.ctx());
    }

    // One step setting `assignments` on EUR with bound values; what the gate then says, and whether the
    // step was written.
    // One line per reason, as the journal takes them.
    std::string write(const QString& assignments, const std::vector<FieldValue>& values) {
        PriceChange change(office.param(), office.ctx().priceStamp(QStringLiteral("saisie")));
        office.param().execute(QStringLiteral("update cours set %1 where devise='EUR'").arg(assignments),
                               values);
        return change.commitUnlessHeld().join(QLatin1Char('\n')).toStdString();
    }

    QString eur() {
        auto rs = office.param().openRecordset(QStringLiteral("select * from cours where devise='EUR'"), {},
                                               RecordsetKind::Snapshot);
        QStringList prices;
        for (const char* column : {"Prix_Achat", "Prix_Vente", "Prix_A", "Prix_V"})
            prices << rs->value(QLatin1String(column)).toText();
        rs->close();
        return prices.join(QLatin1Char(' '));
    }

    OfficeFixture office;
};

TEST_F(PriceGateTest, PlainlyWrongValuesAreRefusedWhateverTheSettings) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* assignments;
        std::vector<FieldValue> values;
        const char* why; // empty: written
    } cases[] = {
        {"Prix_Achat=?", {Money()}, "EUR : achat 0,000 nul ou négatif"},
        {"Prix_Vente=?", {Money::fromDouble(-3)}, "EUR : vente -3,000 nul ou négatif"},
        {"Prix_Achat=?", {inf}, "EUR : achat inf illisible"},
        {"Prix_Achat=?", {QStringLiteral("abc")}, "EUR : achat abc illisible"},
        {"Prix_Vente=?", {FieldValue()}, "EUR : vente vide illisible"},
        {"Prix_Vente=?",
         {Money::fromRaw(std::numeric_limits<std::int64_t>::max())},
         "EUR : vente 922337203685477,581 au-delà de 1000000"},
        {"Prix_Achat=?", {Money::fromDouble(11.5)}, "EUR : achat 11,500 au-dessus de la vente 11,000"},

        {"Prix_A=?", {Money()}, "EUR : achat banque 0,000 nul ou négatif"},
        // What is right passes: the ceiling itself, a change of one side in order.
        {"Prix_Achat=?, Prix_Vente=?", {Money::fromDouble(1'000'000), Money::fromDouble(1'000'000)}, ""},
        {"Prix_Vente=?", {Money::fromDouble(11.1)}, ""},
        // The bank's columns come in the order of each loading (the manual import's selling rate first).
        {"Prix_A=?, Prix_V=?", {Money::fromDouble(10.9), Money::fromDouble(10.7)}, ""},
    };
    for (const bool guard : {false, true}) {
        start(guard ? QStringLiteral("max_move_percent=100000000\n") : QString());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.assignments);
            const QString before = eur();
            const std::string why = write(QLatin1String(c.assignments), c.values);
            if (*c.why) {
                EXPECT_EQ(why, std::string("prix refusé, rien d'écrit : ") + c.why);
                EXPECT_EQ(eur(), before);
            } else {
                EXPECT_EQ(why, "");
                EXPECT_NE(eur(), before);
                office.param().execute(
                    QStringLiteral(
                        "update cours set Prix_Achat=?, Prix_Vente=?, Prix_A=?, Prix_V=? where devise='EUR'"),
                    {Money::fromDouble(10.82), Money::fromDouble(11.0), Money::fromDouble(10.7),
                     Money::fromDouble(10.9)});
            }
        }
    }
}

// A value already wrong that the step leaves alone is not the step's: an office whose bank rates were
// never loaded (zero) still stores its client prices.
TEST_F(PriceGateTest, OnlyTheValuesAStepChangesAreJudged) {
    office.param().execute(
        QStringLiteral("update cours set Prix_A=0, Prix_V=0, Prix_Vente=0 where devise='EUR'"));
    EXPECT_EQ(write(QStringLiteral("Prix_Achat=?"), {Money::fromDouble(10.9)}), "");
}

TEST_F(PriceGateTest, TheBanksColumnsMoveUnderTheSameLimit) {
    start(QStringLiteral("max_move_percent=25\n"));
    EXPECT_EQ(write(QStringLiteral("Prix_A=?, Prix_V=?"), {Money::fromDouble(107), Money::fromDouble(109)}),
              "variation retenue, rien d'écrit : EUR : achat banque 10,700 → 107,000 (+900 %)");
    EXPECT_EQ(write(QStringLiteral("Prix_A=?, Prix_V=?"), {Money::fromDouble(10.8), Money::fromDouble(11)}),
              "");
}

TEST_F(PriceGateTest, NoOneStandingForAPersonIsNoYes) {
    start(QStringLiteral("max_move_percent=25\n"));
    PriceChange change(office.param(), office.ctx().priceStamp(QStringLiteral("BAM")));
    office.param().execute(QStringLiteral("update cours set Prix_Achat=?, Prix_Vente=? where devise='EUR'"),
                           {Money::fromDouble(108.2), Money::fromDouble(110)});
    EXPECT_FALSE(change.commitIfConfirmed(PriceQuestion()));
    EXPECT_FALSE(change.refused());
    EXPECT_EQ(change.reasons().join(QLatin1Char('\n')).toStdString(),
              "variation retenue, rien d'écrit : EUR : 10,820 → 108,200 (+900 %)");
}

// The gate is the program's own, on its connection: a file whose triggers were dropped or replaced still
// has every write of the program judged.
TEST_F(PriceGateTest, TheGateHoldsWithoutTheFilesOwnTriggers) {
    office.param().execute(QStringLiteral("DROP TRIGGER cours_price_update"));
    EXPECT_EQ(write(QStringLiteral("Prix_Achat=?"), {Money()}),
              "prix refusé, rien d'écrit : EUR : achat 0,000 nul ou négatif");
}

} // namespace
} // namespace tavorin::test
