// Servers that do not answer, or answer with too much: the board never waits on them. Its refresh takes
// at once what the link has, its event loop keeps turning while the server says nothing, the session's
// bounds end what would last for ever, and the new prices come once the server answers.
#include "CentralTestSupport.h"

#include "central/PgSession.h"
#include "platform/ManualClock.h"

#include <signal.h>

namespace tavorin::test {
namespace {

// A process of the cluster stopped (SIGSTOP) as a hung server is, and continued at the latest when the
// test ends.
class Stopped {
public:
    explicit Stopped(int pid) : pid_(pid) { EXPECT_TRUE(pid_ > 0 && ::kill(pid_, SIGSTOP) == 0) << pid_; }
    ~Stopped() { resume(); }
    void resume() {
        if (pid_ > 0) ::kill(std::exchange(pid_, 0), SIGCONT);
    }

private:
    int pid_;
};

// The server process of the board's connection, known by the name the board gives its session.
int boardBackend(Central& central) {
    const auto rows = central.db->exec(
        QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND "
                       "application_name = 'tavorin board'"));
    EXPECT_TRUE(rows && rows->rows.size() == 1);
    return rows && rows->rows.size() == 1 ? rows->rows[0][0].value_or(QString()).toInt() : 0;
}

// Counts the turns of the event loop taken while the link waits on the server. A link that waited
// inside a call would let the loop turn only once the wait was over: never while waiting.
class TurnsWhileWaiting {
public:
    explicit TurnsWhileWaiting(const CentralLink& link) {
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this, &link] {
            if (link.waiting()) ++turns_;
        });
        tick_.start(10);
    }
    int turns() const { return turns_; }

private:
    QTimer tick_;
    int turns_ = 0;
};

class HostileServer;

struct Hostile {
    const char* name;
    std::function<void(HostileServer&)> turn; // the server misbehaves towards the board reading EUR 10,500
    bool hangs;                               // the board's exchange goes unanswered meanwhile
    const char* givesUp; // what the board journals once a bound ends the wait; null when the read succeeds
    // The server answers again and EUR is published at 12.5. A stopped process is continued first: it may
    // have been stopped inside a write, and every other session's commit waits for a write to finish.
    std::function<void(HostileServer&)> heal;
};

void PrintTo(const Hostile& h, std::ostream* out) {
    *out << h.name;
}

class HostileServer : public PublishedBoard, public testing::WithParamInterface<Hostile> {
public:
    using PublishedBoard::b;
    using PublishedBoard::central;

    void publishEur(PgConnection& db) {
        QString error;
        EXPECT_TRUE(db.run(QStringLiteral("UPDATE central.prices SET prix_achat = 12.5, prix_vente = 12.9 WHERE devise = 'EUR'"),
                           {}, &error) &&
                    db.run(QStringLiteral("SELECT pg_notify($1, '')"), {kCentralChannel}, &error))
            << error.toStdString();
    }

    std::unique_ptr<PgConnection> locker;
    std::vector<std::unique_ptr<Stopped>> stopped;
};

// Runs the loop until the board shows `buy` for EUR, the reconnection knocking at its time when the
// link had given the server up.
bool showsOnceAnswered(CentralBoard& b, const char* buy) {
    return waitFor([&] {
        if (const int delay = b.board->centralLink()->reconnectDelayMs()) b.office.clock.advance(delay);
        return b.shownBuy("EUR") == QLatin1String(buy);
    });
}

TEST_P(HostileServer, TheBoardKeepsItsPricesWithoutWaitingAndTakesTheNewOnesOnceTheServerAnswers) {
    const Hostile& h = GetParam();
    const CentralLink& link = *b->board->centralLink();
    TurnsWhileWaiting turns(link);
    h.turn(*this);
    const int reads = link.readsSent();

    b->board->keyDown(keys::F7);
    EXPECT_EQ(b->shownBuy("EUR"), QStringLiteral("10,500")) << "the refresh took what the link had";
    if (h.hangs) {
        EXPECT_TRUE(waitFor([&] { return turns.turns() >= 3; }))
            << "the event loop stood still while the server did not answer";
    }
    if (h.givesUp) {
        EXPECT_TRUE(waitFor([&] { return b->journaled(QString::fromUtf8(h.givesUp)); }))
            << b->office.journalLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(b->markShown());
    } else {
        EXPECT_TRUE(waitFor([&] { return link.readsSent() > reads && !link.waiting(); }));
        EXPECT_FALSE(b->markShown()) << b->office.journalLines().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(b->shownBuy("EUR"), QStringLiteral("10,500"));
    EXPECT_EQ(b->storedBuy("EUR"), Money::fromDouble(10.5));

    h.heal(*this);
    EXPECT_TRUE(showsOnceAnswered(*b, "12,500")) << "shown: " << b->shownBuy("EUR").toStdString();
    EXPECT_EQ(b->storedBuy("EUR"), Money::fromDouble(12.5));
    EXPECT_FALSE(b->markShown());
}

const Hostile kHostiles[] = {
    {"StopsAnsweringOnAnOpenConnection",
     [](HostileServer& t) { t.stopped.push_back(std::make_unique<Stopped>(boardBackend(*t.central))); }, true,
     "pas de réponse du serveur",
     [](HostileServer& t) {
         t.stopped.back()->resume();
         t.publishEur(*t.central->db);
     }},
    {"TakesConnectionsAndSaysNothing",
     [](HostileServer& t) {
         // The server's main process answers new connections; stopped, the kernel still takes them.
         t.stopped.push_back(std::make_unique<Stopped>(PgServer::shared().postmasterPid()));
         t.central->exec(
             QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                            "datname = current_database() AND application_name = 'tavorin board'"));
         CentralBoard& b = *t.b;
         ASSERT_TRUE(waitFor([&] { return b.board->centralLink()->reconnectDelayMs() > 0; }));
         b.office.clock.advance(b.board->centralLink()->reconnectDelayMs());
         ASSERT_TRUE(b.board->centralLink()->waiting());
     },
     true, "pas de réponse du serveur",
     [](HostileServer& t) {
         t.stopped.back()->resume();
         t.publishEur(*t.central->db);
     }},
    {"PricesLockedByAnotherSession",
     [](HostileServer& t) {
         t.locker = connectTo(t.central->url);
         ASSERT_TRUE(t.locker->run(QStringLiteral("BEGIN")) &&
                     t.locker->run(QStringLiteral("LOCK TABLE central.prices IN ACCESS EXCLUSIVE MODE")));
     },
     true, "lock timeout",
     [](HostileServer& t) {
         t.publishEur(*t.locker);
         ASSERT_TRUE(t.locker->run(QStringLiteral("COMMIT")));
     }},
    {"AMillionRowsOfOtherCodes",
     [](HostileServer& t) {
         // Prices that are no number: a board that read a single one of them would refuse the read.
         t.central->exec(QStringLiteral("SET session_replication_role = replica")); // no key checks
         t.central->exec(
             QStringLiteral("INSERT INTO central.prices (devise, prix_achat, prix_vente, source) "
                            "SELECT 'J' || g, 'NaN', NULL, 'junk' FROM generate_series(1, 1000000) g"));
         t.central->exec(QStringLiteral("RESET session_replication_role"));
     },
     false, nullptr, [](HostileServer& t) { t.publishEur(*t.central->db); }},
};

INSTANTIATE_TEST_SUITE_P(Central, HostileServer, testing::ValuesIn(kHostiles),
                         [](const testing::TestParamInfo<Hostile>& info) {
                             return std::string(info.param.name);
                         });

TEST(CentralNotifications, ABurstMakesOneReadAndOneCall) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 10.5, 10.9);
    ManualClock clock;
    CentralLink link(central.url, clock, clock);
    link.setCodesSource([] { return QStringList{QStringLiteral("EUR")}; });
    int calls = 0;
    Money eur;
    link.setOnPublished([&] {
        ++calls;
        const CentralRead read = link.read();
        if (read.ok() && read.prices.size() == 1) eur = read.prices[0].buy;
    });
    EXPECT_TRUE(link.read().prices.empty()) << "nothing before the first answer";
    ASSERT_TRUE(waitFor([&] { return calls == 1; })) << "the first answer";
    EXPECT_EQ(eur, Money::fromDouble(10.5));

    // 3,000 notifications of one commit, with a new price.
    central.exec(QStringLiteral("BEGIN"));
    central.exec(QStringLiteral("UPDATE central.prices SET prix_achat = 12.5, prix_vente = 12.9 WHERE devise = 'EUR'"));
    central.exec(
        QStringLiteral("SELECT pg_notify('central_prices', g::text) FROM generate_series(1, 3000) g"));
    central.exec(QStringLiteral("COMMIT"));
    ASSERT_TRUE(waitFor([&] { return eur == Money::fromDouble(12.5); }));

    // One publish more: a second read for the burst would have come before this one's.
    central.exec(QStringLiteral("UPDATE central.prices SET prix_achat = 13 WHERE devise = 'EUR'"));
    central.exec(QStringLiteral("NOTIFY central_prices"));
    ASSERT_TRUE(waitFor([&] { return eur == Money::fromDouble(13); }));
    EXPECT_EQ(link.readsSent(), 3);
    EXPECT_EQ(calls, 3);
}

// The board's session is bounded whatever the URL leaves out; what the URL says wins.
struct SessionBounds {
    const char* name;
    const char* urlOptions;
    const char* statementTimeout;
    const char* lockTimeout;
    const char* keepalivesIdle;
    const char* connectTimeout;
};

void PrintTo(const SessionBounds& s, std::ostream* out) {
    *out << s.name;
}

class BoardSession : public testing::TestWithParam<SessionBounds> {};

TEST_P(BoardSession, IsBoundedAndTheUrlWins) {
    REQUIRE_PG_SERVER();
    const SessionBounds& s = GetParam();
    const QString url =
        PgServer::shared().newDatabase(QStringLiteral("sslmode=disable") +
                                       QLatin1String(*s.urlOptions ? "&" : "") + QLatin1String(s.urlOptions));
    PgSession session;
    std::optional<QString> opened;
    session.open(url, [&](const QString& error) { opened = error; });
    EXPECT_TRUE(session.connecting()) << "open() only begins";
    ASSERT_TRUE(waitFor([&] { return opened.has_value(); }));
    ASSERT_EQ(*opened, QString());

    std::optional<PgRows> rows;
    session.run(
        {QStringLiteral("SELECT current_setting('statement_timeout'), current_setting('lock_timeout')"), {}},
        [&](std::optional<PgRows> answer, const QString&) { rows = std::move(answer); });
    ASSERT_TRUE(waitFor([&] { return rows.has_value(); }));
    ASSERT_EQ(rows->rows.size(), 1u);
    EXPECT_EQ(rows->rows[0][0], QLatin1String(s.statementTimeout));
    EXPECT_EQ(rows->rows[0][1], QLatin1String(s.lockTimeout));
    EXPECT_EQ(session.setting("keepalives"), QStringLiteral("1"));
    EXPECT_EQ(session.setting("keepalives_idle"), QLatin1String(s.keepalivesIdle));
    EXPECT_EQ(session.setting("keepalives_interval"), QStringLiteral("5"));
    EXPECT_EQ(session.setting("keepalives_count"), QStringLiteral("3"));
    EXPECT_EQ(session.setting("tcp_user_timeout"), QStringLiteral("25000"));
    EXPECT_EQ(session.setting("connect_timeout"), QLatin1String(s.connectTimeout));
}

const SessionBounds kSessionBounds[] = {
    {"OursWhereTheUrlSaysNothing", "", "5s", "2s", "10", "5"},
    {"TheUrlsOwnOptions", "options=-c%20statement_timeout%3D7s%20-c%20search_path%3Dcentral", "7s", "2s",
     "10", "5"},
    {"TheUrlsOwnKeywords", "keepalives_idle=30&connect_timeout=9", "5s", "2s", "30", "9"},
};

INSTANTIATE_TEST_SUITE_P(Central, BoardSession, testing::ValuesIn(kSessionBounds),
                         [](const testing::TestParamInfo<SessionBounds>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavorin::test
