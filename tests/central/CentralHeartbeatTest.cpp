// Every board seen: heartbeats at most once a minute, listed oldest first; and the central commands.
#include "CentralTestSupport.h"

#include "central/CentralBoards.h"
#include "central/CentralCommand.h"
#include "central/OfficeCodes.h"

namespace tavorin::test {
namespace {

std::vector<std::vector<std::optional<QString>>> boardRows(PgConnection& db) {
    QString error;
    const auto rows =
        db.exec(QStringLiteral("SELECT board, office, layout::text, program, last_reload IS NOT NULL, "
                               "failure, heartbeat::text FROM central.boards ORDER BY board"),
                {}, &error);
    EXPECT_TRUE(rows) << error.toStdString();
    return rows ? rows->rows : decltype(rows->rows){};
}

TEST_F(PublishedBoard, HeartbeatsAtMostOnceAMinuteWithTheLastGoodReloadAndTheFailure) {
    // Written after the first read, on the link's own time.
    ASSERT_TRUE(waitFor([&] { return boardRows(*central->db).size() == 1; }));
    auto rows = boardRows(*central->db);
    EXPECT_EQ(rows[0][0], QStringLiteral("caisse-1"));
    EXPECT_EQ(rows[0][2], QStringLiteral("1"));
    EXPECT_EQ(rows[0][3], QStringLiteral("Velmora"));
    EXPECT_EQ(rows[0][4], QStringLiteral("t")); // written once the load had ended well
    const std::optional<QString> first = rows[0][6];

    // A publish reloads the board, but the last heartbeat is less than a minute old.
    central->publish("EUR", 11.0, 11.5);
    ASSERT_TRUE(waitFor([&] { return b->shownBuy("EUR") == QLatin1String("11,000"); }, 1000));
    EXPECT_TRUE(waitFor([&] { return !b->board->centralLink()->waiting(); }));
    EXPECT_EQ(boardRows(*central->db)[0][6], first);

    b->office.clock.advance(CentralLink::kHeartbeatMs);
    EXPECT_TRUE(waitFor([&] { return boardRows(*central->db)[0][6] != first; }));
    rows = boardRows(*central->db);
    EXPECT_FALSE(rows[0][5].has_value()); // no failure

    // A refresh that fails: headquarters sees why at the next heartbeat.
    central->exec(QStringLiteral("UPDATE central.prices SET prix_achat = 'NaN' WHERE devise = 'USD'"));
    b->board->keyDown(keys::F7);
    ASSERT_TRUE(waitFor([&] { return b->markShown(); }));
    b->office.clock.advance(CentralLink::kHeartbeatMs);
    EXPECT_TRUE(waitFor([&] { return boardRows(*central->db)[0][5].has_value(); }));
    rows = boardRows(*central->db);
    EXPECT_TRUE(rows[0][5].value_or(QString()).contains(QStringLiteral("prix non numérique pour « USD »")))
        << rows[0][5].value_or(QStringLiteral("(none)")).toStdString();
}

TEST(CentralHeartbeat, TheBoardsListOldestHeartbeatFirstWithTheirFailure) {
    REQUIRE_PG_SERVER();
    Central central;
    QString error;
    const QDateTime t0(QDate(2026, 3, 1), QTime(8, 0));
    for (const auto& [name, minutes, failure] :
         {std::tuple{"vitrine", 5, ""}, std::tuple{"caisse", 1, "Base centrale : injoignable"}}) {
        ASSERT_TRUE(
            writeHeartbeat(*central.db,
                           {QLatin1String(name), QStringLiteral("Bureau"), 3, QStringLiteral("Velmora"),
                            QStringLiteral("1.0"), t0, QString::fromUtf8(failure)},
                           &error))
            << error.toStdString();
        central.exec(QStringLiteral("UPDATE central.boards SET heartbeat = now() - interval '%1 minutes' "
                                    "WHERE board = '%2'")
                         .arg(minutes)
                         .arg(QLatin1String(name)));
    }
    const std::optional<QStringList> lines = listBoards(*central.db, &error);
    ASSERT_TRUE(lines) << error.toStdString();
    ASSERT_EQ(lines->size(), 2);
    EXPECT_TRUE(lines->at(0).contains(QLatin1String("\tvitrine\t")));
    EXPECT_TRUE(lines->at(1).endsWith(QLatin1String("\tBase centrale : injoignable")));
}

TEST(CentralCommand, InitTwicePublishAndListAndAUrlThatAnswersNot) {
    REQUIRE_PG_SERVER();
    const QString url = PgServer::shared().newDatabase();
    OfficeFixture hq;
    hq.writeStandardConfig(1, QStringLiteral("N"));
    hq.setPrices(QStringLiteral("EUR"), 10.75, 11.05);
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("init"), url), 0);
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("init"), url), 0);
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("publish"), url), 0);
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("boards"), url), 0);

    auto db = connectTo(url);
    startUp(hq.newContext());
    // What a board of that office asks for, and the national currency, which no publish sends.
    const CentralRead read =
        readCentralPrices(*db, officeCodes(hq.param(), QStringLiteral("MAD")) << QStringLiteral("MAD"));
    ASSERT_TRUE(read.ok()) << read.failures.join(QLatin1Char('\n')).toStdString();
    bool eur = false;
    for (const CentralPrice& p : read.prices)
        if (p.devise == QLatin1String("EUR"))
            eur = p.buy == Money::fromDouble(10.75) && p.sell == Money::fromDouble(11.05);
    EXPECT_TRUE(eur);
    EXPECT_FALSE(std::any_of(read.prices.begin(), read.prices.end(),
                             [](const CentralPrice& p) { return p.devise == QLatin1String("MAD"); }));

    const QString nowhere = QStringLiteral("postgresql://tavorin@127.0.0.1:1/none?connect_timeout=2");
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("init"), nowhere), 1);
}

TEST(CentralCommand, APublishWithAPriceMissingPublishesNothing) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 10.5, 10.9);
    central.hq.param().execute(QStringLiteral("UPDATE cours SET Prix_Vente = NULL WHERE devise = 'USD'"));
    central.hq.setPrices(QStringLiteral("EUR"), 20.0, 21.0);
    QString error;
    EXPECT_EQ(publishCentralPrices(central.hq.param(), QStringLiteral("MAD"), QStringLiteral("siège"),
                                   *central.db, &error),
              -1);
    EXPECT_TRUE(error.contains(QLatin1String("USD")));
    const CentralRead read = readCentralPrices(*central.db, {QStringLiteral("EUR")});
    ASSERT_EQ(read.prices.size(), 1u);
    for (const CentralPrice& p : read.prices) {
        if (p.devise == QLatin1String("EUR")) {
            EXPECT_EQ(p.buy, Money::fromDouble(10.5));
        }
    }
}

} // namespace
} // namespace tavorin::test
