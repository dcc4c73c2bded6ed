// The head office's morning loading publishes what it wrote, so that the boards of the chain get it
// without a person; a loading that writes nothing publishes nothing, and a publish that fails is the
// loading's failure. A partial loading publishes what it wrote, so the boards agree with the head
// office's own board, and keeps its status.
#include "CentralTestSupport.h"

#include "central/CentralCommand.h"
#include "load/UnattendedLoad.h"
#include "support/BamExport.h"
#include "support/TestHttpServer.h"

namespace tavorin::test {
namespace {

const std::string& kExport = kBamExportEurUsd;
// USD's buying rate is no number: EUR alone is written.
const std::string kPartialExport = "\"Cours des billets de banque\"\n"
                                   "\"Devise\";\"Achat\";\"Vente\"\n"
                                   "\"1 EURO\";10,8123;10,9125\n"
                                   "\"1 DOLLAR U.S.A.\";n/a;10,0514\n";

struct AfterLoadCase {
    const char* name;
    int bankStatus;
    const std::string* body;
    const char* site; // more of the head office's site.ini; %1 is the central database's URL
    int status;       // of `velmora load bam`
    bool published;
};

void PrintTo(const AfterLoadCase& c, std::ostream* out) {
    *out << c.name;
}

const AfterLoadCase kAfterLoad[] = {
    {"LoadedAndPublished", 200, &kExport, "central_url=%1\ncentral_publish_after_load=yes\n", 0, true},
    {"NotAsked", 200, &kExport, "central_url=%1\n", 0, false},
    {"PartialPublishedKeepsItsStatus", 200, &kPartialExport,
     "central_url=%1\ncentral_publish_after_load=yes\n", loadstatus::Partial, true},
    {"LoadingFailed", 500, &kExport, "central_url=%1\ncentral_publish_after_load=yes\n", 1, false},
    {"ServerAway", 200, &kExport,
     "central_url=postgresql://siege@127.0.0.1:1/central?sslmode=disable\n"
     "central_publish_after_load=yes\n",
     kLoadedNotPublished, false},
    {"NoUrl", 200, &kExport, "central_publish_after_load=yes\n", kLoadedNotPublished, false},
};

class CentralPublishAfterLoad : public testing::TestWithParam<AfterLoadCase> {};

TEST_P(CentralPublishAfterLoad, PublishesWhatTheLoadingWroteWhereTheSiteAsks) {
    REQUIRE_PG_SERVER();
    const AfterLoadCase& c = GetParam();
    const QString url = PgServer::shared().newDatabase();
    auto db = connectTo(url);
    QString error;
    ASSERT_TRUE(initCentralSchema(*db, &error)) << error.toStdString();
    OfficeFixture hq;
    TestHttpServer bank(R"(/export/blockcsv/.*)", "text/csv");
    bank.answer(c.bankStatus, *c.body);
    hq.writeStandardConfig(1, QStringLiteral("N"));
    hq.writeSite(
        QStringLiteral("bam_url=%1\nbam_banknote_key=0123456789abcdef0123456789ABCDEF\nhttp_timeout_s=5\n")
            .arg(bank.url()) +
        QString::fromLatin1(c.site).arg(url));

    EXPECT_EQ(loadCommand(Edition::Velmora, hq.drives, QStringLiteral("bam"), QStringLiteral("15/03/2024")),
              c.status);

    const auto rows = db->exec(
        QStringLiteral("SELECT prix_achat::text FROM central.prices WHERE devise = 'EUR'"), {}, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    ASSERT_EQ(rows->rows.size(), c.published ? 1u : 0u);
    if (!c.published) return;
    // What the boards get is what the office now holds after its loading.
    auto param = hq.openParam();
    auto rs = param->openRecordset(QStringLiteral("select Prix_Achat, Prix_A from cours where devise='EUR'"));
    EXPECT_EQ(rs->value(1).toMoney(), Money::fromDouble(10.8123)) << "the loading did not write";
    EXPECT_EQ(Money::parse(rows->rows[0][0].value_or(QString()), QLatin1Char('.')), rs->value(0).toMoney());
    rs->close();
}

INSTANTIATE_TEST_SUITE_P(Central, CentralPublishAfterLoad, testing::ValuesIn(kAfterLoad),
                         [](const testing::TestParamInfo<AfterLoadCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavorin::test
