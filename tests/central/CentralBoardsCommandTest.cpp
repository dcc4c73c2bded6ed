// `central boards` as an IT person and a monitoring script run it: the option, the JSON document, and
// the site key that forgets the long silent boards.
#include "CentralTestSupport.h"

#include "central/CentralBoards.h"
#include "central/CentralCommand.h"
#include "startup/CommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace tavorin::test {
namespace {

// What a call writes on standard output.
template <typename Call> QByteArray standardOutput(Call&& call, int* status) {
    QTemporaryFile file;
    if (!file.open()) return {};
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(file.handle(), STDOUT_FILENO);
    *status = call();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    file.seek(0);
    return file.readAll();
}

TEST(CentralBoardsCommand, TheJsonOptionBelongsToTheCentralCommandOnly) {
    const struct {
        const char* line;
        bool json;
        const char* error; // empty: accepted
    } cases[] = {
        {"central boards --url postgresql://h/db --json", true, ""},
        {"central boards --url postgresql://h/db", false, ""},
        {"history --json", false, "--json ne s'applique pas"},
        {"load bam --json", false, "--json ne s'applique pas"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = parseCommandLine(QString::fromLatin1(c.line).split(QLatin1Char(' ')), {}, {});
        EXPECT_TRUE(cl.error.contains(QLatin1String(c.error))) << c.line << ": " << cl.error.toStdString();
        if (!*c.error) {
            EXPECT_TRUE(cl.error.isEmpty()) << c.line << ": " << cl.error.toStdString();
        }
        EXPECT_EQ(cl.json, c.json) << c.line;
    }
}

TEST(CentralBoardsCommand, PrintsOneJsonDocumentAndForgetsAsTheSiteSays) {
    REQUIRE_PG_SERVER();
    Central central;
    QString error;
    for (const auto& [name, days] :
         {std::pair{"vitrine", 0}, std::pair{"ancienne", 12}, std::pair{"morte", 45}}) {
        ASSERT_TRUE(writeHeartbeat(*central.db,
                                   {QLatin1String(name),
                                    QStringLiteral("Bureau"),
                                    1,
                                    QStringLiteral("Velmora"),
                                    QStringLiteral("1.0"),
                                    {},
                                    {}},
                                   &error))
            << error.toStdString();
        central.exec(QStringLiteral("UPDATE central.boards SET heartbeat = now() - interval '%1 days' "
                                    "WHERE board = '%2'")
                         .arg(days)
                         .arg(QLatin1String(name)));
    }
    // The site of the office folder the command runs in: 0 keeps every board, then 10 days forget two.
    for (const auto& [site, boards, forgotten] : {std::tuple{"central_forget_after_days=0\n", 3, 0},
                                                  std::tuple{"central_forget_after_days=10\n", 1, 2}}) {
        central.hq.writeSite(QLatin1String(site));
        int status = -1;
        const QByteArray out = standardOutput(
            [&] {
                return centralCommand(Edition::Velmora, central.hq.drives, QStringLiteral("boards"),
                                      central.url, true);
            },
            &status);
        EXPECT_EQ(status, 0);
        QJsonParseError parsed;
        const QJsonObject document = QJsonDocument::fromJson(out, &parsed).object();
        ASSERT_EQ(parsed.error, QJsonParseError::NoError) << out.toStdString();
        EXPECT_EQ(document[QStringLiteral("boards")].toArray().size(), boards) << site;
        EXPECT_EQ(document[QStringLiteral("forgotten")].toInt(), forgotten) << site;
        EXPECT_EQ(document[QStringLiteral("heartbeat_period_s")].toInt(), 60);
    }
    EXPECT_EQ(
        centralCommand(Edition::Velmora, central.hq.drives, QStringLiteral("publish"), central.url, true), 1);
}

} // namespace
} // namespace tavorin::test
