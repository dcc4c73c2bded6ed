// What head office publishes passes the board's price gate like any other source: a plainly wrong or
// wild price is neither stored nor shown, and a currency head office took away is no longer shown at
// its old price.
#include "CentralTestSupport.h"

namespace tavorin::test {
namespace {

// Sets EUR's central prices as another program would, and tells the boards.
void setCentralEur(Central& central, const char* buy, const char* sell) {
    QString error;
    ASSERT_TRUE(central.db->run(QStringLiteral("UPDATE central.prices SET prix_achat = $1::numeric, prix_vente = "
                                               "$2::numeric WHERE devise = 'EUR'"),
                                {QLatin1String(buy), QLatin1String(sell)}, &error))
        << error.toStdString();
    ASSERT_TRUE(central.db->run(QStringLiteral("SELECT pg_notify('central_prices', '')"), {}, &error));
}

TEST(CentralGate, AWrongOrWildCentralPriceIsNeitherStoredNorShown) {
    REQUIRE_PG_SERVER();
    struct Case {
        const char* buy;
        const char* sell;
        const char* journal;
    } cases[] = {
        {"-10.82", "10.9", "prix refusé, rien d'écrit : EUR : achat -10,820 nul ou négatif"},
        {"0", "10.9", "prix refusé, rien d'écrit : EUR : achat 0,000 nul ou négatif"},
        {"11.5", "11.0", "prix refusé, rien d'écrit : EUR : achat 11,500 au-dessus de la vente 11,000"},
        {"108.20", "109.0", "variation retenue, rien d'écrit : EUR : 10,500 → 108,200 (+930 %)"},
    };
    Central central;
    central.publish("EUR", 10.5, 10.9);
    CentralBoard b(central.url, QStringLiteral("max_move_percent=25\n"));
    ASSERT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,500"); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        setCentralEur(central, c.buy, c.sell);
        ASSERT_TRUE(waitFor([&] { return b.journaled(QString::fromUtf8(c.journal)); }, 10000))
            << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.shownBuy("EUR"), QStringLiteral("10,500"));
        EXPECT_EQ(b.storedBuy("EUR"), Money::fromDouble(10.5));
        EXPECT_TRUE(b.markShown());
    }
    // Right again: stored, shown, the mark gone.
    setCentralEur(central, "10.6", "11.0");
    ASSERT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,600"); }, 10000));
    EXPECT_FALSE(b.markShown());
}

TEST(CentralGate, ACurrencyHeadOfficeTookAwayIsShownWithoutItsOldPrice) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 10.5, 10.9);
    CentralBoard b(central.url);
    ASSERT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,500"); }));
    // Head office no longer has the euro, and publishes.
    central.hq.param().execute(QStringLiteral("DELETE FROM cours WHERE devise = 'EUR'"));
    central.publish("USD", 9.3, 9.5);
    ASSERT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QStringLiteral("—"); }, 10000))
        << b.shownBuy("EUR").toStdString();
    EXPECT_EQ(b.shownBuy("USD"), QStringLiteral("9,300"));
    EXPECT_TRUE(b.journaled(QStringLiteral("EUR retirée par le siège : affichée sans prix")));
    EXPECT_EQ(b.storedBuy("EUR"), Money::fromDouble(10.5)) << "the stored price is kept";
    // Published again: shown again.
    QString error;
    ASSERT_TRUE(central.db->run(QStringLiteral("INSERT INTO central.prices (devise, prix_achat, prix_vente, source, "
                                               "published_at) VALUES ('EUR', 10.7, 11.0, 'siège', now())"),
                                {}, &error))
        << error.toStdString();
    ASSERT_TRUE(central.db->run(QStringLiteral("SELECT pg_notify('central_prices', '')"), {}, &error));
    ASSERT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,700"); }, 10000))
        << b.shownBuy("EUR").toStdString();
}

} // namespace
} // namespace tavorin::test
