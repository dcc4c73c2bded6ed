// A board hears of a lost connection from its own event loop, within seconds and without a refresh:
// the mark shows and the journal says why; the mark clears once the link is back.
#include "CentralTestSupport.h"

#include "platform/ManualClock.h"

#include <QElapsedTimer>

#include <algorithm>

namespace tavorin::test {
namespace {

struct ServerBack {
    ~ServerBack() {
        if (stopped) PgServer::shared().start();
    }
    bool stopped = false;
};

// How the connection goes: the whole server stopped, or only the board's session ended by the server.
struct Outage {
    const char* name;
    std::function<bool(Central&, ServerBack&)> cut;
    bool tls = false;
};

void PrintTo(const Outage& o, std::ostream* out) {
    *out << o.name;
}

class CentralOutage : public testing::TestWithParam<Outage> {};

TEST_P(CentralOutage, ShowsTheMarkAndJournalsWithinSecondsWithoutARefreshAndClearsItWhenBack) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 10.5, 10.9);
    QString url = central.url;
    if (GetParam().tls)
        url.replace(QStringLiteral("sslmode=disable"), QStringLiteral("sslmode=verify-full&sslrootcert=") +
                                                           PgServer::shared().serverCertificate());
    CentralBoard b(url);
    ASSERT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,500"); }));
    ASSERT_TRUE(
        waitFor([&] { return b.board->centralLink()->connected() && !b.board->centralLink()->waiting(); }));
    ASSERT_FALSE(b.markShown());

    ServerBack guard;
    ASSERT_TRUE(GetParam().cut(central, guard));
    // No key, no refresh: the board's virtual clock stands still, only its event loop runs.
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(waitFor([&] { return b.markShown(); }, 5000)) << "no mark within 5 s";
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_TRUE(b.journaled(QStringLiteral("base centrale injoignable")))
        << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.shownBuy("EUR"), QStringLiteral("10,500"));
    EXPECT_FALSE(b.board->centralLink()->connected());

    if (guard.stopped) {
        ASSERT_TRUE(PgServer::shared().start());
        guard.stopped = false;
    }
    // The reconnection comes at its time (the virtual clock's), then the mark clears by itself.
    b.office.clock.advance(CentralLink::kLastRetryMs * 2);
    EXPECT_TRUE(waitFor([&] { return b.board->centralLink()->connected() && !b.markShown(); }))
        << "mark still shown";
}

bool stopServer(Central&, ServerBack& g) {
    return g.stopped = PgServer::shared().stop();
}

bool terminateSessions(Central& c, ServerBack&) {
    QString error;
    const auto rows =
        c.db->exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                  "WHERE datname = current_database() AND pid <> pg_backend_pid()"),
                   {}, &error);
    return rows && !rows->rows.empty();
}

const Outage kOutages[] = {
    {"ServerStopped", stopServer},
    {"SessionTerminated", terminateSessions},
    {"ServerStoppedOverTls", stopServer, true},
    {"SessionTerminatedOverTls", terminateSessions, true},
};

INSTANTIATE_TEST_SUITE_P(Central, CentralOutage, testing::ValuesIn(kOutages),
                         [](const testing::TestParamInfo<Outage>& info) {
                             return std::string(info.param.name);
                         });

// Boards that lose the server together do not knock together when it comes back: each wait is drawn
// between half and all of its step, and the steps double up to a minute.
TEST(CentralReconnection, TheBoardsSpreadTheirTries) {
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    std::vector<std::unique_ptr<CentralLink>> links;
    for (int i = 0; i < 12; ++i) {
        // Nobody listens on port 1: each connection is refused at once.
        links.push_back(std::make_unique<CentralLink>(
            QStringLiteral("postgresql://board@127.0.0.1:1/central?sslmode=disable&gssencmode=disable"),
            clock, clock));
        links.back()->read();
    }
    int step = CentralLink::kFirstRetryMs;
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(waitFor([&] {
            return std::all_of(links.begin(), links.end(),
                               [&](const auto& l) { return l->reconnectStepMs() == step; });
        })) << "round "
            << round;
        int least = step, most = 0;
        for (const auto& l : links) {
            const int delay = l->reconnectDelayMs();
            EXPECT_GE(delay, step / 2);
            EXPECT_LE(delay, step);
            least = std::min(least, delay);
            most = std::max(most, delay);
        }
        EXPECT_GE(most - least, step / 10) << "the tries of round " << round << " are not spread";
        clock.advance(step);
        step = std::min(step * 2, CentralLink::kLastRetryMs);
    }
    EXPECT_EQ(step, CentralLink::kLastRetryMs);
}

} // namespace
} // namespace tavorin::test
