// A board in mode "R" on the chain's central database: prices read at load, a publish shown within a
// second, the server going away and coming back, and what a board must refuse.
#include "CentralTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace tavorin::test {
namespace {

TEST_F(PublishedBoard, ReloadsWithinASecondOfAPublish) {
    central->publish("EUR", 11.25, 11.75);
    EXPECT_TRUE(waitFor([&] { return b->shownBuy("EUR") == QLatin1String("11,250"); }, 1000))
        << "shown: " << b->shownBuy("EUR").toStdString();
    EXPECT_EQ(b->storedBuy("EUR"), Money::fromDouble(11.25));
}

// The server stopped whatever happens in the test is started again for the tests after it.
struct ServerBackAtEnd {
    ~ServerBackAtEnd() {
        if (stopped) PgServer::shared().start();
    }
    bool stopped = false;
};

TEST_F(PublishedBoard, KeepsItsPricesWhileTheServerIsDownAndCatchesUpWhenItIsBack) {
    ServerBackAtEnd guard;
    ASSERT_TRUE(guard.stopped = PgServer::shared().stop());
    b->board->keyDown(keys::F7);
    EXPECT_EQ(b->shownBuy("EUR"), QStringLiteral("10,500"));
    // The link learns of the break on its own; the board shows it at the reload that follows.
    EXPECT_TRUE(waitFor([&] { return b->markShown(); }));
    EXPECT_EQ(b->shownBuy("EUR"), QStringLiteral("10,500"));
    EXPECT_EQ(b->storedBuy("EUR"), Money::fromDouble(10.5));
    EXPECT_TRUE(b->journaled(QStringLiteral("Base centrale")));
    ASSERT_NE(b->board->centralLink(), nullptr);
    EXPECT_FALSE(b->board->centralLink()->connected());
    EXPECT_EQ(b->board->centralLink()->reconnectStepMs(), CentralLink::kFirstRetryMs);

    // Still down: each try waits twice as long as the last.
    b->office.clock.advance(CentralLink::kFirstRetryMs);
    EXPECT_TRUE(waitFor([&] {
        return b->board->centralLink()->reconnectStepMs() == 2 * CentralLink::kFirstRetryMs;
    })) << b->board->centralLink()->reconnectStepMs();

    // Back, with a price published while the board could not hear it.
    ASSERT_TRUE(PgServer::shared().start());
    guard.stopped = false;
    auto db = connectTo(central->url);
    const auto updated =
        db->exec(QStringLiteral("UPDATE central.prices SET prix_achat = 12.5, prix_vente = 12.9 WHERE devise = 'EUR' "
                                "RETURNING devise"));
    ASSERT_TRUE(updated && updated->rows.size() == 1);
    b->office.clock.advance(2 * CentralLink::kFirstRetryMs);
    EXPECT_TRUE(waitFor([&] { return b->shownBuy("EUR") == QLatin1String("12,500"); }))
        << "shown: " << b->shownBuy("EUR").toStdString();
    EXPECT_TRUE(b->board->centralLink()->connected());
    EXPECT_FALSE(b->markShown());
}

// A server that takes connections and never answers, as a hung server does: the kernel completes each
// connection, so the client waits for the connect timeout. Counts the connections made to it.
class SilentServer {
public:
    SilentServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no listening socket";
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() {
        for (const int fd : accepted_)
            ::close(fd);
        ::close(listener_);
    }
    int port() const { return port_; }
    int connections() {
        for (int fd; (fd = ::accept(listener_, nullptr, nullptr)) >= 0;)
            accepted_.push_back(fd);
        return int(accepted_.size());
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

TEST(CentralBoard, WhileTheServerIsAwayOnlyTheReconnectionKnocks) {
    SilentServer silent;
    CentralBoard b(QStringLiteral("postgresql://board:secret@127.0.0.1:%1/central?sslmode=disable&"
                                  "gssencmode=disable&connect_timeout=2")
                       .arg(silent.port()));
    // The load did not wait: the board shows the office's prices while the link knocks.
    EXPECT_FALSE(b.markShown());
    EXPECT_TRUE(waitFor([&] { return silent.connections() == 1; })) << "the load's read";
    EXPECT_TRUE(waitFor([&] { return b.markShown(); })) << "the connect time-out";
    EXPECT_TRUE(b.journaled(QStringLiteral("base centrale injoignable")))
        << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
    // Refreshes while the server is away say so at once, without knocking.
    b.board->keyDown(keys::F7);
    b.board->keyDown(keys::F7);
    EXPECT_EQ(silent.connections(), 1);
    EXPECT_TRUE(b.markShown());
    // The reconnection knocks at its time.
    b.office.clock.advance(CentralLink::kFirstRetryMs);
    EXPECT_TRUE(waitFor([&] { return silent.connections() == 2; }));
    EXPECT_FALSE(b.board->centralLink()->connected());
}

TEST(CentralBoard, ReadsOverTlsWhenTheCertificateIsTheServers) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 10.5, 10.9);
    QString url = central.url;
    url.replace(QStringLiteral("sslmode=disable"),
                QStringLiteral("sslmode=verify-full&sslrootcert=") + PgServer::shared().serverCertificate());
    CentralBoard b(url);
    EXPECT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,500"); }))
        << "shown: " << b.shownBuy("EUR").toStdString();
    EXPECT_FALSE(b.markShown());
}

// What the board must refuse: its own prices stay, the journal says why and the mark shows.
struct Refusal {
    const char* name;
    std::function<QString(Central&)> prepare; // returns the URL the board is given
    const char* journaled;
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class CentralRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(CentralRefusal, KeepsTheOfficePricesJournalsAndShowsTheMark) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 99.5, 99.9);
    const QString url = GetParam().prepare(central);
    CentralBoard b(url);
    const Money officeEur = b.storedBuy("EUR");
    // The first answer is the refusal; the reload it brings shows it, and so does every refresh.
    EXPECT_TRUE(waitFor([&] { return b.markShown(); }));
    b.board->keyDown(keys::F7);
    EXPECT_EQ(b.storedBuy("EUR"), officeEur);
    EXPECT_NE(officeEur, Money::fromDouble(99.5));
    EXPECT_TRUE(b.markShown());
    EXPECT_TRUE(b.journaled(QString::fromUtf8(GetParam().journaled)))
        << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
}

QString withOptions(const QString& url, const QString& options) {
    QString u = url;
    return u.replace(QStringLiteral("sslmode=disable"), options);
}

const Refusal kRefusals[] = {
    {"WrongPassword",
     [](Central& c) {
         return QString(c.url).replace(QLatin1String(PgServer::kPassword), QStringLiteral("wrong"));
     },
     "password authentication failed"},
    {"RefusedCertificate",
     [](Central& c) {
         return withOptions(c.url, QStringLiteral("sslmode=verify-full&sslrootcert=") +
                                       PgServer::shared().foreignCertificate());
     },
     "certificate verify failed"},
    {"MissingTable", [](Central&) { return PgServer::shared().newDatabase(); },
     "relation \"central.prices\" does not exist"},
    {"PriceThatIsNoNumber",
     [](Central& c) {
         c.exec(QStringLiteral("UPDATE central.prices SET prix_achat = 'NaN' WHERE devise = 'USD'"));
         return c.url;
     },
     "prix non numérique pour « USD »"},
    {"PriceMissing",
     [](Central& c) {
         c.exec(QStringLiteral("UPDATE central.prices SET prix_vente = NULL WHERE devise = 'GBP'"));
         return c.url;
     },
     "prix non numérique pour « GBP »"},
};

INSTANTIATE_TEST_SUITE_P(Central, CentralRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavorin::test
