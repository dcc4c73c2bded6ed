// Every board seen: a heartbeat every period and at once when its failure changes, the boards judged
// from their heartbeats; and the central commands.
#include "CentralTestSupport.h"

#include "central/CentralBoards.h"
#include "central/CentralBoardsReport.h"
#include "central/CentralCommand.h"
#include "central/OfficeCodes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUrl>

#include <cmath>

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

// Counts the writes of central.boards, for the tests that time the heartbeats.
void countHeartbeats(Central& central) {
    central.exec(QStringLiteral("CREATE TABLE beats (n integer)"));
    central.exec(QStringLiteral("INSERT INTO beats VALUES (0)"));
    central.exec(QStringLiteral("CREATE FUNCTION count_beat() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN UPDATE public.beats SET n = n + 1; RETURN NEW; END $$"));
    central.exec(QStringLiteral("CREATE TRIGGER count_beat AFTER INSERT OR UPDATE ON central.boards "
                                "FOR EACH ROW EXECUTE FUNCTION count_beat()"));
}

int heartbeats(Central& central) {
    const auto rows = central.db->exec(QStringLiteral("SELECT n FROM beats"));
    return rows ? rows->rows.at(0).at(0).value_or(QString()).toInt() : -1;
}

TEST_F(PublishedBoard, HeartbeatsEveryPeriodAndAtOnceWhenItsFailureBeginsOrEnds) {
    countHeartbeats(*central);
    // Written after the first read, on the link's own time.
    ASSERT_TRUE(waitFor([&] { return boardRows(*central->db).size() == 1; }));
    EXPECT_TRUE(waitFor([&] { return !b->board->centralLink()->waiting(); }));
    auto rows = boardRows(*central->db);
    EXPECT_EQ(rows[0][0], QStringLiteral("caisse-1"));
    EXPECT_EQ(rows[0][2], QStringLiteral("1"));
    EXPECT_EQ(rows[0][3], QStringLiteral("Velmora"));
    EXPECT_EQ(rows[0][4], QStringLiteral("t")); // written once the load had ended well
    EXPECT_FALSE(rows[0][5].has_value());
    const int first = heartbeats(*central); // the first heartbeat may have come before the count began

    // A publish reloads the board, which tells the server nothing new.
    central->publish("EUR", 11.0, 11.5);
    ASSERT_TRUE(waitFor([&] { return b->shownBuy("EUR") == QLatin1String("11,000"); }, 1000));
    EXPECT_TRUE(waitFor([&] { return !b->board->centralLink()->waiting(); }));
    EXPECT_EQ(heartbeats(*central), first);

    // Second by second for five periods: one heartbeat a period, never two, never a period skipped.
    const auto beatsOverFivePeriods = [&] {
        std::vector<int> at;
        int seen = heartbeats(*central);
        for (int second = 1; second <= 5 * CentralLink::kHeartbeatMs / 1000; ++second) {
            b->office.clock.advance(1000);
            EXPECT_TRUE(waitFor([&] { return !b->board->centralLink()->waiting(); }));
            if (const int n = heartbeats(*central); n != seen) {
                at.push_back(second);
                seen = n;
            }
        }
        return at;
    };
    const int period = CentralLink::kHeartbeatMs / 1000;
    EXPECT_EQ(beatsOverFivePeriods(),
              (std::vector<int>{period, 2 * period, 3 * period, 4 * period, 5 * period}));

    // A refresh that fails, half a second off the period's beat: headquarters hears it at once, and
    // again when it ends.
    b->office.clock.advance(500);
    EXPECT_TRUE(waitFor([&] { return !b->board->centralLink()->waiting(); }));
    const int before = heartbeats(*central);
    central->exec(
        QStringLiteral("CREATE TABLE usd AS SELECT prix_achat FROM central.prices WHERE devise = 'USD'"));
    central->exec(QStringLiteral("UPDATE central.prices SET prix_achat = 'NaN' WHERE devise = 'USD'"));
    b->board->keyDown(keys::F7);
    ASSERT_TRUE(waitFor([&] { return b->markShown(); }));
    EXPECT_TRUE(waitFor([&] { return boardRows(*central->db)[0][5].has_value(); }));
    rows = boardRows(*central->db);
    EXPECT_TRUE(rows[0][5].value_or(QString()).contains(QStringLiteral("prix non numérique pour « USD »")))
        << rows[0][5].value_or(QStringLiteral("(none)")).toStdString();
    b->board->keyDown(keys::F7); // the same failure: nothing new
    EXPECT_TRUE(waitFor([&] { return !b->board->centralLink()->waiting(); }));
    EXPECT_EQ(heartbeats(*central), before + 1);
    central->exec(QStringLiteral(
        "UPDATE central.prices SET prix_achat = (SELECT prix_achat FROM usd) WHERE devise = 'USD'"));
    b->board->keyDown(keys::F7);
    ASSERT_TRUE(waitFor([&] { return !b->markShown(); }));
    EXPECT_TRUE(waitFor([&] { return !boardRows(*central->db)[0][5].has_value(); }));
    EXPECT_EQ(heartbeats(*central), before + 2);
    // The period counts again from the last heartbeat.
    EXPECT_EQ(beatsOverFivePeriods(),
              (std::vector<int>{period, 2 * period, 3 * period, 4 * period, 5 * period}));
}

// A board whose role may read the prices but not write its heartbeat says so in its journal, once.
TEST(CentralHeartbeat, ARefusedHeartbeatIsJournaledOnce) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 10.5, 10.9);
    const QString role = QStringLiteral("lecteur_") + QUrl(central.url).path().mid(1);
    central.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw-lecteur'").arg(role));
    central.exec(QStringLiteral("GRANT USAGE ON SCHEMA central TO %1").arg(role));
    central.exec(QStringLiteral("GRANT SELECT ON central.prices, central.currencies TO %1").arg(role));
    QString url = central.url;
    url.replace(
        QStringLiteral("%1:%2@").arg(QLatin1String(PgServer::kUser), QLatin1String(PgServer::kPassword)),
        role + QStringLiteral(":pw-lecteur@"));
    CentralBoard b(url);
    ASSERT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,500"); }));
    EXPECT_TRUE(waitFor([&] { return b.journaled(QStringLiteral("battement de cœur refusé")); }))
        << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.journaled(QStringLiteral("permission denied")));
    for (int i = 0; i < 3; ++i) {
        b.office.clock.advance(CentralLink::kHeartbeatMs);
        EXPECT_TRUE(waitFor([&] { return !b.board->centralLink()->waiting(); }));
    }
    EXPECT_EQ(b.office.journalLines().filter(QStringLiteral("battement de cœur refusé")).size(), 1);
    EXPECT_FALSE(b.markShown()); // the prices are right: the staff have nothing to do
}

// The boards as headquarters sees them: each judged from the age of its last heartbeat, the long
// silent ones forgotten, the last failure kept once it has ended.
TEST(CentralHeartbeat, TheBoardsListJudgesEachBoardFromItsHeartbeatAndForgetsTheLongSilent) {
    REQUIRE_PG_SERVER();
    Central central;
    struct Row {
        const char* board;
        qint64 ageSeconds;
        const char* state; // none: forgotten
    };
    const Row rows[] = {
        {"juste", 0, "live"},
        {"un-peu-lent", 100, "live"}, // a heartbeat that came late, no alarm
        {"deux-manques", 149, "live"},
        {"en-retard", 152, "late"}, // two and a half periods
        {"bientot-muet", 598, "late"},
        {"muet", 602, "silent"},
        {"eteint-depuis-29-jours", 29 * 86400, "silent"},
        {"oublie", 31 * 86400, nullptr}, // beyond central_forget_after_days (30 unless set)
    };
    QString error;
    for (const Row& r : rows) {
        ASSERT_TRUE(writeHeartbeat(*central.db,
                                   {QLatin1String(r.board),
                                    QStringLiteral("Bureau"),
                                    3,
                                    QStringLiteral("Velmora"),
                                    QStringLiteral("1.0"),
                                    {},
                                    {}},
                                   &error))
            << error.toStdString();
        central.exec(QStringLiteral("UPDATE central.boards SET heartbeat = now() - interval '%1 seconds' "
                                    "WHERE board = '%2'")
                         .arg(r.ageSeconds)
                         .arg(QLatin1String(r.board)));
    }
    std::optional<BoardList> list = listBoards(*central.db, 30, &error);
    ASSERT_TRUE(list) << error.toStdString();
    EXPECT_EQ(list->forgotten, 1);
    const QJsonArray boards = QJsonDocument::fromJson(boardsJson(*list, QTimeZone::utc()))
                                  .object()[QStringLiteral("boards")]
                                  .toArray();
    ASSERT_EQ(boards.size(), int(std::size(rows)) - 1);
    // Oldest heartbeat first: the table's rows in reverse, the forgotten one gone.
    for (int i = 0; i < boards.size(); ++i) {
        const Row& r = rows[std::size(rows) - 2 - std::size_t(i)];
        const QJsonObject b = boards[i].toObject();
        EXPECT_EQ(b[QStringLiteral("board")].toString(), QLatin1String(r.board));
        EXPECT_EQ(b[QStringLiteral("state")].toString(), QLatin1String(r.state)) << r.board;
        EXPECT_NEAR(b[QStringLiteral("age_s")].toDouble(), double(r.ageSeconds), 2.0) << r.board;
    }
    // A row no longer in the table stays gone; none is forgotten when the site says 0.
    list = listBoards(*central.db, 0, &error);
    ASSERT_TRUE(list) << error.toStdString();
    EXPECT_EQ(list->forgotten, 0);
    EXPECT_EQ(list->boards.size(), std::size(rows) - 1);
    list = listBoards(*central.db, 20, &error);
    ASSERT_TRUE(list) << error.toStdString();
    EXPECT_EQ(list->forgotten, 1);
}

TEST(CentralHeartbeat, TheLastFailureIsKeptOnceItHasEnded) {
    REQUIRE_PG_SERVER();
    Central central;
    QString error;
    BoardHeartbeat beat{QStringLiteral("caisse"),
                        QStringLiteral("Bureau"),
                        1,
                        QStringLiteral("Velmora"),
                        QStringLiteral("1.0"),
                        QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                        QStringLiteral("base centrale injoignable : refusée")};
    ASSERT_TRUE(writeHeartbeat(*central.db, beat, &error)) << error.toStdString();
    beat.failure.clear();
    ASSERT_TRUE(writeHeartbeat(*central.db, beat, &error)) << error.toStdString();
    const std::optional<BoardList> list = listBoards(*central.db, 30, &error);
    ASSERT_TRUE(list && list->boards.size() == 1) << error.toStdString();
    const BoardStatus& b = list->boards.front();
    EXPECT_TRUE(b.beat.failure.isEmpty());
    EXPECT_EQ(b.lastFailure, QStringLiteral("base centrale injoignable : refusée"));
    EXPECT_TRUE(b.lastFailureAt.isValid());
    EXPECT_LE(std::abs(b.lastFailureAt.secsTo(b.heartbeat)), 1);
    const QStringList table = boardsTable(*list, QTimeZone::utc());
    ASSERT_EQ(table.size(), 2);
    EXPECT_TRUE(table[1].startsWith(QStringLiteral("caisse\ten service\t"))) << table[1].toStdString();
    EXPECT_TRUE(table[1].contains(QStringLiteral("\t-\tbase centrale injoignable : refusée\t")))
        << table[1].toStdString();
}

// Every time shows in the viewer's zone, with the zone, whatever the server's.
TEST(CentralHeartbeat, TimesShowInTheViewersZone) {
    REQUIRE_PG_SERVER();
    Central central;
    central.exec(QStringLiteral("SET TimeZone = 'Pacific/Auckland'"));
    QString error;
    ASSERT_TRUE(writeHeartbeat(*central.db,
                               {QStringLiteral("caisse"),
                                QStringLiteral("Bureau"),
                                1,
                                QStringLiteral("Velmora"),
                                QStringLiteral("1.0"),
                                QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC),
                                {}},
                               &error))
        << error.toStdString();
    central.exec(QStringLiteral("UPDATE central.boards SET heartbeat = '2026-03-01 08:00:30+00'"));
    const std::optional<BoardList> list = listBoards(*central.db, 0, &error);
    ASSERT_TRUE(list) << error.toStdString();
    const struct {
        const char* zone;
        const char* table; // the last heartbeat and the last good reload
        const char* json;
    } zones[] = {
        {"UTC", "01/03/2026 08:00:30 UTC+00:00\t", "2026-03-01T08:00:30+00:00"},
        {"Asia/Kolkata", "01/03/2026 13:30:30 UTC+05:30\t", "2026-03-01T13:30:30+05:30"},
        {"America/New_York", "01/03/2026 03:00:30 UTC-05:00\t", "2026-03-01T03:00:30-05:00"},
        {"Europe/Paris", "01/03/2026 09:00:30 UTC+01:00\t", "2026-03-01T09:00:30+01:00"},
    };
    for (const auto& z : zones) {
        const QTimeZone zone(z.zone);
        ASSERT_TRUE(zone.isValid()) << z.zone;
        const QString line = boardsTable(*list, zone).value(1);
        EXPECT_TRUE(line.contains(QLatin1String(z.table))) << z.zone << ": " << line.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(boardsJson(*list, zone)).object();
        EXPECT_EQ(json[QStringLiteral("zone")].toString(), QLatin1String(z.zone));
        EXPECT_EQ(
            json[QStringLiteral("boards")].toArray()[0].toObject()[QStringLiteral("heartbeat")].toString(),
            QLatin1String(z.json))
            << z.zone;
    }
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
