// The README's set-up, followed on the throw-away cluster: `central init` as the database's owner makes
// the chain's two roles, head office publishes with a role of its own, each board logs in with its
// own and can read the prices and write its own heartbeat, nothing more.
#include "CentralTestSupport.h"

#include "central/CentralBoards.h"
#include "central/CentralCommand.h"

#include <QUrl>

namespace tavorin::test {
namespace {

QString roleUrl(const QString& ownerUrl, const QString& role) {
    QString url = ownerUrl;
    url.replace(
        QStringLiteral("%1:%2@").arg(QLatin1String(PgServer::kUser), QLatin1String(PgServer::kPassword)),
        role + QStringLiteral(":pw-") + role + QLatin1Char('@'));
    // Every role of the recipe verifies the server.
    return url.replace(QStringLiteral("sslmode=disable"), QStringLiteral("sslmode=verify-full&sslrootcert=") +
                                                              PgServer::shared().serverCertificate());
}

TEST(CentralRoles, TheRecipeGivesHeadOfficeAndEachBoardOnlyWhatTheyNeed) {
    REQUIRE_PG_SERVER();
    const QString owner = PgServer::shared().newDatabase();
    const QString db = QUrl(owner).path().mid(1);
    OfficeFixture hq;
    hq.writeStandardConfig(1, QStringLiteral("N"));
    hq.setPrices(QStringLiteral("EUR"), 10.75, 11.05);

    // The recipe: init as the owner, then one login role for head office and one per board.
    ASSERT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("init"), owner), 0);
    auto admin = connectTo(owner);
    const QString siege = QStringLiteral("siege_") + db, caisse = QStringLiteral("caisse_") + db,
                  vitrine = QStringLiteral("vitrine_") + db;
    for (const auto& [role, group] : {std::pair{siege, "tavorin_siege"}, std::pair{caisse, "tavorin_tableau"},
                                      std::pair{vitrine, "tavorin_tableau"}}) {
        QString error;
        ASSERT_TRUE(admin->run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw-%1' IN ROLE %2")
                                   .arg(role, QLatin1String(group)),
                               {}, &error))
            << error.toStdString();
    }

    // Head office publishes and lists with its own role.
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("publish"), roleUrl(owner, siege)),
              0);

    // A board logs in with its role, reads and writes its heartbeat.
    CentralBoard board(roleUrl(owner, caisse));
    EXPECT_TRUE(waitFor([&] { return board.shownBuy("EUR") == QLatin1String("10,750"); }))
        << board.office.journalLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(waitFor([&] {
        const auto rows =
            admin->exec(QStringLiteral("SELECT login FROM central.boards WHERE board = 'caisse-1'"));
        return rows && rows->rows.size() == 1 && rows->rows[0][0] == caisse;
    }));
    EXPECT_FALSE(board.journaled(QStringLiteral("battement de cœur refusé")));
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("boards"), roleUrl(owner, siege)),
              0);

    // Another board's row already exists: written by the other board's role.
    {
        auto other = connectTo(roleUrl(owner, vitrine));
        QString error;
        ASSERT_TRUE(other && writeHeartbeat(*other,
                                            {QStringLiteral("vitrine-1"),
                                             QStringLiteral("Bureau"),
                                             1,
                                             QStringLiteral("Velmora"),
                                             QStringLiteral("1.0"),
                                             {},
                                             {}},
                                            &error))
            << error.toStdString();
    }

    const QString beat =
        QStringLiteral("SELECT central.heartbeat('%1', 'Bureau', 1, 'Velmora', '1.0', NULL, '')");
    const struct {
        const QString& role;
        QString sql;
        const char* refusal; // empty: allowed
    } cases[] = {
        {caisse, QStringLiteral("SELECT count(*) FROM central.prices"), ""},
        {caisse, beat.arg(QStringLiteral("caisse-1")), ""},
        {caisse, beat.arg(QStringLiteral("vitrine-1")), "est écrit par un autre rôle"},
        {caisse, QStringLiteral("UPDATE central.prices SET prix_achat = 1"), "permission denied"},
        {caisse, QStringLiteral("INSERT INTO central.currencies (devise) VALUES ('XXX')"),
         "permission denied"},
        {caisse, QStringLiteral("UPDATE central.boards SET failure = 'x'"), "permission denied"},
        {caisse, QStringLiteral("DELETE FROM central.boards"), "permission denied"},
        {caisse, QStringLiteral("CREATE TABLE central.x (a integer)"), "permission denied"},
        {siege, QStringLiteral("UPDATE central.prices SET prix_achat = prix_achat"), ""},
        {siege, QStringLiteral("DELETE FROM central.boards WHERE false"), ""},
        {siege, beat.arg(QStringLiteral("siege-1")), "permission denied"},
        {siege, QStringLiteral("UPDATE central.boards SET failure = 'x'"), "permission denied"},
    };
    for (const auto& c : cases) {
        auto session = connectTo(roleUrl(owner, c.role));
        ASSERT_TRUE(session);
        QString error;
        const bool done = session->run(c.sql, {}, &error);
        EXPECT_EQ(done, !*c.refusal) << c.role.toStdString() << ": " << c.sql.toStdString() << ": "
                                     << error.toStdString();
        if (*c.refusal) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal)))
                << c.sql.toStdString() << ": " << error.toStdString();
        }
    }
    // Running init again after all this changes nothing a board relies on.
    EXPECT_EQ(centralCommand(Edition::Velmora, hq.drives, QStringLiteral("init"), owner), 0);
    const auto rows = admin->exec(QStringLiteral("SELECT count(*)::text FROM central.boards"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows[0][0], QStringLiteral("2"));
}

} // namespace
} // namespace tavorin::test
