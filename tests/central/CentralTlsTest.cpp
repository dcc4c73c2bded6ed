// A board connects only where it can verify the server, unless the server is this machine or the site
// says otherwise; and no password needs to be written in a URL: libpq's password and service files do.
#include "CentralTestSupport.h"

#include "central/CentralCommand.h"
#include "support/ScopedEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace tavorin::test {
namespace {

QString databaseOf(const QString& url) {
    return QUrl(url).path().mid(1);
}

// An address nothing answers from (reserved for documentation): the check comes before any exchange.
const QString kRemote = QStringLiteral("192.0.2.1");

// How a case must end: Reads shows the published price, Refused stops before any exchange and
// journals the refusal, and Tries lets the link attempt the unreachable address and schedule a
// reconnection.
enum class Outcome { Reads, Refused, Tries };

// One row of the parameterized table: the instance's name, a builder of the board's central_url
// (which may also set environment variables), extra site.ini lines and the expected outcome.
struct TlsCase {
    const char* name;
    std::function<QString(Central&, ScopedEnvironment&)> url;
    const char* site;
    Outcome outcome;
};

// Makes gtest print a case by its name rather than its raw bytes.
void PrintTo(const TlsCase& c, std::ostream* out) {
    *out << c.name;
}

// A URL to kRemote with a two-second connect_timeout and `query` appended after "&", e.g.
// "sslmode=require" gives "...central?connect_timeout=2&sslmode=require".
QString remote(const QString& query) {
    return QStringLiteral("postgresql://board:pw@%1:5432/central?connect_timeout=2&%2").arg(kRemote, query);
}

// Each URL is built inside the test once Central exists, because the local cases rewrite the URL
// it generated.
const TlsCase kTlsCases[] = {
    {"LocalhostWithoutTls",
     [](Central& c, ScopedEnvironment&) {
         // The same server reached by the name localhost instead of its address, which must still
         // count as this machine.
         return QString(c.url).replace(QLatin1String("127.0.0.1"), QLatin1String("localhost"));
     },
     "", Outcome::Reads},
    {"UnixSocket",
     [](Central& c, ScopedEnvironment&) {
         // An empty host in the URL, with host= set to the parent of the server's data directory;
         // libpq reads a host that is a path as a socket directory. The port and the test server's
         // user come from PgServer.
         return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
             .arg(QLatin1String(PgServer::kUser), databaseOf(c.url),
                  QFileInfo(PgServer::shared().dataDirectory()).path())
             .arg(PgServer::shared().port());
     },
     "", Outcome::Reads},
    {"RemoteWithoutSslmode",
     [](Central&, ScopedEnvironment&) {
         // No sslmode at all: the default must not let a remote server through.
         return QStringLiteral("postgresql://board:pw@%1:5432/central?connect_timeout=2").arg(kRemote);
     },
     "", Outcome::Refused},
    {"RemoteRequire", [](Central&, ScopedEnvironment&) { return remote(QStringLiteral("sslmode=require")); },
     "", Outcome::Refused},
    {"RemoteDisable", [](Central&, ScopedEnvironment&) { return remote(QStringLiteral("sslmode=disable")); },
     "", Outcome::Refused},
    {"LocalNameRemoteAddress",
     [](Central&, ScopedEnvironment&) {
         // The name says localhost but hostaddr gives the remote address, and the case expects the
         // address to decide.
         return QStringLiteral(
                    "postgresql://board:pw@localhost:5432/central?connect_timeout=2&sslmode=disable&"
                    "hostaddr=%1")
             .arg(kRemote);
     },
     "", Outcome::Refused},
    {"OneHostOfTwoRemote",
     [](Central& c, ScopedEnvironment&) {
         return QString(c.url).replace(
             QStringLiteral("127.0.0.1:%1").arg(PgServer::shared().port()),
             QStringLiteral("127.0.0.1:%1,%2:5432").arg(PgServer::shared().port()).arg(kRemote));
     },
     "", Outcome::Refused},
    {"RemoteVerifyFull",
     [](Central&, ScopedEnvironment&) {
         // verify-full with the test server's certificate as root counts as verified, so the link
         // tries the address instead of refusing it.
         return remote(QStringLiteral("sslmode=verify-full&sslrootcert=") +
                       PgServer::shared().serverCertificate());
     },
     "", Outcome::Tries},
    {"RemoteVerifyCaFromTheEnvironment",
     [](Central&, ScopedEnvironment& env) {
         // The same check asked only through libpq's environment variables; the URL itself names
         // no sslmode.
         env.set("PGSSLMODE", QStringLiteral("verify-ca"));
         env.set("PGSSLROOTCERT", PgServer::shared().serverCertificate());
         return QStringLiteral("postgresql://board:pw@%1:5432/central?connect_timeout=2").arg(kRemote);
     },
     "", Outcome::Tries},
    {"RemoteAllowedBySiteKey",
     [](Central&, ScopedEnvironment&) { return remote(QStringLiteral("sslmode=prefer")); },
     "central_tls=insecure\n", Outcome::Tries},
};

class CentralTls : public testing::TestWithParam<TlsCase> {};

TEST_P(CentralTls, ABoardReachesOnlyAServerItVerifiesOrThisMachine) {
    REQUIRE_PG_SERVER();
    // A fresh central database with EUR published at 10.5 and 10.9, so a board that reads it shows
    // "10,500".
    Central central;
    central.publish("EUR", 10.5, 10.9);
    // env lives for the whole test, so the variables a URL builder sets are in force while the
    // board starts and connects.
    ScopedEnvironment env;
    CentralBoard b(GetParam().url(central, env), QString::fromUtf8(GetParam().site));
    CentralLink& link = *b.board->centralLink();
    // The refusal line names kRemote; the local cases never reach this check.
    const QString journal =
        QStringLiteral("base centrale refusée : la connexion à « %1 » ne vérifie pas").arg(kRemote);
    switch (GetParam().outcome) {
    case Outcome::Reads:
        EXPECT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,500"); }))
            << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(b.markShown());
        break;
    case Outcome::Refused:
        // A refusal shows the status mark, and the journal must name the remote address and point
        // to the central_tls=insecure key.
        EXPECT_TRUE(waitFor([&] { return b.markShown(); }));
        EXPECT_TRUE(b.journaled(journal)) << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(b.journaled(QStringLiteral("central_tls=insecure")));
        // Trying again changes nothing: no reconnection is due, a refresh does not knock either.
        EXPECT_TRUE(link.refused());
        // After a refusal no reconnection is scheduled (delay 0), F7 starts no wait, and the
        // refusal is journaled only once.
        EXPECT_EQ(link.reconnectDelayMs(), 0);
        b.board->keyDown(keys::F7);
        EXPECT_FALSE(link.waiting());
        EXPECT_TRUE(b.markShown());
        EXPECT_EQ(b.office.journalLines().filter(QStringLiteral("refusée")).size(), 1);
        break;
    case Outcome::Tries:
        // A positive reconnect delay shows that an attempt was made and failed without a refusal;
        // the mark then shows because no prices came.
        EXPECT_TRUE(waitFor([&] { return link.reconnectDelayMs() > 0; })) << "no try made";
        EXPECT_FALSE(link.refused());
        EXPECT_TRUE(waitFor([&] { return b.markShown(); }));
        EXPECT_FALSE(b.journaled(QStringLiteral("refusée")))
            << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
        break;
    }
}

// Names each instance after its case, e.g.
// Central/CentralTls.ABoardReachesOnlyAServerItVerifiesOrThisMachine/RemoteRequire.
INSTANTIATE_TEST_SUITE_P(Central, CentralTls, testing::ValuesIn(kTlsCases),
                         [](const testing::TestParamInfo<TlsCase>& info) {
                             return std::string(info.param.name);
                         });

// The password from libpq's files: `central` commands and boards whose URL holds none.
struct PasswordCase {
    const char* name;
    const char* pgpassPassword; // in the password file; none: no file at all
    bool viaService;            // the URL names a service of a service file
    int status;                 // of `central boards`
};

void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << c.name;
}

// Only the right password in the file, given directly or through the service, makes `central
// boards` return 0; a wrong password or no file gives 1.
const PasswordCase kPasswordCases[] = {
    {"FromThePasswordFile", PgServer::kPassword, false, 0},
    {"FromAServiceAndThePasswordFile", PgServer::kPassword, true, 0},
    {"WrongInThePasswordFile", "not-it", false, 1},
    {"NoPasswordAnywhere", nullptr, false, 1},
};

class CentralPassword : public testing::TestWithParam<PasswordCase> {};

TEST_P(CentralPassword, NeverOnTheCommandLine) {
    REQUIRE_PG_SERVER();
    Central central;
    central.publish("EUR", 10.5, 10.9);
    const PasswordCase& c = GetParam();
    // The password and service files go in a temporary folder. PGPASSFILE points there even when
    // no file is written, so libpq looks there and not in the user's default password file.
    QTemporaryDir dir;
    ScopedEnvironment env;
    const QString pgpass = dir.filePath(QStringLiteral("pgpass"));
    env.set("PGPASSFILE", pgpass);
    if (c.pgpassPassword) {
        QFile file(pgpass);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One line of the form host:port:database:user:password, where * matches any database.
        file.write(QStringLiteral("127.0.0.1:%1:*:%2:%3\n")
                       .arg(PgServer::shared().port())
                       .arg(QLatin1String(PgServer::kUser), QLatin1String(c.pgpassPassword))
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // libpq ignores a file others can read
    }
    QString url = QString(central.url).remove(QStringLiteral(":") + QLatin1String(PgServer::kPassword));
    if (c.viaService) {
        const QString services = dir.filePath(QStringLiteral("pg_service.conf"));
        QFile file(services);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The service gives the host, port, database and user, with TLS off for the local server;
        // the password still comes only from the password file.
        file.write(QStringLiteral("[central]\nhost=127.0.0.1\nport=%1\ndbname=%2\nuser=%3\nsslmode=disable\n")
                       .arg(PgServer::shared().port())
                       .arg(databaseOf(central.url), QLatin1String(PgServer::kUser))
                       .toUtf8());
        file.close();
        env.set("PGSERVICEFILE", services);
        // The whole connection string becomes the service's name.
        url = QStringLiteral("service=central");
    }
    // Guards that neither the command nor the board is handed the password in its URL.
    ASSERT_FALSE(url.contains(QLatin1String(PgServer::kPassword)));
    // Runs `central boards` through the office's drives and checks its exit status against the
    // case's.
    EXPECT_EQ(centralCommand(Edition::Velmora, central.hq.drives, QStringLiteral("boards"), url), c.status);

    // A board whose central_url holds no password reads as well, or says why.
    CentralBoard b(url);
    // The board follows the command: it reads the price when the command succeeded; otherwise it
    // shows its mark and journals a line that mentions the password.
    if (c.status == 0) {
        EXPECT_TRUE(waitFor([&] { return b.shownBuy("EUR") == QLatin1String("10,500"); }))
            << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_TRUE(waitFor([&] { return b.markShown(); }));
        EXPECT_TRUE(b.journaled(QStringLiteral("password")))
            << b.office.journalLines().join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Central, CentralPassword, testing::ValuesIn(kPasswordCases),
                         [](const testing::TestParamInfo<PasswordCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavorin::test
